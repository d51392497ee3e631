/*
 * Turns a pose into joint angles, and joint angles into the primitives of a gorilla's body. Solve
 * holds no state: it shapes the phase into blend weights and scales fixed angles by them, and
 * joints that a pose leaves alone keep the defaults of GorillaJoints. Emit then chains matrices
 * outwards from root to hips, and from there to the legs and the torso, which carries head and
 * arms, so a change at one joint moves everything beyond it.
 */
#include "app/render/gorilla_rig.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/render/figure_builder.h"

namespace aq {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Wraps by dropping the whole part, which also works below zero: 1.25 gives 0.25 and -0.25 gives
// 0.75. NaN or infinity counts as the start of the cycle, so it can't spread into the matrices.
float Cycle(float phase) {
  if (!std::isfinite(phase)) return 0;
  return phase - std::floor(phase);
}
// Clamps where Cycle wraps, so a finished move holds its last frame: 1.0 stays 1.0 instead of
// jumping back to 0. The finite check is needed because clamp would let NaN through.
float Once(float phase) { return std::isfinite(phase) ? std::clamp(phase, 0.0f, 1.0f) : 0.0f; }
// Cubic ease with zero slope at 0 and 1, so motions start and stop without a jerk; 0.25 gives
// 0.156 and 0.5 stays 0.5.
float Smooth(float t) { return t * t * (3 - 2 * t); }
// 0 -> 1 over [a, b].
float Ramp(float t, float a, float b) { return Smooth(std::clamp((t - a) / (b - a), 0.0f, 1.0f)); }

}  // namespace

