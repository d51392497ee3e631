#include "app/render/mesh_generator.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace aq {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Appends a quad centred at `centre` with outward normal n, u along t and v along b.
void AddFace(MeshData& mesh, Vector3 centre, Vector3 n, Vector3 t, Vector3 b) {
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  const Vector3 ht = t * 0.5f, hb = b * 0.5f;
  mesh.vertices.push_back({centre - ht - hb, n, {0, 0}});
  mesh.vertices.push_back({centre + ht - hb, n, {1, 0}});
  mesh.vertices.push_back({centre + ht + hb, n, {1, 1}});
  mesh.vertices.push_back({centre - ht + hb, n, {0, 1}});
  mesh.indices.insert(mesh.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

// Turns every triangle so its winding agrees with its vertex normals; easier to keep
// right than per-shape index order, and degenerate pole triangles are dropped.
void OrientTriangles(MeshData& mesh) {
  std::vector<std::uint32_t> kept;
  kept.reserve(mesh.indices.size());
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    const Vector3& pa = mesh.vertices[a].position;
    const Vector3 cross = glm::cross(mesh.vertices[b].position - pa, mesh.vertices[c].position - pa);
    if (glm::dot(cross, cross) < 1e-14f) continue;
    const Vector3 normal = mesh.vertices[a].normal + mesh.vertices[b].normal + mesh.vertices[c].normal;
    if (glm::dot(cross, normal) < 0) std::swap(b, c);
    kept.insert(kept.end(), {a, b, c});
  }
  mesh.indices = std::move(kept);
}

// Grid of (segments+1) x (rows) vertices joined into quads, row after row.
void JoinRows(MeshData& mesh, std::uint32_t first, int segments, int rows) {
  const auto stride = static_cast<std::uint32_t>(segments + 1);
  for (int r = 0; r + 1 < rows; ++r) {
    for (int s = 0; s < segments; ++s) {
      const std::uint32_t i0 = first + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(s);
      const std::uint32_t i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
      mesh.indices.insert(mesh.indices.end(), {i0, i2, i1, i1, i2, i3});
    }
  }
}

Vector3 Around(float phi) { return {std::cos(phi), 0, std::sin(phi)}; }

// How finely round primitives are divided at each detail (by MeshDetail). Rings step by the
// same angle as the segments around, so the outline is as close to round every way it is seen.
struct Division {
  int around, sphereRings, capRings;
};
constexpr Division kDivisions[kMeshDetailCount] = {{24, 12, 6}, {16, 8, 4}, {12, 6, 3}, {8, 4, 2}, {4, 2, 1}};

}  // namespace

MeshData MeshGenerator::Build(MeshKind kind, MeshDetail detail) {
  const auto level = static_cast<size_t>(detail);
  const Division& d = kDivisions[level < std::size(kDivisions) ? level : 0];
  switch (kind) {
    case MeshKind::Box: return Box();
    case MeshKind::Sphere: return Sphere(d.around, d.sphereRings);
    case MeshKind::Capsule: return Capsule(d.around, d.capRings);
    case MeshKind::Cylinder: return Cylinder(d.around);
    case MeshKind::Plane: return Plane();
  }
  return Box();
}

MeshData MeshGenerator::Box() {
  MeshData mesh;
  const Vector3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
  // u = cross(n, v-direction): the viewer's right when looking at the face from outside.
  AddFace(mesh, z * 0.5f, z, glm::cross(z, y), y);
  AddFace(mesh, -z * 0.5f, -z, glm::cross(-z, y), y);
  AddFace(mesh, x * 0.5f, x, glm::cross(x, y), y);
  AddFace(mesh, -x * 0.5f, -x, glm::cross(-x, y), y);
  AddFace(mesh, y * 0.5f, y, glm::cross(y, z), z);
  AddFace(mesh, -y * 0.5f, -y, glm::cross(-y, z), z);
  OrientTriangles(mesh);
  return mesh;
}

MeshData MeshGenerator::Plane() {
  MeshData mesh;
  AddFace(mesh, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1});
  OrientTriangles(mesh);
  return mesh;
}

MeshData MeshGenerator::Sphere(int segments, int rings) {
  segments = std::clamp(segments, 3, 256);
  rings = std::clamp(rings, 2, 256);
  MeshData mesh;
  for (int r = 0; r <= rings; ++r) {
    const float theta = kPi * static_cast<float>(r) / static_cast<float>(rings);  // 0 = bottom
    for (int s = 0; s <= segments; ++s) {
      const float phi = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const Vector3 n = Around(phi) * std::sin(theta) + Vector3(0, -std::cos(theta), 0);
      mesh.vertices.push_back({n * 0.5f, glm::normalize(n),
                               {static_cast<float>(s) / static_cast<float>(segments),
                                static_cast<float>(r) / static_cast<float>(rings)}});
    }
  }
  JoinRows(mesh, 0, segments, rings + 1);
  OrientTriangles(mesh);
  return mesh;
}

MeshData MeshGenerator::Capsule(int segments, int capRings) {
  segments = std::clamp(segments, 3, 256);
  capRings = std::clamp(capRings, 1, 128);
  MeshData mesh;
  // Bottom cap from the pole to the equator, then the top cap from its equator up; the
  // band between the two equators is the straight part.
  const int rows = 2 * (capRings + 1);
  for (int row = 0; row < rows; ++row) {
    const bool top = row > capRings;
    const int k = top ? row - (capRings + 1) : row;
    const float theta = 0.5f * kPi * static_cast<float>(k) / static_cast<float>(capRings);
    const float yn = top ? std::sin(theta) : -std::cos(theta);
    const float ring = top ? std::cos(theta) : std::sin(theta);
    const float centre = top ? 0.5f : -0.5f;
    for (int s = 0; s <= segments; ++s) {
      const float phi = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const Vector3 n = Around(phi) * ring + Vector3(0, yn, 0);
      const Vector3 p = n * 0.5f + Vector3(0, centre, 0);
      mesh.vertices.push_back({p, glm::normalize(n),
                               {static_cast<float>(s) / static_cast<float>(segments), (p.y + 1) * 0.5f}});
    }
  }
  JoinRows(mesh, 0, segments, rows);
  OrientTriangles(mesh);
  return mesh;
}

MeshData MeshGenerator::Cylinder(int segments) {
  segments = std::clamp(segments, 3, 256);
  MeshData mesh;
  for (int row = 0; row < 2; ++row) {
    const float y = row == 0 ? -1.0f : 1.0f;
    for (int s = 0; s <= segments; ++s) {
      const float phi = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const Vector3 n = Around(phi);
      mesh.vertices.push_back({n * 0.5f + Vector3(0, y, 0), n,
                               {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(row)}});
    }
  }
  JoinRows(mesh, 0, segments, 2);
  for (int cap = 0; cap < 2; ++cap) {
    const float y = cap == 0 ? -1.0f : 1.0f;
    const Vector3 n{0, y, 0};
    const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
      const float phi = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const Vector3 a = Around(phi) * 0.5f;
      mesh.vertices.push_back({a + Vector3(0, y, 0), n, {a.x + 0.5f, a.z + 0.5f}});
    }
    for (int s = 0; s < segments; ++s) {
      const auto i = centre + 1 + static_cast<std::uint32_t>(s);
      mesh.indices.insert(mesh.indices.end(), {centre, i, i + 1});
    }
  }
  OrientTriangles(mesh);
  return mesh;
}

}  // namespace aq
