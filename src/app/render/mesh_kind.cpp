/*
 * Converts between mesh kinds and scene names through one table, indexed by the enumeration's
 * value, so the table must keep the enumeration's order.
 */
#include "app/render/mesh_kind.h"

#include <array>
#include <cctype>

namespace aq {

namespace {
constexpr std::array<std::string_view, kMeshKindCount> kNames{"Box", "Sphere", "Capsule",
                                                              "Cylinder", "Plane"};

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The casts matter: std::tolower is undefined for a negative value, which a plain char can
    // hold for bytes above 127.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}
}  // namespace

std::string_view MeshKindName(MeshKind kind) {
  const auto index = static_cast<size_t>(kind);
  return index < kNames.size() ? kNames[index] : std::string_view("?");
}

std::optional<MeshKind> ParseMeshKind(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (EqualsNoCase(name, kNames[i])) return static_cast<MeshKind>(i);
  }
  if (EqualsNoCase(name, "Cube")) return MeshKind::Box;
  return std::nullopt;
}

}  // namespace aq
