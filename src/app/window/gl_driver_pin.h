#pragma once

namespace aq {
/// Keeps the loaded GL driver in memory until the process ends. SDL unloads it with the
/// last GL window, after which the leak checker can no longer see what the driver's
/// globals still hold and reports it as leaked.
void PinGlDriver();
}  // namespace aq
