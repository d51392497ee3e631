#pragma once
// Turns a call named in data (target object, component type, method, one optional
// argument: the form of a button binding) into an action that code can run later.
#include <functional>

#include "platform/ui/ui_components.h"

namespace aq {

/// An action that calls the binding's method when run. A target gone by then, or a
/// method the component does not have, is skipped with one log line.
[[nodiscard]] std::function<void()> MakeBindingAction(ButtonBinding binding);

}  // namespace aq
