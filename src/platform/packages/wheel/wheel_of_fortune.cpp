/*
 * Runs a prize wheel whose result is decided before it turns. Spin picks a piece by weight, or
 * takes the forced one, and works out the travel that brings it under the pointer. Update eases
 * the angle along that travel, and End sets the final angle and reports the piece. FinishSpin
 * jumps straight to the same ending.
 */
#include "platform/packages/wheel/wheel_of_fortune.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace aq {
namespace {

float Wrap360(float degrees) {
  // fmod keeps the sign of its input: -90 stays -90 and becomes 270, while 725 becomes 5.
  float a = std::fmod(degrees, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

bool Pickable(const WheelPiece& p) { return std::isfinite(p.Chance) && p.Chance > 0.0f; }

// Ease-out: quick at first, slowing to a stop (zero speed at the end).
float EaseOut(float u) {
  const float r = 1.0f - std::clamp(u, 0.0f, 1.0f);
  // Halfway through the time, 1 - 0.125 = 0.875 of the travel is done.
  return 1.0f - r * r * r;
}

}  // namespace

AQ_DEFINE_TYPE(WheelOfFortune, Behaviour)
void WheelOfFortune::Reflect(TypeBuilder<WheelOfFortune>& t) {
  t.Field("pieces", &WheelOfFortune::pieces)
      .Field("spinDuration", &WheelOfFortune::spinDuration)
      .Field("spinTurns", &WheelOfFortune::spinTurns)
      .Field("landingSpread", &WheelOfFortune::landingSpread)
      .Field("angle", &WheelOfFortune::angle)
      .Method("Spin", &WheelOfFortune::Spin)
      .Method("SetNextPiece", &WheelOfFortune::SetNextPiece)
      .Method("FinishSpin", &WheelOfFortune::FinishSpin);
}

void WheelOfFortune::Awake() {
  for (std::size_t i = 0; i < pieces.size(); ++i) pieces[i].Index = static_cast<int>(i);
  angle = std::isfinite(angle) ? Wrap360(angle) : 0.0f;
}

int WheelOfFortune::PieceAt(float wheelAngle) const {
  if (pieces.empty()) return -1;
  const float slice = 360.0f / static_cast<float>(pieces.size());
  // The pointer at the top sees the point that the wheel's rotation brought there.
  const float onWheel = Wrap360(-wheelAngle);
  // With 8 pieces a slice is 45 degrees; angle 100 wraps to 260, and 260 / 45 gives piece 5. The
  // clamp catches a quotient that rounds up to the piece count.
  return std::clamp(static_cast<int>(onWheel / slice), 0, static_cast<int>(pieces.size()) - 1);
}

int WheelOfFortune::PickIndex() const {
  float total = 0.0f;
  for (const WheelPiece& p : pieces)
    if (Pickable(p)) total += p.Chance;
  // Covers an empty wheel, no usable chances and a sum that overflows to infinity.
  if (!(total > 0.0f) || !std::isfinite(total)) return -1;
  const float r = Random::Range(0.0f, total);
  int last = -1;
  float upTo = 0.0f;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (!Pickable(pieces[i])) continue;
    upTo += pieces[i].Chance;
    last = static_cast<int>(i);
    // Chances 1, 0, 3 total 4: r = 0.5 gives piece 0 and r = 2.5 gives piece 2, with piece 1
    // skipped.
    if (r < upTo) return last;
  }
  return last;  // r equal to the total: the last pickable piece
}

// Holds for one spin and ignores the piece's Chance. Set during a spin, it applies to the next.
void WheelOfFortune::SetNextPiece(int index) {
  if (index >= 0 && index < static_cast<int>(pieces.size())) forced_ = index;
  else LogError("WheelOfFortune: no piece " + std::to_string(index) + " (the wheel has " +
                std::to_string(pieces.size()) + ")");
}

bool WheelOfFortune::Spin() {
  if (spinning_) return false;
  // Checked again because the pieces may have changed since SetNextPiece.
  int index = forced_ >= 0 && forced_ < static_cast<int>(pieces.size()) ? forced_ : PickIndex();
  forced_ = -1;
  if (index < 0) {
    LogError("WheelOfFortune: no piece has a Chance above 0; add pieces to the wheel's pieces");
    return false;
  }
  for (std::size_t i = 0; i < pieces.size(); ++i) pieces[i].Index = static_cast<int>(i);
  chosen_ = index;
  const float slice = 360.0f / static_cast<float>(pieces.size());
  const float spread = std::clamp(std::isfinite(landingSpread) ? landingSpread : 0.0f, 0.0f, 1.0f);
  // At most half a slice either way, so the stop stays within the chosen piece.
  const float offset = Random::Range(-spread, spread) * slice * 0.5f;
  // The stop brings the piece's centre (plus the offset) under the pointer at the top.
  const float stop = Wrap360(-((static_cast<float>(index) + 0.5f) * slice + offset));
  startAngle_ = angle;
  // With 8 pieces, index 2 and no offset, the centre is 112.5 and the stop 247.5. From angle 300
  // the wheel travels 307.5 degrees plus the full turns; negative spinTurns count as 0.
  travel_ = Wrap360(stop - angle) + 360.0f * static_cast<float>(std::max(0, spinTurns));
  elapsed_ = 0.0f;
  spinning_ = true;
  // The state is complete by now, so a Spin call from the action is refused.
  if (onSpinStart_) {
    StartAction action = onSpinStart_;  // the action may replace itself
    action();
  }
  // With no positive duration the end action runs before Spin returns.
  if (!(spinDuration > 0.0f)) End();
  return true;
}

void WheelOfFortune::FinishSpin() {
  if (spinning_) End();
}

void WheelOfFortune::Update() {
  if (spinning_) Advance(Time::deltaTime());
}

void WheelOfFortune::Advance(float dt) {
  elapsed_ += std::max(0.0f, dt);
  // Also keeps a zero or negative spinDuration away from the division below.
  if (elapsed_ >= spinDuration) {
    End();
    return;
  }
  angle = Wrap360(startAngle_ + travel_ * EaseOut(elapsed_ / spinDuration));
}

void WheelOfFortune::End() {
  // Computed from the start and the whole travel, so frame times and early finishes do not affect
  // where the wheel stops.
  angle = Wrap360(startAngle_ + travel_);
  // Cleared before the action runs, so the action may start another spin.
  spinning_ = false;
  // The pieces may have shrunk during the spin; then no result is reported.
  if (chosen_ < 0 || chosen_ >= static_cast<int>(pieces.size())) return;
  const WheelPiece piece = pieces[static_cast<std::size_t>(chosen_)];  // the action may change the pieces
  if (onSpinEnd_) {
    EndAction action = onSpinEnd_;
    action(piece);
  }
}

}  // namespace aq
