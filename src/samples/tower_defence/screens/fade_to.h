#pragma once
// Scene changes of the tower-defence screens: through their fader, or at once without one.
#include <string>

#include "platform/packages/fx/scene_fader.h"

namespace aq {

void FadeTo(const Ref<SceneFader>& fader, const std::string& scene);
/// The name of the scene that runs now.
[[nodiscard]] std::string RunningSceneName();

}  // namespace aq
