#include "app/window/scene_render_extractor.h"

#include <glm/gtc/matrix_transform.hpp>

#include "app/render/procedural_models.h"
#include "platform/core/world.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/renderers.h"

namespace aq {
namespace {

MeshKind ToMeshKind(MeshShape s) {
  switch (s) {
    case MeshShape::Box: return MeshKind::Box;
    case MeshShape::Sphere: return MeshKind::Sphere;
    case MeshShape::Capsule: return MeshKind::Capsule;
    case MeshShape::Cylinder: return MeshKind::Cylinder;
    case MeshShape::Plane: return MeshKind::Plane;
  }
  return MeshKind::Box;
}

void SetCamera(RenderList& list, glm::ivec2 target) {
  Camera* cam = Camera::main();
  if (!cam) {
    // No camera in the scene (menus): clear to the menu colour and draw no world.
    list.camera = RenderCamera{};
    list.camera.clearColour = {0.08f, 0.12f, 0.18f, 1};
    return;
  }
  list.camera.view = cam->ViewMatrix();
  list.camera.projection = cam->ProjectionMatrix();
  list.camera.clearColour = cam->backgroundColor;
  list.camera.viewport = {static_cast<int>(cam->rect.x * static_cast<float>(target.x)),
                          static_cast<int>(cam->rect.y * static_cast<float>(target.y)),
                          static_cast<int>(cam->rect.z * static_cast<float>(target.x)),
                          static_cast<int>(cam->rect.w * static_cast<float>(target.y))};
  list.fog = {cam->backgroundColor, cam->farClipPlane * 0.45f, cam->farClipPlane * 0.95f};
}

}  // namespace

void BuildRenderList(const World& world, RenderList& list, glm::ivec2 targetSize) {
  list.Clear();
  SetCamera(list, targetSize);
  if (!Camera::main()) return;
  for (GameObject* go : world.Objects()) {
    if (!go->activeInHierarchy()) continue;
    const auto* mesh = go->GetComponent<MeshRenderer>();
    const auto* figure = go->GetComponent<FigureRenderer>();
    if ((!mesh || !mesh->enabled()) && (!figure || !figure->enabled())) continue;
    glm::mat4 world4 = go->transform()->localToWorldMatrix();
    if (mesh && mesh->enabled()) {
      glm::mat4 m = glm::translate(world4, mesh->center) * glm::scale(glm::mat4(1), mesh->size);
      RenderItem& item = list.Add(ToMeshKind(mesh->mesh), mesh->texture, mesh->color, m);
      item.uvTiling = mesh->uvTiling;
      item.emissive = mesh->emissive;
    }
    if (figure && figure->enabled()) {
      FigureParams p;
      if (!figure->skin.empty()) p.skin = figure->skin;
      p.colour = figure->color;
      p.height = figure->height;
      p.footprint = figure->footprint;
      p.variant = figure->variant;
      p.aimPitch = figure->aimPitch;
      ProceduralModels::Add(list, figure->figure, world4, p);
    }
  }
}

}  // namespace aq
