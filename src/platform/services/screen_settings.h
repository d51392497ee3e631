#pragma once
// Whether the screen may go to sleep while the game runs. The setting is recorded here;
// the window installs a hook that really turns the screen saver off or on.
#include <functional>

namespace aq {

class ScreenSettings {
 public:
  using Hook = std::function<void(bool neverSleep)>;

  /// Records the setting and passes it to the hook, if any.
  void SetNeverSleep(bool neverSleep);
  [[nodiscard]] bool NeverSleep() const { return neverSleep_; }
  /// Installs (or, with an empty function, removes) the hook; it is called at once with the
  /// current setting, so a setting made before the window existed still takes effect.
  void SetHook(Hook hook);

 private:
  bool neverSleep_ = false;
  Hook hook_;
};

}  // namespace aq
