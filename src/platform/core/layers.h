#pragma once
// Named physics/render layers (0..31). Data files may write a layer by name or number.
#include <optional>
#include <string>
#include <string_view>

namespace aq::Layers {

/// Layer number of a name ("Default", "UI", "Player", ...), or nullopt.
std::optional<int> FromName(std::string_view name);
/// Name of a layer number, or its number as text.
std::string Name(int layer);
/// Bit mask of a layer.
inline unsigned Mask(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }

}  // namespace aq::Layers
