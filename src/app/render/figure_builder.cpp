/*
 * Turns the parts of a figure into render items. Limb and Shadow are shaped by Block, which hands
 * its matrix to Part, the one place that applies the figure's world matrix and adds to the list.
 */
#include "app/render/figure_builder.h"

#include <glm/gtc/matrix_transform.hpp>

namespace aq {

RenderItem& FigureBuilder::Part(MeshKind mesh, std::string_view texture, const Color& colour, const glm::mat4& local) {
  return list_.Add(mesh, texture, colour, world_ * local);
}

RenderItem& FigureBuilder::Block(MeshKind mesh, std::string_view texture, const Color& colour, const glm::mat4& joint,
                                 const Vector3& centre, const Vector3& size) {
  // Unit capsules and cylinders are 2 tall: halve their Y so `size` is the real extent.
  Vector3 scale = size;
  if (mesh == MeshKind::Capsule || mesh == MeshKind::Cylinder) scale.y *= 0.5f;
  // Scaling comes last in the product, so the centre is measured in the joint's units and not
  // stretched by the size.
  return Part(mesh, texture, colour, glm::scale(Translate(joint, centre), scale));
}

RenderItem& FigureBuilder::Limb(std::string_view texture, const Color& colour, const glm::mat4& joint, float length,
                                float radius) {
  // The extra radius reaches past both ends: length 0.4 and radius 0.1 span from 0.05 above the
  // joint to 0.45 below.
  return Block(MeshKind::Capsule, texture, colour, joint, {0, -length * 0.5f, 0},
               {radius * 2, length + radius, radius * 2});
}

void FigureBuilder::Shadow(float width, float depth, float alpha) {
  // Just above the ground so it neither fights the ground's depth nor floats visibly.
  Block(MeshKind::Cylinder, "", Color{0, 0, 0, alpha}, glm::mat4(1.0f), {0, 0.035f, 0}, {width, 0.02f, depth});
}

// These helpers multiply on the right, so each acts in the frame built so far: translating and
// then rotating turns about the moved origin.
glm::mat4 FigureBuilder::Translate(const glm::mat4& m, const Vector3& offset) { return glm::translate(m, offset); }

glm::mat4 FigureBuilder::RotateX(const glm::mat4& m, float degrees) {
  return glm::rotate(m, degrees * Math::Deg2Rad, Vector3(1, 0, 0));
}
glm::mat4 FigureBuilder::RotateY(const glm::mat4& m, float degrees) {
  return glm::rotate(m, degrees * Math::Deg2Rad, Vector3(0, 1, 0));
}
glm::mat4 FigureBuilder::RotateZ(const glm::mat4& m, float degrees) {
  return glm::rotate(m, degrees * Math::Deg2Rad, Vector3(0, 0, 1));
}

}  // namespace aq
