#pragma once
#include <functional>

#include "app/app_options.h"

namespace aq {
/// Runs the game in a window (or offscreen); provided by the window library.
using WindowRunner = std::function<int(AppOptions&)>;
/// Parses the command line and runs the game in the chosen mode; returns the exit code.
int RunGame(int argc, char** argv, const WindowRunner& windowed);
}  // namespace aq