GorillaJoints GorillaRig::Solve(const GorillaPose& pose) {
  GorillaJoints j;
  switch (pose.kind) {
    case GorillaPoseKind::Idle: {
      const float s = std::sin(Cycle(pose.phase) * kTau);
      j.torsoPitch = 18 + 2 * s;  // breathing
      // Adds to the 0.8 of torsoPitch that Emit takes off the head. At s = 1 the torso is at 20
      // and the head joint at -2 - 16 = -18, which leaves the face tilted down by 2 degrees.
      j.headPitch = -2 * s;
      j.shoulderPitch = {10 - 2 * s, 10 - 2 * s};
      break;
    }
    case GorillaPoseKind::Walk: {
      const float a = Cycle(pose.phase) * kTau;
      const float s = std::sin(a);
      j.hipPitch = {28 * s, -28 * s};
      j.knee = {5 + 30 * std::max(0.0f, -std::cos(a)), 5 + 30 * std::max(0.0f, std::cos(a))};
      // Each arm swings against the leg on its own side: at s = 1 the left leg is 28 forward and
      // the left arm 20 back.
      j.shoulderPitch = {10 - 30 * s, 10 + 30 * s};
      j.elbow = {15, 15};
      // Two rises a cycle: the body is highest, by 0.15, when the legs pass each other (s = 0) and
      // lowest when they are furthest apart.
      j.rootLift = 0.15f * std::abs(std::cos(a));
      j.torsoYaw = 6 * s;
      j.torsoPitch = 22;
      break;
    }
    case GorillaPoseKind::Attack: {
      // Right fist: wind up over the head, smash down in front, recover.
      const float t = Once(pose.phase);
      // The wind-up weight falls over the same 0.45..0.6 in which the smash weight rises, so the
      // two cross-fade. The right shoulder is at 170 while the fist is held up, 120 halfway
      // through the blow (both weights 0.5) and 70 when it lands. Both weights are 0 at phase 0
      // and 1, so the move starts and ends in the rest pose.
      const float up = Ramp(t, 0.0f, 0.35f) * (1 - Ramp(t, 0.45f, 0.6f));
      const float down = Ramp(t, 0.45f, 0.6f) * (1 - Ramp(t, 0.75f, 1.0f));
      j.shoulderPitch[1] = 10 + 160 * up + 60 * down;
      j.elbow[1] = 10 + 50 * up;
      j.shoulderRoll[1] = 8 + 10 * up;
      j.torsoPitch = 18 - 12 * up + 22 * down;
      j.torsoYaw = -12 * up + 10 * down;
      j.headPitch = -10 * up + 10 * down;
      break;
    }
    case GorillaPoseKind::Attack2: {
      // Both fists together over the head, then a ground pound.
      const float t = Once(pose.phase);
      // The same cross-fade as in Attack with later times; the shoulders go from 175 at the top to
      // 65 at the pound.
      const float up = Ramp(t, 0.0f, 0.4f) * (1 - Ramp(t, 0.5f, 0.65f));
      const float down = Ramp(t, 0.5f, 0.65f) * (1 - Ramp(t, 0.8f, 1.0f));
      j.shoulderPitch = {10 + 165 * up + 55 * down, 10 + 165 * up + 55 * down};
      j.shoulderRoll = {8 - 6 * up, 8 - 6 * up};
      j.elbow = {10 + 30 * up, 10 + 30 * up};
      j.torsoPitch = 18 - 16 * up + 32 * down;
      j.knee = {5 + 25 * down, 5 + 25 * down};
      j.hipPitch = {20 * down, 20 * down};
      j.rootLift = -0.25f * down;
      break;
    }
    case GorillaPoseKind::Jump: {
      const float t = Once(pose.phase);
      // Half a sine wave: limbs are at rest at take-off and landing and fully tucked at phase 0.5.
      // rootLift stays 0, so any height of the jump has to come from the world matrix.
      const float tuck = std::sin(t * std::numbers::pi_v<float>);
      j.hipPitch = {60 * tuck, 60 * tuck};
      j.knee = {5 + 85 * tuck, 5 + 85 * tuck};
      j.shoulderPitch = {10 + 110 * tuck, 10 + 110 * tuck};
      j.shoulderRoll = {8 + 35 * tuck, 8 + 35 * tuck};
      j.elbow = {10 + 30 * tuck, 10 + 30 * tuck};
      j.torsoPitch = 18 - 10 * tuck;
      j.headPitch = -15 * tuck;
      break;
    }
    case GorillaPoseKind::Hit: {
      const float t = Once(pose.phase);
      // The fading factor puts the peak a little before the middle, so the recoil is quicker than
      // the recovery. At t = 0.5, k is 0.85 and the torso is at 18 - 25.5 = -7.5, leaning back.
      const float k = std::sin(t * std::numbers::pi_v<float>) * (1 - 0.3f * t);
      j.torsoPitch = 18 - 30 * k;
      j.headPitch = -25 * k;
      j.shoulderRoll = {8 + 45 * k, 8 + 45 * k};
      j.shoulderPitch = {10 + 40 * k, 10 + 40 * k};
      j.elbow = {10 + 40 * k, 10 + 40 * k};
      j.rootPitch = -6 * k;
      break;
    }
    case GorillaPoseKind::Death: {
      // Topples backwards and lies on its back, limbs spread.
      const float t = Once(pose.phase);
      const float fall = Ramp(t, 0.1f, 0.8f);
      j.rootPitch = -90 * fall;
      // The body turns about its feet, so once it lies flat everything behind its centre line
      // would be below the ground without this lift.
      j.rootLift = 1.0f * fall;
      j.torsoPitch = 18 - 18 * fall;
      j.headPitch = -20 * fall;
      j.shoulderRoll = {8 + 70 * fall, 8 + 70 * fall};
      j.shoulderPitch = {10 + 20 * fall, 10 + 20 * fall};
      j.elbow = {10 + 20 * fall, 10 + 20 * fall};
      // Left and right differ here and in the knees, so the body does not lie in a mirrored pose.
      j.hipPitch = {10 * fall, 25 * fall};
      j.knee = {5 + 20 * fall, 5 + 35 * fall};
      j.rootRoll = 4 * fall;
      break;
    }
    case GorillaPoseKind::Win: {
      // Upright, beating the chest with alternating fists.
      const float beat = std::sin(Cycle(pose.phase) * kTau * 3);
      j.torsoPitch = 4;
      j.headPitch = -18;
      j.shoulderPitch = {75 + 18 * beat, 75 - 18 * beat};
      // Negative roll turns both arms inwards, which with the strongly bent elbows brings the
      // fists in front of the chest.
      j.shoulderRoll = {-12, -12};
      j.elbow = {105, 105};
      j.rootLift = 0.05f;
      break;
    }
  }
  return j;
}

