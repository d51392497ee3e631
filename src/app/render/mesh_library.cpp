/*
 * Generates the primitive meshes at each detail, copies them into GL buffers and hands them out by
 * reference. The constructor does all the uploading, so a GL context must be current when it runs;
 * Get afterwards only indexes the table. The box takes a separate route through GroupBoxFaces, so
 * that a subset of its faces can be drawn as one index range.
 */
#include "app/render/mesh_library.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "app/render/mesh_generator.h"

namespace aq {

MeshLibrary::MeshLibrary() {
  for (int d = 0; d < kMeshDetailCount; ++d) {
    for (int i = 0; i < kMeshKindCount; ++i) {
      const auto kind = static_cast<MeshKind>(i);
      meshes_[static_cast<size_t>(d)][static_cast<size_t>(i)] =
          Upload(MeshGenerator::Build(kind, static_cast<MeshDetail>(d)), kind == MeshKind::Box);
    }
  }
}

GpuMesh MeshLibrary::Upload(const MeshData& data, bool withFaceSubsets) {
  GpuMesh mesh;
  // A box uploads its triangles regrouped by face subset instead of in the mesh's order.
  BoxFaceIndices grouped;
  // Points at whichever index list is to be uploaded; grouped is declared outside the branch so
  // that it outlives the glBufferData call below.
  const std::vector<std::uint32_t>* indices = &data.indices;
  if (withFaceSubsets) {
    grouped = GroupBoxFaces(data);
    indices = &grouped.indices;
    mesh.faceSubsets.assign(grouped.subsets.begin(), grouped.subsets.end());
  }
  mesh.vertexArray = GlHandle::Generate(GlObjectKind::VertexArray);
  mesh.vertexBuffer = GlHandle::Generate(GlObjectKind::Buffer);
  mesh.indexBuffer = GlHandle::Generate(GlObjectKind::Buffer);
  mesh.indexCount = static_cast<int>(data.indices.size());
  mesh.boundingRadius = data.BoundingRadius();

  glBindVertexArray(mesh.vertexArray.Id());
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer.Id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  // The element buffer binding is stored in the bound vertex array, so the array has to be bound
  // before this call and stay bound until the end.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer.Id());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices->size() * sizeof(std::uint32_t)),
               indices->data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(MeshAttribute::Position);
  glVertexAttribPointer(MeshAttribute::Position, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(MeshAttribute::Normal);
  glVertexAttribPointer(MeshAttribute::Normal, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(MeshAttribute::Uv);
  glVertexAttribPointer(MeshAttribute::Uv, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
  glBindVertexArray(0);
  return mesh;
}

const GpuMesh& MeshLibrary::Get(MeshKind kind, MeshDetail detail) const {
  const auto level = static_cast<size_t>(detail);
  // A detail outside the table falls back to level 0, the full one.
  const auto& meshes = meshes_[level < meshes_.size() ? level : 0];
  const auto index = static_cast<size_t>(kind);
  return index < meshes.size() ? meshes[index] : meshes[0];
}

}  // namespace aq
