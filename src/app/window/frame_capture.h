#pragma once
#include <filesystem>

#include <glm/vec2.hpp>

namespace aq {
/// Writes the drawn frame of the bound target as a PNG; false with an error line on failure.
bool SaveFrame(glm::ivec2 size, const std::filesystem::path& file);
}  // namespace aq
