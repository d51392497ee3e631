#pragma once
// The menus' procedural pictures: panels, backdrops, coins, gems, locks, arrows, toggles
// and the icons of the buttons, drawn from a picture name into a screen rectangle.
#include <string_view>

#include "platform/ui/ui_components.h"

struct ImDrawList;

namespace aq {

/// Draws the named picture into r (screen pixels, y down) in colour c. False for a name
/// that is not one of these pictures (the caller then draws a plain rectangle).
bool DrawUiSprite(ImDrawList* dl, std::string_view sprite, const Rect& r, const Color& c);

}  // namespace aq
