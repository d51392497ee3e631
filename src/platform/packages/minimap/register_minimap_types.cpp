/*
 * Registers MapCanvasController with the type system in a single call.
 */
#include "platform/packages/minimap/register_minimap_types.h"

#include "platform/packages/minimap/map_canvas_controller.h"

namespace aq {

void RegisterMinimapTypes() { RegisterType<MapCanvasController>(); }

}  // namespace aq
