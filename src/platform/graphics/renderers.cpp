/*
 * Describes the two renderer components and the mesh shapes to the type registry, so that their
 * fields, and one method, can be reached by name.
 */
#include "platform/graphics/renderers.h"

namespace aq {

AQ_DEFINE_TYPE(MeshRenderer, Component)
void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
  t.Field("mesh", &MeshRenderer::mesh)
      .Field("texture", &MeshRenderer::texture)
      .Field("color", &MeshRenderer::color)
      .Field("uvTiling", &MeshRenderer::uvTiling)
      .Field("emissive", &MeshRenderer::emissive)
      .Field("center", &MeshRenderer::center)
      .Field("size", &MeshRenderer::size)
      .Positive();
}

AQ_DEFINE_TYPE(FigureRenderer, Component)
void FigureRenderer::Reflect(TypeBuilder<FigureRenderer>& t) {
  // SetSkin is listed as a method so that a button binding can call it: CallBindings finds it by
  // this name and passes the binding's argument.
  t.Field("figure", &FigureRenderer::figure)
      .Field("skin", &FigureRenderer::skin)
      .Field("color", &FigureRenderer::color)
      .Field("height", &FigureRenderer::height)
      .Field("footprint", &FigureRenderer::footprint)
      .Field("variant", &FigureRenderer::variant)
      .Field("aimPitch", &FigureRenderer::aimPitch)
      .Method("SetSkin", &FigureRenderer::SetSkin);
}

void RegisterRendererTypes() {
  // A new MeshShape needs its own pair here, or it has no registered name.
  RegisterEnum<MeshShape>("MeshShape", {{"Box", MeshShape::Box},
                                        {"Sphere", MeshShape::Sphere},
                                        {"Capsule", MeshShape::Capsule},
                                        {"Cylinder", MeshShape::Cylinder},
                                        {"Plane", MeshShape::Plane}});
  RegisterType<MeshRenderer>();
  RegisterType<FigureRenderer>();
}

}  // namespace aq
