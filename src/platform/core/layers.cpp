/*
 * Translates between layer names and numbers by walking one fixed table in either direction.
 * Numbers without an entry, such as 3, become plain digits in Name, but FromName does not read
 * digits back: "3" gives nullopt.
 */
#include "platform/core/layers.h"

#include <array>

namespace aq::Layers {
namespace {
struct Named {
  const char* name;
  int layer;
};
constexpr std::array kLayers{
    Named{"Default", 0},   Named{"TransparentFX", 1}, Named{"Ignore Raycast", 2}, Named{"Water", 4},
    Named{"UI", 5},        Named{"Player", 8},        Named{"Enemy", 9},          Named{"Building", 10},
    Named{"Ground", 11},   Named{"Vehicle", 12},      Named{"Human", 13},         Named{"Projectile", 14},
    Named{"HitBox", 15},   Named{"Debris", 16},
};
}  // namespace

// The match is exact, case included.
std::optional<int> FromName(std::string_view name) {
  for (const auto& l : kLayers)
    if (name == l.name) return l.layer;
  return std::nullopt;
}

std::string Name(int layer) {
  for (const auto& l : kLayers)
    if (l.layer == layer) return l.name;
  return std::to_string(layer);
}

}  // namespace aq::Layers
