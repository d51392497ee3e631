#pragma once
#include "app/app_options.h"

namespace aq {

/// Runs the game without a window at a fixed step of 1/60 s; returns the exit code.
int RunHeadless(const AppOptions& options);
}  // namespace aq
