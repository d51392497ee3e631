#pragma once
#include "app/app_options.h"

namespace aq {
/// Plays the game in a desktop window, or offscreen without a display; returns the exit code.
int RunWindowed(AppOptions& options);
}  // namespace aq
