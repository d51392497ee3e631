#pragma once
// Runs a list of button-style bindings (target object, component, method, argument), as
// events of the touch controls do.
#include <span>
#include <string_view>

#include "platform/ui/ui_components.h"

namespace aq {

/// Calls each binding in order; a missing target or method is skipped with one log line.
/// owner names the caller in those lines.
void CallBindings(std::span<const ButtonBinding> bindings, std::string_view owner);

}  // namespace aq
