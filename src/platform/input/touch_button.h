#pragma once
// TouchButton: makes a UI element a named button of the touch controls. A finger on it
// holds the button until lifted; the game reads it with TouchButtons by name.
#include <string>

#include "platform/core/behaviour.h"

namespace aq {

class TouchButton : public Component {
  AQ_COMPONENT(TouchButton)

  /// The name the game reads ("Attack1").
  std::string buttonName;

  /// Holds the button from code or a binding (until SetUp); takes effect in the next frame.
  void SetDown();
  /// Lets go of a hold made with SetDown.
  void SetUp();
};

}  // namespace aq
