#pragma once
// The gorilla figure: joint angles for each pose, and the primitives that make its body.
#include <glm/mat4x4.hpp>

#include <array>
#include <string_view>

#include "app/render/render_list.h"

namespace aq {

enum class GorillaPoseKind { Idle, Walk, Attack, Attack2, Jump, Hit, Death, Win };

/// A pose and how far into it the figure is: 0..1 through one cycle (idle, walk, win) or
/// through the move (attacks, jump, hit, death). Values outside wrap (cycles) or clamp.
struct GorillaPose {
  GorillaPoseKind kind = GorillaPoseKind::Idle;
  float phase = 0;
};

/// Joint angles in degrees; index 0 is the left limb (-X), 1 the right (+X).
struct GorillaJoints {
  float rootLift = 0;    ///< metres
  float rootPitch = 0;   ///< whole body about the feet, + tips forward
  float rootRoll = 0;
  float torsoPitch = 18; ///< + leans forward
  float torsoYaw = 0;
  float headPitch = 0;   ///< + looks down
  std::array<float, 2> shoulderPitch{10, 10};  ///< + swings the arm forward and up
  std::array<float, 2> shoulderRoll{8, 8};     ///< + lifts the arm out sideways
  std::array<float, 2> elbow{10, 10};          ///< + bends the forearm forward
  std::array<float, 2> hipPitch{0, 0};         ///< + swings the leg forward
  std::array<float, 2> knee{5, 5};             ///< + bends the shin back
};

class GorillaRig {
 public:
  /// Standing height of the figure in its own units (metres), feet at y = 0, facing +Z.
  static constexpr float kHeight = 6.0f;

  /// Joint angles of a pose.
  [[nodiscard]] static GorillaJoints Solve(const GorillaPose& pose);
  /// Adds the body under `world` with a fur texture and tint; skin parts use "gorilla_skin".
  static void Emit(RenderList& list, const glm::mat4& world, const GorillaJoints& joints, std::string_view fur,
                   const Color& tint);
};

}  // namespace aq
