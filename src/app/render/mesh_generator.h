#pragma once
// Builds the unit primitive meshes in code.
#include "app/render/mesh_data.h"
#include "app/render/mesh_kind.h"

namespace aq {

/// Every mesh: unit normals, uvs in 0..1, triangles wound so that the cross product of
/// (b - a) and (c - a) points along the outward normal.
class MeshGenerator {
 public:
  /// The primitive of that kind (sizes as documented at MeshKind). Round ones have 24
  /// segments around at full detail, 16 at medium and 12 at low (with fewer rings), for
  /// items small enough on screen that the coarser outline strays from the fine one by
  /// under a pixel.
  [[nodiscard]] static MeshData Build(MeshKind kind, MeshDetail detail = MeshDetail::Full);

  /// Box: per face u runs to the viewer's right and v up (for top and bottom v runs along +Z).
  [[nodiscard]] static MeshData Box();
  /// Latitude/longitude sphere; u around Y, v from bottom (0) to top (1).
  [[nodiscard]] static MeshData Sphere(int segments, int rings);
  /// Capsule of height 2 and radius 0.5 along Y; u around Y, v by height.
  [[nodiscard]] static MeshData Capsule(int segments, int capRings);
  /// Capped cylinder of height 2 and radius 0.5 along Y.
  [[nodiscard]] static MeshData Cylinder(int segments);
  /// Single quad facing +Y.
  [[nodiscard]] static MeshData Plane();
};

}  // namespace aq
