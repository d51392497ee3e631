#pragma once
// The primitive meshes on the GPU, uploaded once.
#include <array>
#include <cstdint>
#include <vector>

#include "app/render/box_faces.h"
#include "app/render/gl_handle.h"
#include "app/render/mesh_data.h"
#include "app/render/mesh_kind.h"

namespace aq {

/// One uploaded primitive: its vertex array and buffers.
struct GpuMesh {
  GlHandle vertexArray;
  GlHandle vertexBuffer;
  GlHandle indexBuffer;
  int indexCount = 0;
  float boundingRadius = 0;  ///< of the unit mesh, about its origin
  /// The box's triangles for each subset of its faces (a BoxFace mask); empty for others.
  std::vector<IndexRange> faceSubsets;

  /// Indices to draw for those faces: the whole mesh when it has no face subsets.
  [[nodiscard]] IndexRange Indices(std::uint8_t faces) const {
    if (faces < faceSubsets.size()) return faceSubsets[faces];
    return {0, static_cast<std::uint32_t>(indexCount)};
  }
};

/// Vertex attribute locations shared by the mesh shaders.
namespace MeshAttribute {
inline constexpr unsigned Position = 0, Normal = 1, Uv = 2;
}  // namespace MeshAttribute

/// Lives inside one GL context; destroy it before the context.
class MeshLibrary {
 public:
  /// Generates and uploads every primitive at every detail.
  MeshLibrary();
  /// The mesh of a kind; a kind outside the enumeration gives the box.
  [[nodiscard]] const GpuMesh& Get(MeshKind kind, MeshDetail detail = MeshDetail::Full) const;

 private:
  static GpuMesh Upload(const MeshData& data, bool withFaceSubsets);
  std::array<std::array<GpuMesh, kMeshKindCount>, kMeshDetailCount> meshes_;  // by detail, then kind
};

}  // namespace aq
