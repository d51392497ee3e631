/*
 * Assembles named figures from primitive blocks and appends them to a render list. Add picks the
 * builder by name; the builder lays out its pieces in the figure's own space, standing on y = 0
 * with the front towards +Z, and gives the world matrix to FigureBuilder, while the gorilla goes
 * through GorillaRig instead. Sizes, phases and variants pass through small helpers that turn
 * unusable values into usable ones. Bounds states the extents separately from the builders, so a
 * change to a figure's dimensions has to be checked against it too.
 */
#include "app/render/procedural_models.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "app/render/figure_builder.h"
#include "platform/core/log.h"

namespace aq {

namespace {

using B = FigureBuilder;

constexpr std::array<std::string_view, 7> kFigures{"Gorilla", "Building", "Car", "Human",
                                                   "Launcher", "Soldier", "Rubble"};
constexpr std::array<std::string_view, 4> kFacades{"windows_office", "windows_brick", "windows_glass",
                                                   "windows_residential"};
constexpr float kFacadeTile = 12.0f;  // metres of wall one facade texture covers (4 floors)
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Wraps a variant into 0..count-1, negative ones included: for -1 of 4, the remainder is -1,
// adding 4 gives 3, and the second remainder leaves 3. The count must not be zero.
size_t Pick(int variant, size_t count) {
  const int n = static_cast<int>(count);
  return static_cast<size_t>(((variant % n) + n) % n);
}

// NaN, infinity, and sizes of 0.05 or less give the fallback, so an unset footprint or height
// still yields a figure of ordinary size.
float Positive(float v, float fallback) { return std::isfinite(v) && v > 0.05f ? v : fallback; }

// Keeps the fraction of a repeating phase: 2.25 gives 0.25 and -0.25 gives 0.75. A phase that is
// not finite counts as the start of the cycle.
float Cycle(float phase) { return std::isfinite(phase) ? phase - std::floor(phase) : 0.0f; }
// For motions that play a single time: past 1 the phase holds, so the last pose stays.
float Once(float phase) { return std::isfinite(phase) ? std::clamp(phase, 0.0f, 1.0f) : 0.0f; }

// Small deterministic generator for rubble layouts.
class Lcg {
 public:
  explicit Lcg(int seed) : state_(static_cast<std::uint32_t>(seed) * 2654435761u + 12345u) {}
  // Takes the top 24 bits of the state, which a float holds exactly, so the result can reach 0 but
  // stays below 1.
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

