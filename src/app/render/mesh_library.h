#pragma once
// The primitive meshes on the GPU, uploaded once.
#include <array>
#include <cstdint>

#include "app/render/gl_handle.h"
#include "app/render/mesh_kind.h"

namespace aq {

/// One uploaded primitive: its vertex array and buffers.
struct GpuMesh {
  GlHandle vertexArray;
  GlHandle vertexBuffer;
  GlHandle indexBuffer;
  int indexCount = 0;
  float boundingRadius = 0;  ///< of the unit mesh, about its origin
};

/// Vertex attribute locations shared by the mesh shaders.
namespace MeshAttribute {
inline constexpr unsigned Position = 0, Normal = 1, Uv = 2;
}  // namespace MeshAttribute

/// Lives inside one GL context; destroy it before the context.
class MeshLibrary {
 public:
  /// Generates and uploads every primitive.
  MeshLibrary();
  /// The mesh of a kind; a kind outside the enumeration gives the box.
  [[nodiscard]] const GpuMesh& Get(MeshKind kind) const;

 private:
  std::array<GpuMesh, kMeshKindCount> meshes_;
};

}  // namespace aq
