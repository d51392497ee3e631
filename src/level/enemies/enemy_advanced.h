#pragma once
// An armed soldier of a level layout: stands where it is placed, looks for the gorilla
// (or another target tag), turns toward it and fires projectiles at it until the level
// is won. It computes a walking direction that it never applies.
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/transform.h"
#include "platform/physics/colliders.h"

namespace aq {

class EnemyAdvanced : public Behaviour {
  AQ_COMPONENT(EnemyAdvanced)
  float GravityMult = 1;
  float Slip = 10;
  Ref<Animator> animator;
  float Speed = 3;
  float PatolDistance = 200;
  float AiDelayMax = 10;
  float AiDelayMin = 1;
  std::vector<std::string> footstepSound;
  Vector3 targetPosition{0};
  std::vector<std::string> TargetTag{"Player"};
  bool Rush = false;
  float DetectDistance = 30;
  float MoveToDistance = 20;
  float AttackDistance = 10;
  Ref<Transform> MuzzlePoint;
  TemplateRef Projectile;
  float ShootDelay = 0.5f;
  /// Chance of an aimed shot per frame (0..1).
  float ShootRate = 1;
  float ShootForce = 0.001f;
  float ShootSpread = 10;
  TemplateRef ShootFX;
  Ref<GameObject> Target;
  std::string SoundShoot;
  Ref<AudioSource> Audio;
  float DistanceToGround = 0.1f;

  void Start() override;
  void Update() override;
  void OnHit();
  [[nodiscard]] bool GroundChecking();
  /// Shots fired since the soldier started (projectiles spawned or not).
  [[nodiscard]] int ShotsFired() const { return shotsFired_; }

 private:
  void findTarget();
  void shootTarget(const Vector3& origin, const Vector3& direction);
  void Fire(const Vector3& origin);
  void Turn();
  void SetState(int value);

  float fallvelocity = 0;
  Vector3 moveDirection{0};
  Vector3 movePosition{0};
  int state = 0;
  float timethink = 0;
  Ref<CharacterController> characterController;
  float shoottemp = 0;
  bool isGrounded = false;
  int shotsFired_ = 0;
};

}  // namespace aq