 private:
  std::uint32_t state_;
};

// Joint angles in degrees, with the lift in the figure's own units. Index 0 is the side at
// negative x, index 1 the side at positive x. The defaults are the standing pose, which pose kinds
// without a case of their own keep.
struct PersonJoints {
  float rootPitch = 0, rootLift = 0;
  std::array<float, 2> hip{0, 0}, knee{0, 0}, shoulderPitch{0, 0}, shoulderRoll{6, 6}, elbow{10, 10};
};

PersonJoints SolvePerson(const GorillaPose& pose, bool soldier) {
  PersonJoints j;
  switch (pose.kind) {
    case GorillaPoseKind::Walk:
    case GorillaPoseKind::Hit: {
      // Hit makes a person flee: running with the arms up in panic.
      const bool panic = pose.kind == GorillaPoseKind::Hit;
      // One phase cycle is a full turn, with the legs half a cycle apart. Walking at phase 0.25,
      // the hips are at 28 and -28 and both knees at 10; at phase 0.5 the hips are level and the
      // knees at 45 and 10.
      const float a = Cycle(pose.phase) * kTau;
      const float swing = panic ? 40.0f : 28.0f;
      j.hip = {swing * std::sin(a), -swing * std::sin(a)};
      j.knee = {10 + 35 * std::max(0.0f, -std::cos(a)), 10 + 35 * std::max(0.0f, std::cos(a))};
      if (panic) {
        j.shoulderPitch = {160 + 10 * std::sin(a * 2), 160 - 10 * std::sin(a * 2)};
        j.shoulderRoll = {25, 25};
        j.elbow = {20, 20};
      } else {
        // The sign is opposite to that of the hip on the same side, so each arm swings along with
        // the other leg.
        j.shoulderPitch = {-24 * std::sin(a), 24 * std::sin(a)};
        j.elbow = {20, 20};
      }
      break;
    }
    case GorillaPoseKind::Death: {
      const float t = Once(pose.phase);
      // The whole body tips about the feet as the phase runs: at 0.5 it is at -45 degrees, lifted
      // 0.07, with the shoulders spread to 36. The lift makes up for the body's thickness, as its
      // axis would otherwise end up at ground level.
      j.rootPitch = -90 * t;
      j.rootLift = 0.14f * t;
      j.shoulderRoll = {6 + 60 * t, 6 + 60 * t};
      break;
    }
    default: break;
  }
  // Has to come after the switch, because it overwrites the arms set there while keeping the legs,
  // so a walking soldier still strides. Death and Hit are left out and keep their own arms.
  if (soldier && pose.kind != GorillaPoseKind::Death && pose.kind != GorillaPoseKind::Hit) {
    // Holding the rifle: across the chest, raised to the shoulder when attacking.
    const bool aim = pose.kind == GorillaPoseKind::Attack || pose.kind == GorillaPoseKind::Attack2;
    j.shoulderPitch = aim ? std::array<float, 2>{80, 85} : std::array<float, 2>{55, 40};
    j.shoulderRoll = aim ? std::array<float, 2>{-22, 6} : std::array<float, 2>{-25, 4};
    j.elbow = aim ? std::array<float, 2>{15, 45} : std::array<float, 2>{40, 70};
  }
  return j;
}

// Draws a civilian or a soldier. Each joint's matrix is built on its parent's, so a turn at the
// hip carries the knee and foot along, and the root's pitch carries the whole body.
void Person(RenderList& list, const glm::mat4& world, const FigureParams& params, bool soldier) {
  static constexpr std::array<Color, 4> kSkinTones{
      Color{1.0f, 0.97f, 0.95f, 1}, Color{0.88f, 0.74f, 0.62f, 1}, Color{0.66f, 0.5f, 0.38f, 1},
      Color{0.45f, 0.33f, 0.25f, 1}};
  static constexpr std::array<Color, 4> kTrousers{
      Color{0.18f, 0.22f, 0.38f, 1}, Color{0.25f, 0.25f, 0.27f, 1}, Color{0.45f, 0.38f, 0.28f, 1},
      Color{0.12f, 0.12f, 0.14f, 1}};
  static constexpr std::array<Color, 4> kHair{
      Color{0.12f, 0.08f, 0.05f, 1}, Color{0.35f, 0.22f, 0.1f, 1}, Color{0.05f, 0.05f, 0.05f, 1},
      Color{0.7f, 0.55f, 0.3f, 1}};
  const size_t look = Pick(params.variant, 4);
  // Spreads skin tones differently from the trousers and hair, which share one index: variants 0,
  // 1, 2, 3 get tones 1, 0, 3, 2.
  const Color skinTone = kSkinTones[Pick(params.variant * 3 + 1, 4)];
  const std::string_view clothTex = soldier ? "camo" : "cloth";
  const Color shirt = params.colour;
  const Color legs = soldier ? params.colour : kTrousers[look];
  const PersonJoints j = SolvePerson(params.pose, soldier);

  FigureBuilder fb(list, world);
  fb.Shadow(0.65f, 0.5f, 0.28f);
  glm::mat4 root = B::RotateX(B::Translate(glm::mat4(1.0f), {0, j.rootLift, 0}), j.rootPitch);
  const glm::mat4 hips = B::Translate(root, {0, 0.92f, 0});
  for (int side = 0; side < 2; ++side) {
    const auto s = static_cast<size_t>(side);
    const float x = side == 0 ? -0.11f : 0.11f;
    glm::mat4 hip = B::RotateX(B::Translate(hips, {x, 0, 0}), -j.hip[s]);
    fb.Limb(clothTex, legs, hip, 0.45f, 0.085f);
    glm::mat4 knee = B::RotateX(B::Translate(hip, {0, -0.45f, 0}), j.knee[s]);
    fb.Limb(clothTex, legs, knee, 0.42f, 0.075f);
    // Undoes the turns above it, keeping the foot level with the root: a hip of 28 is applied as
    // -28, a knee of 10 as +10, and the ankle adds 28 - 10 = 18, which sums to 0.
    glm::mat4 ankle = B::RotateX(B::Translate(knee, {0, -0.43f, 0}), j.hip[s] - j.knee[s]);
    fb.Block(MeshKind::Box, "", Color{0.1f, 0.08f, 0.07f, 1}, ankle, {0, -0.03f, 0.05f}, {0.13f, 0.1f, 0.28f});
  }
  fb.Block(MeshKind::Box, clothTex, shirt, hips, {0, 0.3f, 0}, {0.42f, 0.6f, 0.24f});
  if (soldier) fb.Block(MeshKind::Box, "", Color{0.22f, 0.25f, 0.17f, 1}, hips, {0, 0.38f, 0}, {0.46f, 0.4f, 0.3f});
  fb.Block(MeshKind::Cylinder, "skin", skinTone, hips, {0, 0.66f, 0}, {0.1f, 0.1f, 0.1f});
  const glm::mat4 head = B::Translate(hips, {0, 0.78f, 0.01f});
  fb.Block(MeshKind::Sphere, "skin", skinTone, head, {0, 0, 0}, {0.23f, 0.26f, 0.24f});
  if (soldier) {
    fb.Block(MeshKind::Sphere, "camo", Color{0.7f, 0.75f, 0.6f, 1}, head, {0, 0.07f, -0.01f}, {0.29f, 0.18f, 0.31f});
  } else {
    fb.Block(MeshKind::Sphere, "", kHair[look], head, {0, 0.06f, -0.025f}, {0.245f, 0.17f, 0.25f});
  }
  for (int side = 0; side < 2; ++side) {
    const auto s = static_cast<size_t>(side);
    const float sign = side == 0 ? -1.0f : 1.0f;
    glm::mat4 shoulder = B::Translate(hips, {0.27f * sign, 0.55f, 0});
    // The sign mirrors the roll, so equal values in SolvePerson move both arms symmetrically about
    // the body.
    shoulder = B::RotateZ(B::RotateX(shoulder, -j.shoulderPitch[s]), sign * j.shoulderRoll[s]);
    fb.Limb(clothTex, shirt, shoulder, 0.3f, 0.065f);
    glm::mat4 elbow = B::RotateX(B::Translate(shoulder, {0, -0.3f, 0}), -j.elbow[s]);
    fb.Limb(clothTex, shirt, elbow, 0.28f, 0.055f);
    fb.Block(MeshKind::Sphere, "skin", skinTone, elbow, {0, -0.33f, 0}, {0.09f, 0.1f, 0.09f});
  }
  if (soldier) {
    const bool aim = params.pose.kind == GorillaPoseKind::Attack || params.pose.kind == GorillaPoseKind::Attack2;
    // The same poses in which SolvePerson gives a soldier the rifle arms; the two conditions must
    // agree, or the hands would hold nothing.
    if (params.pose.kind != GorillaPoseKind::Death && params.pose.kind != GorillaPoseKind::Hit) {
      // Hung from the hips rather than a hand, so these offsets and the arm angles in SolvePerson
      // have to be changed together.
      const glm::mat4 rifle = B::Translate(hips, aim ? Vector3{0.1f, 0.62f, 0.42f} : Vector3{0.02f, 0.42f, 0.3f});
      const glm::mat4 held = aim ? rifle : B::RotateY(B::RotateX(rifle, -20), -25);
      fb.Block(MeshKind::Box, "metal", Color{0.22f, 0.22f, 0.22f, 1}, held, {0, 0, 0}, {0.07f, 0.11f, 0.8f});
      fb.Block(MeshKind::Box, "metal", Color{0.3f, 0.25f, 0.18f, 1}, held, {0, -0.09f, -0.05f}, {0.06f, 0.14f, 0.08f});
      // Four muzzle flashes per phase cycle, each lit for the first 30 percent of its quarter:
      // phase 0.05 gives 0.2 and shows it, 0.1 gives 0.4 and does not.
      if (aim && Cycle(params.pose.phase * 4) < 0.3f) {
        fb.Block(MeshKind::Sphere, "", Color{1.0f, 0.85f, 0.35f, 1}, held, {0, 0, 0.5f}, {0.16f, 0.16f, 0.3f}).emissive = 1;
      }
    }
  }
}

}  // namespace

std::span<const std::string_view> ProceduralModels::Names() { return kFigures; }

// Picks as Building does, so the name returned is the facade drawn for the same variant.
std::string_view ProceduralModels::FacadeTexture(int variant) { return kFacades[Pick(variant, kFacades.size())]; }

// Names are matched exactly, case included. An unknown one is logged and leaves the list as it
// was. A new figure needs an entry here, in kFigures and in Bounds.
bool ProceduralModels::Add(RenderList& list, std::string_view figure, const glm::mat4& world,
                           const FigureParams& params) {
  if (figure == "Gorilla") Gorilla(list, world, params);
  else if (figure == "Building") Building(list, world, params);
  else if (figure == "Car") Car(list, world, params);
  else if (figure == "Human") Human(list, world, params);
  else if (figure == "Soldier") Soldier(list, world, params);
  else if (figure == "Launcher") Launcher(list, world, params);
  else if (figure == "Rubble") Rubble(list, world, params);
  else {
    LogError("ProceduralModels: no figure named '" + std::string(figure) + "'");
    return false;
  }
  return true;
}

std::optional<FigureBounds> ProceduralModels::Bounds(std::string_view figure, const FigureParams& params) {
  if (figure == "Gorilla") return FigureBounds{{-3.0f, 0, -1.8f}, {3.0f, 6.4f, 2.4f}};
  if (figure == "Building") {
    // These fallbacks must equal those in Building, or the box would describe another size than
    // the one drawn.
    const float w = Positive(params.footprint.x, 12), d = Positive(params.footprint.y, 12);
    const float h = Positive(params.height, 24);
    // The 4 above the roof makes room for the lamp on the mast of style 2, whose top is at h + 3.8
    // + 0.15.
    return FigureBounds{{-w / 2 - 0.3f, 0, -d / 2 - 0.4f}, {w / 2 + 0.3f, h + 4.0f, d / 2 + 0.4f}};
  }
  if (figure == "Car") return FigureBounds{{-1.0f, 0, -2.2f}, {1.0f, 1.8f, 2.2f}};
  if (figure == "Human") return FigureBounds{{-0.45f, 0, -0.3f}, {0.45f, 1.9f, 0.35f}};
  if (figure == "Soldier") return FigureBounds{{-0.5f, 0, -0.4f}, {0.5f, 1.95f, 0.9f}};
  if (figure == "Launcher") return FigureBounds{{-1.4f, 0, -1.6f}, {1.4f, 2.8f, 1.7f}};
  if (figure == "Rubble") {
    const float w = Positive(params.footprint.x, 4), d = Positive(params.footprint.y, 4);
    // The mound is half sunk into the ground.
    const float size = std::max(w, d);
    // The mound is 0.35 of size high and centred on the ground, so it reaches 0.175 of size below
    // it; for a 4 by 4 footprint that is 0.7, within the 0.72 given here.
    return FigureBounds{{-w / 2 - 0.6f, -0.18f * size, -d / 2 - 0.6f}, {w / 2 + 0.6f, 0.45f * size + 0.6f, d / 2 + 0.6f}};
  }
  return std::nullopt;
}

void ProceduralModels::Gorilla(RenderList& list, const glm::mat4& world, const FigureParams& params) {
  const std::string_view fur = params.skin.empty() ? std::string_view("fur_black") : std::string_view(params.skin);
  GorillaRig::Emit(list, world, GorillaRig::Solve(params.pose), fur, params.colour);
}

void ProceduralModels::Building(RenderList& list, const glm::mat4& world, const FigureParams& params) {
  const float w = Positive(params.footprint.x, 12), d = Positive(params.footprint.y, 12);
  const float h = Positive(params.height, 24);
  const size_t style = Pick(params.variant, kFacades.size());
  FigureBuilder fb(list, world);
  const glm::mat4 base(1.0f);
  // Repeats per metre rather than per wall, so floors keep their height on any building: 24 m of
  // wall shows the texture twice, which is eight floors.
  const Vector2 tiling{1.0f / kFacadeTile, 1.0f / kFacadeTile};

  fb.Block(MeshKind::Box, kFacades[style], params.colour, base, {0, h / 2, 0}, {w, h, d}).uvTiling = tiling;
  // Street level: a plinth with shop windows to the front.
  const float plinth = std::min(3.2f, h * 0.5f);
  fb.Block(MeshKind::Box, "concrete", Color{0.78f, 0.76f, 0.72f, 1}, base, {0, plinth / 2, 0},
           {w + 0.3f, plinth, d + 0.3f})
      .uvTiling = {0.25f, 0.25f};
  fb.Block(MeshKind::Box, "glass", Color{1, 1, 1, 1}, base, {0, plinth * 0.45f, d / 2 + 0.2f},
           {w * 0.7f, plinth * 0.6f, 0.1f});
  // Roof slab and what stands on it.
  fb.Block(MeshKind::Box, "concrete", Color{0.55f, 0.55f, 0.55f, 1}, base, {0, h + 0.25f, 0}, {w + 0.4f, 0.5f, d + 0.4f})
      .uvTiling = {0.25f, 0.25f};
  if (style == 2) {
    // The roof slab ends at h + 0.5; adding half the mast's 3.2 makes it stand on the slab.
    fb.Block(MeshKind::Box, "metal", Color{0.8f, 0.8f, 0.82f, 1}, base, {0, h + 0.5f + 1.6f, 0}, {0.15f, 3.2f, 0.15f});
    fb.Block(MeshKind::Sphere, "", Color{1, 0.2f, 0.15f, 1}, base, {0, h + 3.8f, 0}, {0.3f, 0.3f, 0.3f}).emissive = 1;
  } else {
    fb.Block(MeshKind::Box, "metal", Color{0.85f, 0.85f, 0.85f, 1}, base, {w * 0.22f, h + 1.0f, -d * 0.15f},
             {std::min(2.2f, w * 0.3f), 1.0f, std::min(1.6f, d * 0.25f)});
  }
  if (style == 1 || style == 3) {
    // Shrinks the tank with the shorter side: 12 gives 1.44, capped to 1.2, and 6 gives 0.72. Its
    // stand fills h + 0.5 to h + 1.0, where the tank begins.
    const float r = std::min(1.2f, std::min(w, d) * 0.12f);
    fb.Block(MeshKind::Cylinder, "metal", Color{0.55f, 0.4f, 0.3f, 1}, base, {-w * 0.25f, h + 0.5f + 1.4f, d * 0.2f},
             {r * 2, 1.8f, r * 2});
    fb.Block(MeshKind::Box, "metal", Color{0.35f, 0.35f, 0.35f, 1}, base, {-w * 0.25f, h + 0.75f, d * 0.2f},
             {r * 1.6f, 0.5f, r * 1.6f});
  }
}

void ProceduralModels::Car(RenderList& list, const glm::mat4& world, const FigureParams& params) {
  const size_t body = Pick(params.variant, 3);  // 0 saloon, 1 van, 2 taxi
  FigureBuilder fb(list, world);
  const glm::mat4 base(1.0f);
  const float wheelR = 0.36f;
  const float bodyH = body == 1 ? 1.05f : 0.62f;
  // Heights stack from here up: the underside sits 0.02 above the wheel centres, and cabin, roof
  // and taxi sign are placed from the part below, so a change of body height moves them all. For a
  // saloon this is 0.36 + 0.02 + 0.31 = 0.69.
  const float bodyY = wheelR + 0.02f + bodyH / 2;
  const Color paint = params.colour;
  fb.Shadow(2.4f, 4.8f, 0.35f);
  fb.Block(MeshKind::Box, "car_paint", paint, base, {0, bodyY, 0}, {1.8f, bodyH, 4.2f});
  const float cabinLen = body == 1 ? 2.9f : 2.1f;
  const float cabinZ = body == 1 ? -0.4f : -0.25f;
  const float cabinH = body == 1 ? 0.45f : 0.52f;
  const float cabinY = bodyY + bodyH / 2 + cabinH / 2;
  fb.Block(MeshKind::Box, "glass", Color{1, 1, 1, 1}, base, {0, cabinY, cabinZ}, {1.6f, cabinH, cabinLen});
  fb.Block(MeshKind::Box, "car_paint", paint, base, {0, cabinY + cabinH / 2 + 0.04f, cabinZ},
           {1.62f, 0.08f, cabinLen * 0.96f});
  if (body == 2) {
    fb.Block(MeshKind::Box, "", Color{1.0f, 0.95f, 0.6f, 1}, base, {0, cabinY + cabinH / 2 + 0.17f, cabinZ},
             {0.6f, 0.18f, 0.25f})
        .emissive = 0.7f;
  }
  // Bumpers, lights.
  for (float z : {-2.12f, 2.12f}) {
    fb.Block(MeshKind::Box, "", Color{0.15f, 0.15f, 0.16f, 1}, base, {0, wheelR + 0.1f, z}, {1.84f, 0.18f, 0.12f});
  }
  for (float x : {-0.62f, 0.62f}) {
    fb.Block(MeshKind::Box, "", Color{1.0f, 0.97f, 0.85f, 1}, base, {x, bodyY + bodyH * 0.15f, 2.11f},
             {0.36f, 0.14f, 0.05f})
        .emissive = 0.9f;
    fb.Block(MeshKind::Box, "", Color{0.85f, 0.08f, 0.06f, 1}, base, {x, bodyY + bodyH * 0.15f, -2.11f},
             {0.34f, 0.12f, 0.05f})
        .emissive = 0.6f;
  }
  // Wheels: cylinders turned to lie along X, with hub caps.
  for (float x : {-0.82f, 0.82f}) {
    for (float z : {-1.35f, 1.35f}) {
      const glm::mat4 axle = B::RotateZ(B::Translate(base, {x, wheelR, z}), 90);
      fb.Block(MeshKind::Cylinder, "", Color{0.07f, 0.07f, 0.08f, 1}, axle, {0, 0, 0}, {wheelR * 2, 0.28f, wheelR * 2});
      // Slightly longer than the tyre, 0.3 against 0.28, so the cap stands 0.01 proud at each end
      // instead of sharing a surface with it.
      fb.Block(MeshKind::Cylinder, "metal", Color{0.8f, 0.8f, 0.82f, 1}, axle, {0, 0, 0}, {wheelR * 1.1f, 0.3f, wheelR * 1.1f});
    }
  }
}

void ProceduralModels::Human(RenderList& list, const glm::mat4& world, const FigureParams& params) {
  Person(list, world, params, false);
}

void ProceduralModels::Soldier(RenderList& list, const glm::mat4& world, const FigureParams& params) {
  Person(list, world, params, true);
}

void ProceduralModels::Launcher(RenderList& list, const glm::mat4& world, const FigureParams& params) {
  FigureBuilder fb(list, world);
  const glm::mat4 base(1.0f);
  const Color dark{0.32f, 0.34f, 0.3f, 1};
  fb.Shadow(3.0f, 3.0f, 0.3f);
  fb.Block(MeshKind::Cylinder, "metal", dark, base, {0, 0.2f, 0}, {2.4f, 0.4f, 2.4f});
  fb.Block(MeshKind::Box, "camo", params.colour, base, {0, 0.85f, -0.1f}, {1.5f, 0.9f, 1.7f});
  fb.Block(MeshKind::Cylinder, "metal", dark, base, {0, 1.35f, 0}, {0.5f, 0.3f, 0.5f});
  // Tested before the clamp, because std::clamp would let NaN through and spoil the pod's matrix.
  const float pitch = std::isfinite(params.aimPitch) ? std::clamp(params.aimPitch, -10.0f, 80.0f) : 0.0f;
  // Pieces built on pod tilt with the aim about this pivot; those built on base stay still.
  const glm::mat4 pod = B::RotateX(B::Translate(base, {0, 1.85f, 0}), -pitch);
  fb.Block(MeshKind::Box, "camo", params.colour, pod, {0, 0, -0.1f}, {1.7f, 1.05f, 2.2f});
  for (float x : {-0.38f, 0.38f}) {
    for (float y : {-0.24f, 0.24f}) {
      // Turned so that its length runs along the pod. It spans z -1.1 to 1.2, and the pod's front
      // is at 1.0, so the muzzle shows by 0.2; the red tip reaches 1.24, just beyond it.
      const glm::mat4 tube = B::RotateX(B::Translate(pod, {x, y, 0.05f}), 90);
      fb.Block(MeshKind::Cylinder, "metal", Color{0.25f, 0.25f, 0.25f, 1}, tube, {0, 0, 0}, {0.4f, 2.3f, 0.4f});
      fb.Block(MeshKind::Sphere, "", Color{0.85f, 0.12f, 0.08f, 1}, pod, {x, y, 1.16f}, {0.3f, 0.3f, 0.16f});
    }
  }
  // Sight box and a warning light.
  fb.Block(MeshKind::Box, "metal", dark, pod, {0.95f, 0.25f, 0.3f}, {0.22f, 0.3f, 0.6f});
  fb.Block(MeshKind::Sphere, "", Color{1.0f, 0.3f, 0.1f, 1}, base, {0.6f, 1.42f, -0.7f}, {0.16f, 0.16f, 0.16f}).emissive = 1;
}

void ProceduralModels::Rubble(RenderList& list, const glm::mat4& world, const FigureParams& params) {
  const float w = Positive(params.footprint.x, 4), d = Positive(params.footprint.y, 4);
  const float size = std::max(w, d);
  FigureBuilder fb(list, world);
  const glm::mat4 base(1.0f);
  // Seeded by the variant, so different variants get different heaps. All draws advance this one
  // state: adding, removing or moving one changes the pieces that follow it.
  Lcg rng(params.variant);
  // A low mound with broken slabs and chunks heaped on it.
  fb.Block(MeshKind::Sphere, "rubble", params.colour, base, {0, 0, 0}, {w, size * 0.35f, d}).uvTiling = {3, 1.5f};
  // Between 9 and 12 pieces, depending on the variant.
  const int chunks = 9 + static_cast<int>(Pick(params.variant, 4));
  for (int i = 0; i < chunks; ++i) {
    // The square root spreads the pieces evenly over the area instead of crowding the middle. The
    // factor keeps their centres within 0.42 of the footprint, inside the mound's edge at 0.5.
    const float r = std::sqrt(rng.Next()) * 0.42f;
    const float angle = rng.Next() * kTau;
    const Vector3 at{std::cos(angle) * r * w, 0, std::sin(angle) * r * d};
    const float s = rng.Range(0.12f, 0.3f) * size;
    // Approximates the mound's surface under the piece: 0.175 of size in the middle, falling to 0
    // at the rim. With size 4 and r 0.25 it is 0.7 * 0.75 = 0.525, and the piece is set a little
    // above that.
    const float mound = size * 0.175f * std::max(0.0f, 1.0f - (r / 0.5f) * (r / 0.5f));
    glm::mat4 m = B::Translate(base, {at.x, mound + s * 0.15f, at.z});
    m = B::RotateX(B::RotateY(m, rng.Range(0, 360)), rng.Range(-30, 30));
    const bool slab = rng.Next() < 0.4f;
    const Vector3 dims = slab ? Vector3{s * 1.4f, s * 0.25f, s} : Vector3{s, s * 0.7f, s * 0.8f};
    const float tone = rng.Range(0.8f, 1.05f);
    // One factor for the three channels varies the brightness but keeps the hue; alpha stays as
    // given.
    const Color c{params.colour.r * tone, params.colour.g * tone, params.colour.b * tone, params.colour.a};
    fb.Block(MeshKind::Box, slab ? "concrete" : "rubble", c, m, {0, 0, 0}, dims).uvTiling = {0.5f, 0.5f};
  }
  for (int i = 0; i < 2; ++i) {
    // Two bars stick out of the middle half of the footprint, leaning 20 to 60 degrees so that
    // neither stands upright.
    glm::mat4 m = B::Translate(base, {rng.Range(-0.25f, 0.25f) * w, size * 0.2f, rng.Range(-0.25f, 0.25f) * d});
    m = B::RotateZ(B::RotateY(m, rng.Range(0, 360)), rng.Range(20, 60));
    fb.Block(MeshKind::Box, "metal", Color{0.45f, 0.25f, 0.15f, 1}, m, {0, 0, 0}, {0.05f, size * 0.3f, 0.05f});
  }
}

}  // namespace aq
