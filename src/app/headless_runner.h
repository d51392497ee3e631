#pragma once
#include "app/app_options.h"

namespace aq {

/// The fixed real step of a headless frame, seconds.
inline constexpr float kHeadlessStep = 1.0f / 60.0f;

/// Runs the game without a window at a fixed step of 1/60 s; returns the exit code.
int RunHeadless(const AppOptions& options);
}  // namespace aq
