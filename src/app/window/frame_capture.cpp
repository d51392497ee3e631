/*
 * Forwards to Screenshot::Save and hands its result straight back.
 */
#include "app/window/frame_capture.h"

#include "app/render/screenshot.h"

namespace aq {
bool SaveFrame(glm::ivec2 size, const std::filesystem::path& file) { return Screenshot::Save(size, file); }
}  // namespace aq
