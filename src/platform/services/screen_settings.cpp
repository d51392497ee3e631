/*
 * Keeps setting and hook in step, whichever of the two is set first.
 */
#include "platform/services/screen_settings.h"

#include <utility>

namespace aq {

void ScreenSettings::SetNeverSleep(bool neverSleep) {
  neverSleep_ = neverSleep;
  if (hook_) hook_(neverSleep_);
}

void ScreenSettings::SetHook(Hook hook) {
  hook_ = std::move(hook);
  if (hook_) hook_(neverSleep_);
}

}  // namespace aq
