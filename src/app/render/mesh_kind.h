#pragma once
// The primitive shapes the renderer draws.
#include <optional>
#include <string_view>

namespace aq {

/// Unit primitives, all centred at the origin:
/// Box 1x1x1; Sphere diameter 1; Capsule and Cylinder diameter 1, height 2 along Y;
/// Plane 1x1 in XZ facing +Y.
enum class MeshKind { Box, Sphere, Capsule, Cylinder, Plane };

inline constexpr int kMeshKindCount = 5;

/// Sphere, capsule and cylinder: the kinds divided into segments, more finely the larger they show.
[[nodiscard]] constexpr bool IsRound(MeshKind kind) {
  return kind == MeshKind::Sphere || kind == MeshKind::Capsule || kind == MeshKind::Cylinder;
}

/// How finely a round primitive is divided, for items of a size on screen; boxes and planes
/// are the same at every detail.
enum class MeshDetail { Full, Medium, Low, Tiny, Speck };
inline constexpr int kMeshDetailCount = 5;

/// "Box", "Sphere", ...; the names scene data uses.
[[nodiscard]] std::string_view MeshKindName(MeshKind kind);
/// Parses a mesh name, case-insensitively; "Cube" is accepted for Box. nullopt when unknown.
[[nodiscard]] std::optional<MeshKind> ParseMeshKind(std::string_view name);

}  // namespace aq
