/*
 * Rebuilds the render list from the world in one pass over its objects. BuildRenderList sets the
 * camera first, since that decides whether anything but overlays is drawn, then sorts each active
 * object's components into DrawnParts and turns them into overlays, light, effects, meshes and
 * figures. The helpers append to the same list, so the order of calls is the order of its entries.
 * The world is only read.
 */
#include "app/window/scene_render_extractor.h"

#include <glm/gtc/matrix_transform.hpp>

#include "app/render/procedural_models.h"
#include "platform/core/world.h"
#include "platform/graphics/camera.h"
#include "platform/anim/animator.h"
#include "platform/anim/light.h"
#include "platform/anim/line_renderer.h"
#include "platform/anim/particle_system.h"
#include "platform/graphics/renderers.h"
#include "platform/packages/fx/scene_fader.h"
#include "platform/packages/fx/screen_blood.h"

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
  // Reached only by a value outside the enum; it is drawn as a box.
  return MeshKind::Box;
}

// Sets the view from the main camera; false when the scene has none.
bool SetCamera(RenderList& list, glm::ivec2 target) {
  Camera* cam = Camera::main();
  if (!cam) {
    // No camera in the scene (menus): clear to the menu colour and draw no world.
    list.camera = RenderCamera{};
    list.camera.clearColour = {0.08f, 0.12f, 0.18f, 1};
    return false;
  }
  list.camera.view = cam->ViewMatrix();
  list.camera.projection = cam->ProjectionMatrix();
  list.camera.clearColour = cam->backgroundColor;
  // The camera's rect holds fractions of the target, with z and w as width and height: a z of 0.5
  // on a 1280 pixel target gives 640. Fractions of a pixel are cut off.
  list.camera.viewport = {static_cast<int>(cam->rect.x * static_cast<float>(target.x)),
                          static_cast<int>(cam->rect.y * static_cast<float>(target.y)),
                          static_cast<int>(cam->rect.z * static_cast<float>(target.x)),
                          static_cast<int>(cam->rect.w * static_cast<float>(target.y))};
  // Fog takes the background colour, so distant things blend into the cleared screen. Its two
  // distances are 45 and 95 for a far plane of 100.
  list.fog = {cam->backgroundColor, cam->farClipPlane * 0.45f, cam->farClipPlane * 0.95f};
  return true;
}

// The figure's pose follows its animator: the current state (or the last trigger) names it.
GorillaPose PoseOf(const GameObject* go) {
  GorillaPose pose;
  const auto* anim = go->GetComponentInParent<Animator>();
  // A figure with no animator on itself or above it keeps the default pose.
  if (!anim) return pose;
  static const std::pair<const char*, GorillaPoseKind> kNames[] = {
      {"Idle", GorillaPoseKind::Idle},   {"Walk", GorillaPoseKind::Walk},     {"Run", GorillaPoseKind::Walk},
      {"Attack", GorillaPoseKind::Attack}, {"Attack1", GorillaPoseKind::Attack}, {"Attack2", GorillaPoseKind::Attack2},
      {"Jump", GorillaPoseKind::Jump},   {"Hit", GorillaPoseKind::Hit},       {"Death", GorillaPoseKind::Death},
      {"Die", GorillaPoseKind::Death},   {"Win", GorillaPoseKind::Win},       {"Victory", GorillaPoseKind::Win}};
  // The last trigger counts only while there is no current state. A name missing from the table
  // leaves the default kind.
  const std::string& state = anim->currentState.empty() ? anim->lastTrigger : anim->currentState;
  for (const auto& [name, kind] : kNames)
    if (state == name) pose.kind = kind;
  // Movement parameters replace only an Idle pose, so an attack or a jump made while moving keeps
  // its own pose.
  if (anim->GetBool("Walk") || anim->GetFloat("Speed") > 0.1f) {
    if (pose.kind == GorillaPoseKind::Idle) pose.kind = GorillaPoseKind::Walk;
  }
  pose.phase = anim->StateTime();
  return pose;
}

// The components a frame is drawn from, found in one walk over an object's components by
// their reflected types: asking for each by its C++ type would try every component six times
// over, on every object, every frame. The first of each kind counts, as GetComponent's would.
struct DrawnParts {
  const SceneFader* fader = nullptr;
  const Light* light = nullptr;
  const ParticleSystem* particles = nullptr;
  const LineRenderer* line = nullptr;
  const MeshRenderer* mesh = nullptr;
  const FigureRenderer* figure = nullptr;
};

template <class T>
void Take(const Component& c, const T*& slot) {
  // Once a slot is filled, later components of that kind are not even tested.
  if (slot == nullptr) slot = GameObject::As<T>(&c);
}

