#pragma once
// The autoplay pilot: plays the game through the controls a player has. In a level it
// holds the touch joystick toward the nearest live target marker, presses the attack
// buttons when the target (or whatever blocks the way) is within reach and the special
// attack while the HUD shows charges left, and watches the extra-time and full-power
// videos when time or power runs low. Outside play it goes through the game as a player
// would: it closes ads that can be closed, claims the daily reward, buys or unlocks
// gorillas in the store (by videos now and then) and chooses one, picks the highest open
// level, goes on after a win (home now and then) and retries after a loss. It presses
// only what a press at the button's centre reaches and never sets a field of the game.
#include <random>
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
    int videosWatched = 0;
    int purchases = 0;
    /// The highest level number won so far (0: none).
    int highestLevelWon = 0;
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
  /// The button a player would press next outside play, or nullptr to wait.
  [[nodiscard]] GameObject* ChooseMenuButton(World& world);
  [[nodiscard]] GameObject* ChooseStoreButton(World& world);
  /// In play: the extra-time or full-power video button when time or power runs low.
  [[nodiscard]] GameObject* ChooseRescueVideo(World& world);
  /// A pressable button of that name that a press at its centre reaches.
  [[nodiscard]] GameObject* Reachable(World& world, std::string_view name) const;
  [[nodiscard]] bool Chance(float p);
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
  // The pilot's own choices draw from its own generator: the game's random numbers stay
  // the game's, so a replay without the pilot draws the same ones.
  std::mt19937 random_;
  bool storeBuyTried_ = false;
  bool storeBrowsed_ = false;
  int storeVideosThisVisit_ = 0;
  bool freeCoinsTried_ = false;
  bool extraTimeUsed_ = false;
  bool fullPowerUsed_ = false;
};

}  // namespace aq
