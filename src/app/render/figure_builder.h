#pragma once
// Appends the parts of a figure, placed in the figure's own space, to a render list.
#include <glm/mat4x4.hpp>

#include <string_view>

#include "app/render/render_list.h"

namespace aq {

class FigureBuilder {
 public:
  /// Parts go into `list` (kept by reference for the builder's life) under `world`.
  FigureBuilder(RenderList& list, const glm::mat4& world) : list_(list), world_(world) {}

  /// A part with a transform in figure space; returns the item for further fields (valid
  /// until the next part).
  RenderItem& Part(MeshKind mesh, std::string_view texture, const Color& colour, const glm::mat4& local);
  /// A primitive centred at `centre` of size `size` in the joint's frame `joint`.
  RenderItem& Block(MeshKind mesh, std::string_view texture, const Color& colour, const glm::mat4& joint,
                    const Vector3& centre, const Vector3& size);
  /// A limb hanging from the joint down its -Y axis: a capsule of length and radius.
  RenderItem& Limb(std::string_view texture, const Color& colour, const glm::mat4& joint, float length, float radius);

  /// A soft dark ellipse on the ground under the figure (width along X, depth along Z, metres).
  void Shadow(float width, float depth, float alpha = 0.3f);

  /// Rotation helpers in degrees about the joint's own axes.
  [[nodiscard]] static glm::mat4 Translate(const glm::mat4& m, const Vector3& offset);
  [[nodiscard]] static glm::mat4 RotateX(const glm::mat4& m, float degrees);
  [[nodiscard]] static glm::mat4 RotateY(const glm::mat4& m, float degrees);
  [[nodiscard]] static glm::mat4 RotateZ(const glm::mat4& m, float degrees);

 private:
  RenderList& list_;
  glm::mat4 world_;
};

}  // namespace aq