DrawnParts DrawnPartsOf(const GameObject* go) {
  DrawnParts d;
  for (const auto& c : go->components()) {
    Take(*c, d.fader);
    Take(*c, d.light);
    Take(*c, d.particles);
    Take(*c, d.line);
    Take(*c, d.mesh);
    Take(*c, d.figure);
  }
  return d;
}

void AddEffects(const GameObject* go, const DrawnParts& parts, RenderList& list) {
  if (const auto* ps = parts.particles; ps && ps->enabled())
    for (const auto& p : ps->Particles()) list.AddParticle({ps->WorldPosition(p), p.size, p.color});
  // Fewer than two points make no line; the test also guarantees that front() below has a point to
  // return.
  if (const auto* lr = parts.line; lr && lr->enabled() && lr->positionCount() > 1) {
    LineStrip strip;
    for (int i = 0; i < lr->positionCount(); ++i) {
      Vector3 p = lr->GetPosition(i);
      // Strip points are in world space, so points kept relative to the object are transformed
      // here.
      strip.points.push_back(lr->useWorldSpace ? p : go->transform()->TransformPoint(p));
    }
    // Repeating the first point closes the shape: A, B, C becomes A, B, C, A.
    if (lr->loop) strip.points.push_back(strip.points.front());
    strip.colour = lr->startColor;
    // A strip has a single width, so the two ends are averaged: 0.1 and 0.3 give 0.2. The floor of
    // 0.01 keeps a zero width from vanishing.
    strip.width = std::max(0.01f, (lr->startWidth + lr->endWidth) * 0.5f);
    list.AddLine(std::move(strip));
  }
}

void AddBlood(RenderList& list) {
  // Full intensity gives an alpha of 0.85, so the scene stays partly visible through the red.
  if (float blood = ScreenBlood::Intensity(); blood > 0.001f)
    list.AddOverlay({{0.6f, 0.0f, 0.02f, Math::Clamp01(blood) * 0.85f}, 0.85f});
}

// A fader without its own UI picture darkens the whole frame itself.
void AddFader(const DrawnParts& parts, RenderList& list) {
  if (const auto* f = parts.fader; f && !f->image && f->alpha > 0.001f)
    list.AddOverlay({{0, 0, 0, Math::Clamp01(f->alpha)}, 0});
}

}  // namespace

void BuildRenderList(const World& world, RenderList& list, glm::ivec2 targetSize) {
  list.Clear();
  // Without a camera (menus) only the overlays are drawn.
  const bool world3d = SetCamera(list, targetSize);
  // Added ahead of the walk, so blood precedes every fader in the list.
  AddBlood(list);
  bool sunSet = false;
  for (GameObject* go : world.Objects()) {
    if (!go->activeInHierarchy()) continue;
    const DrawnParts parts = DrawnPartsOf(go);
    // Comes before the camera test so that a menu without a camera can still fade.
    AddFader(parts, list);
    if (!world3d) continue;
    // The first enabled directional light in walk order wins and later ones are ignored. With
    // none, the list keeps the light it had after Clear.
    if (const auto* light = parts.light; !sunSet && light && light->enabled() &&
                                                      light->lightType == LightType::Directional) {
      sunSet = true;
      list.light.direction = go->transform()->forward();
      list.light.colour = light->color;
      list.light.intensity = light->intensity;
    }
    AddEffects(go, parts, list);
    const auto* mesh = parts.mesh;
    const auto* figure = parts.figure;
    // Leaves before the world matrix is computed, which objects with nothing to draw do not need.
    if ((!mesh || !mesh->enabled()) && (!figure || !figure->enabled())) continue;
    glm::mat4 world4 = go->transform()->localToWorldMatrix();
    if (mesh && mesh->enabled()) {
      // Size is applied first, then centre, then the object's own transform. A vertex at 0.5 with
      // size 2 and centre 1 lands at 2 in the object's space.
      glm::mat4 m = glm::translate(world4, mesh->center) * glm::scale(glm::mat4(1), mesh->size);
      RenderItem& item = list.Add(ToMeshKind(mesh->mesh), mesh->texture, mesh->color, m);
      item.uvTiling = mesh->uvTiling;
      item.emissive = mesh->emissive;
    }
    // Not an else: an object with both an enabled mesh and an enabled figure gets both.
    if (figure && figure->enabled()) {
      FigureParams p;
      // An empty skin name keeps the default in FigureParams.
      if (!figure->skin.empty()) p.skin = figure->skin;
      p.colour = figure->color;
      p.height = figure->height;
      p.footprint = figure->footprint;
      p.variant = figure->variant;
      p.aimPitch = figure->aimPitch;
      // Only these three figures take a pose from an animator; others keep the default one.
      if (figure->figure == "Gorilla" || figure->figure == "Human" || figure->figure == "Soldier") p.pose = PoseOf(go);
      ProceduralModels::Add(list, figure->figure, world4, p);
    }
  }
}

}  // namespace aq
