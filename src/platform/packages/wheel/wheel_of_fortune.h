#pragma once
// WheelOfFortune: a wheel of weighted pieces that picks one with the seeded random and
// spins onto it, slowing down to a stop under the pointer at the top. The start and end
// actions run on the main thread, the end action with the chosen piece. The window draws
// the wheel from its pieces and its angle.
#include <functional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/packages/wheel/wheel_piece.h"

namespace aq {

class WheelOfFortune : public Behaviour {
  AQ_COMPONENT(WheelOfFortune)
  using StartAction = std::function<void()>;
  using EndAction = std::function<void(const WheelPiece&)>;

  /// The pieces clockwise from the top; each covers an equal slice.
  std::vector<WheelPiece> pieces;
  /// Length of a spin, seconds of scaled time.
  float spinDuration = 5.0f;
  /// Whole turns a spin makes before it settles on its piece.
  int spinTurns = 5;
  /// How far from a piece's centre the wheel may stop, as a share of half the slice (0..1).
  float landingSpread = 0.6f;
  /// Rotation of the wheel, degrees clockwise, 0..360.
  float angle = 0.0f;

  /// The action run when a spin starts; kept until replaced.
  void SetOnSpinStart(StartAction action) { onSpinStart_ = std::move(action); }
  /// The action run with the chosen piece when a spin ends; kept until replaced.
  void SetOnSpinEnd(EndAction action) { onSpinEnd_ = std::move(action); }

  /// Picks a piece and starts spinning onto it; false (nothing happens) while a spin
  /// runs or when no piece has a chance above 0.
  bool Spin();
  /// Makes the next spin land on this piece (scripts and tests); out of range is ignored.
  void SetNextPiece(int index);
  /// Ends the running spin now, on its piece, as if its time were over.
  void FinishSpin();

  [[nodiscard]] bool IsSpinning() const { return spinning_; }
  /// The piece of the last spin (running or ended); -1 before the first.
  [[nodiscard]] int ChosenIndex() const { return chosen_; }
  /// The piece under the pointer at a wheel angle (degrees); -1 without pieces.
  [[nodiscard]] int PieceAt(float wheelAngle) const;
  /// A weighted random piece index; -1 when no piece can be picked.
  [[nodiscard]] int PickIndex() const;

  void Awake() override;
  void Update() override;

 private:
  void Advance(float dt);
  void End();

  StartAction onSpinStart_;
  EndAction onSpinEnd_;
  bool spinning_ = false;
  int chosen_ = -1;
  int forced_ = -1;
  float elapsed_ = 0.0f;
  float startAngle_ = 0.0f;
  float travel_ = 0.0f;  // degrees from the start angle to the stop
};

}  // namespace aq