void GorillaRig::Emit(RenderList& list, const glm::mat4& world, const GorillaJoints& j, std::string_view fur,
                      const Color& tint) {
  using B = FigureBuilder;
  FigureBuilder fb(list, world);
  // White, so the caller's tint reaches the fur parts alone.
  const Color skin{1, 1, 1, 1};
  const std::string_view skinTex = "gorilla_skin";
  const Vector2 furTiling{3, 2};
  auto furPart = [&](MeshKind mesh, const glm::mat4& joint, const Vector3& centre, const Vector3& size) {
    fb.Block(mesh, fur, tint, joint, centre, size).uvTiling = furTiling;
  };

  // Takes no joint matrix, so the shadow stays put when the body lifts or topples.
  fb.Shadow(3.8f, 3.2f, 0.32f);
  // Lift comes before the rotations, so it stays vertical however far the body is tipped, and the
  // tipping is about the feet.
  glm::mat4 root = B::Translate(glm::mat4(1.0f), {0, j.rootLift, 0});
  root = B::RotateZ(B::RotateX(root, j.rootPitch), j.rootRoll);
  const float hipY = 2.3f;
  const glm::mat4 hips = B::Translate(root, {0, hipY, 0});
  furPart(MeshKind::Sphere, hips, {0, 0.25f, -0.05f}, {2.0f, 1.2f, 1.5f});

  // Legs: short and thick, feet pointing forward.
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -0.62f : 0.62f;
    // The leg hangs along -Y, where a positive turn about X swings it back; hence the minus for a
    // forward swing, and none at the knee, which bends back.
    glm::mat4 hip = B::RotateX(B::Translate(hips, {x, 0, 0}), -j.hipPitch[static_cast<size_t>(side)]);
    fb.Limb(fur, tint, hip, 1.2f, 0.58f).uvTiling = furTiling;
    // The offset repeats the length given to Limb for the thigh, as the ankle's 0.95 does for the
    // shin; change them together or the leg comes apart.
    glm::mat4 knee = B::RotateX(B::Translate(hip, {0, -1.2f, 0}), j.knee[static_cast<size_t>(side)]);
    fb.Limb(fur, tint, knee, 0.95f, 0.47f).uvTiling = furTiling;
    glm::mat4 ankle = B::RotateX(B::Translate(knee, {0, -0.95f, 0}), j.hipPitch[static_cast<size_t>(side)] -
                                                                         j.knee[static_cast<size_t>(side)]);
    // The ankle angle undoes hip and knee, keeping the sole level with the body's base: for hip 28
    // and knee 5, -28 + 5 + 23 = 0.
    fb.Block(MeshKind::Box, skinTex, skin, ankle, {0, -0.2f, 0.25f}, {0.75f, 0.32f, 1.1f});
  }

  // Torso: barrel chest, a silverback hump, bare chest and belly in front.
  glm::mat4 torso = B::RotateY(B::RotateX(B::Translate(hips, {0, 0.15f, 0}), j.torsoPitch), j.torsoYaw);
  furPart(MeshKind::Sphere, torso, {0, 1.35f, 0}, {2.9f, 2.7f, 2.1f});
  furPart(MeshKind::Sphere, torso, {0, 2.05f, -0.35f}, {2.4f, 1.7f, 1.8f});
  fb.Block(MeshKind::Sphere, skinTex, skin, torso, {0, 0.95f, 0.62f}, {1.7f, 1.6f, 0.95f});
  for (float x : {-0.52f, 0.52f}) fb.Block(MeshKind::Sphere, skinTex, skin, torso, {x, 1.75f, 0.78f}, {1.0f, 0.75f, 0.5f});

  // Head: sits low and forward, brow ridge over deep-set eyes, a jutting muzzle.
  // The head keeps looking ahead while the torso leans.
  glm::mat4 head = B::RotateX(B::Translate(torso, {0, 2.7f, 0.6f}), j.headPitch - 0.8f * j.torsoPitch);
  furPart(MeshKind::Sphere, head, {0, 0.35f, 0}, {1.35f, 1.3f, 1.3f});
  furPart(MeshKind::Sphere, head, {0, 0.85f, -0.15f}, {0.7f, 0.6f, 0.9f});
  fb.Block(MeshKind::Sphere, skinTex, skin, head, {0, 0.28f, 0.42f}, {1.05f, 0.9f, 0.65f});
  fb.Block(MeshKind::Sphere, skinTex, skin, head, {0, 0.02f, 0.6f}, {0.85f, 0.52f, 0.55f});
  fb.Block(MeshKind::Sphere, skinTex, Color{0.8f, 0.8f, 0.8f, 1}, head, {0, 0.55f, 0.6f}, {1.12f, 0.26f, 0.4f});
  for (float x : {-0.24f, 0.24f}) {
    fb.Block(MeshKind::Sphere, "", Color{0.95f, 0.85f, 0.55f, 1}, head, {x, 0.4f, 0.72f}, {0.17f, 0.14f, 0.1f}).emissive =
        0.6f;
    // The pupil reaches z = 0.77 + 0.02 = 0.79, just past the eyeball's front at 0.72 + 0.05 =
    // 0.77; set further back, it would be hidden inside.
    fb.Block(MeshKind::Sphere, "", Color{0.05f, 0.03f, 0.02f, 1}, head, {x, 0.4f, 0.77f}, {0.08f, 0.08f, 0.04f});
  }
  for (float x : {-0.13f, 0.13f})
    fb.Block(MeshKind::Sphere, "", Color{0.04f, 0.04f, 0.04f, 1}, head, {x, 0.08f, 0.86f}, {0.14f, 0.1f, 0.06f});

  // Arms: long and heavy, hands near the ground when they hang.
  for (int side = 0; side < 2; ++side) {
    const auto s = static_cast<size_t>(side);
    const float sign = side == 0 ? -1.0f : 1.0f;
    // Arm angles count from hanging straight down, whatever the torso's lean.
    glm::mat4 shoulder = B::RotateX(B::Translate(torso, {1.45f * sign, 2.15f, 0.1f}), -j.torsoPitch);
    // A positive turn about Z moves a hanging arm towards +X, so the sign makes positive roll
    // point outwards on both sides: 8 becomes -8 on the left and 8 on the right.
    shoulder = B::RotateZ(B::RotateX(shoulder, -j.shoulderPitch[s]), sign * j.shoulderRoll[s]);
    fb.Block(MeshKind::Sphere, fur, tint, shoulder, {0, -0.1f, 0}, {1.15f, 1.15f, 1.15f}).uvTiling = furTiling;
    fb.Limb(fur, tint, shoulder, 1.8f, 0.5f).uvTiling = furTiling;
    // Minus, unlike the knee, because the forearm bends forward.
    glm::mat4 elbow = B::RotateX(B::Translate(shoulder, {0, -1.8f, 0}), -j.elbow[s]);
    fb.Limb(fur, tint, elbow, 1.65f, 0.45f).uvTiling = furTiling;
    glm::mat4 wrist = B::Translate(elbow, {0, -1.7f, 0});
    fb.Block(MeshKind::Sphere, skinTex, skin, wrist, {0, -0.2f, 0.05f}, {0.8f, 0.65f, 0.9f});
  }
}

}  // namespace aq
