#pragma once
// Size of the screen in pixels: the window's, or a virtual size when headless.
#include "platform/core/math.h"

namespace aq::Screen {

[[nodiscard]] int width();
[[nodiscard]] int height();
[[nodiscard]] Vector2 size();
/// Set by the window on resize, or by the headless runner (default 1280x720).
void SetSize(int w, int h);

}  // namespace aq::Screen
