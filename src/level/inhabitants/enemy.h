#pragma once
#include <string>
#include <vector>

#include "platform/core/behaviour.h"

namespace aq {

class Animation;
class CharacterController;

/// A ground character that wanders on its own: at random intervals it draws a point of
/// the level's square and runs to it or idles, turning smoothly and falling under its own
/// gravity through the character controller. It takes no notice of the gorilla.
class Enemy : public Behaviour {
  AQ_COMPONENT(Enemy)

  /// Multiplier of the fall acceleration (base -90 per second).
  float GravityMult = 1;
  /// Share of the steering difference closed per second.
  float Slip = 10;
  /// Plays IdlePose and RunPose; the object's own when left empty.
  Ref<Animation> AnimationObject;
  /// Units per second; also scales the vertical motion.
  float Speed = 3;
  /// Half the side of the square around the world origin where targets are drawn.
  float PatolDistance = 200;
  float AiDelayMax = 10;
  float AiDelayMin = 1;
  /// Clip names set in the scene; nothing plays them.
  std::vector<std::string> footstepSound;
  Vector3 targetPosition{0};
  std::string RunPose = "Run";
  std::string IdlePose = "Idle";
  /// Length of the downward ground probe, less 0.1.
  float DistanceToGround = 0.1f;

  /// Whether the character stands on something.
  [[nodiscard]] bool GroundChecking();

  void Start() override;
  void Update() override;

 private:
  [[nodiscard]] Vector3 DirectionToTarget() const;

  float fallvelocity = 0;
  Vector3 moveDirection{0};
  int state = 0;  // 0 run towards the target, 1 idle
  float timethink = 0;
  Ref<CharacterController> characterController;
  bool isGrounded = false;
};

}  // namespace aq
