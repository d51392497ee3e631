#pragma once
// The autoplay pilot: plays the game through the controls a player has. In a level it
// holds the touch joystick toward the nearest live target marker, presses the attack
// buttons when the target (or whatever blocks the way) is within reach and the special
// attack while the HUD shows charges left. In the menus it presses, through the pointer,
// the button that leads on toward a level. It never sets a field of the game.
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace aq {

class Engine;
class GameObject;
class InputSystem;
class World;

class AutoplayPilot {
 public:
  /// What the pilot has seen so far.
  struct Summary {
    int levelsWon = 0;
    int levelsLost = 0;
    int attacks = 0;
    int specialPresses = 0;
    int menuPresses = 0;
  };

  explicit AutoplayPilot(Engine& engine);

  /// Feeds this frame's controls; call before every engine frame.
  void BeforeFrame(float dt);
  [[nodiscard]] const Summary& summary() const { return summary_; }
  /// One line for the end of a run ("won 1, lost 0, 42 attacks, ...").
  [[nodiscard]] std::string SummaryLine() const;

 private:
  void PlayLevel(World& world, InputSystem& input, float dt);
  void WalkMenus(World& world, InputSystem& input);
  void NoteResult(World& world);
  [[nodiscard]] GameObject* NearestTarget(World& world, const Vector3& from);
  void PressPointerAt(InputSystem& input, GameObject& button);

  Engine& engine_;
  Summary summary_;
  std::string scene_;
  float sceneTime_ = 0;
  float sincePress_ = 0;
  float sinceAttack_ = 10;
  float stuckTime_ = 0;
  float sinceProgressCheck_ = 0;
  float sinceScan_ = 0;
  /// Live target markers (or, without any, smashable buildings) of the last scan.
  std::vector<Ref<GameObject>> candidates_;
  Vector3 lastCheckPosition_{0};
  bool holding_ = false;
  bool resultNoted_ = false;
  bool pointerDown_ = false;
  bool nextAttackIsSecond_ = false;
};

}  // namespace aq
