/*
 * Registers PathLoopMode with a text name for each value, then the PathFollower component whose
 * loopMode field uses it.
 */
#include "platform/packages/tween/register_tween_types.h"

#include "platform/packages/tween/path_follower.h"

namespace aq {

void RegisterTweenTypes() {
  RegisterEnum<PathLoopMode>(
      "PathLoopMode",
      {{"Once", PathLoopMode::Once}, {"Loop", PathLoopMode::Loop}, {"PingPong", PathLoopMode::PingPong}});
  RegisterType<PathFollower>();
}

}  // namespace aq
