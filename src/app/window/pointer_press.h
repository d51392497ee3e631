#pragma once
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace aq {

class World;
class Button;

/// A press and release on the same button, as a finger or mouse makes it.
class PointerPress {
 public:
  /// Pointer went down at a screen point (pixels, y down).
  void Down(const World& world, Vector2 point);
  /// Pointer went up: presses the button when it is the one that went down.
  void Up(const World& world, Vector2 point);

 private:
  Ref<Button> pressed_;
};

}  // namespace aq
