#include "level/inhabitants/enemy.h"

#include "level/ground_check.h"
#include "platform/anim/animation.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_system.h"

namespace aq {

AQ_DEFINE_TYPE(Enemy, Behaviour)
void Enemy::Reflect(TypeBuilder<Enemy>& t) {
  t.Field("GravityMult", &Enemy::GravityMult)
      .Field("Slip", &Enemy::Slip)
      .Field("fallvelocity", &Enemy::fallvelocity)
      .Field("moveDirection", &Enemy::moveDirection)
      .Field("AnimationObject", &Enemy::AnimationObject)
      .Field("Speed", &Enemy::Speed)
      .Field("PatolDistance", &Enemy::PatolDistance)
      .Field("AiDelayMax", &Enemy::AiDelayMax)
      .Field("AiDelayMin", &Enemy::AiDelayMin)
      .Field("footstepSound", &Enemy::footstepSound)
      .Field("targetPosition", &Enemy::targetPosition)
      .Field("RunPose", &Enemy::RunPose)
      .Field("IdlePose", &Enemy::IdlePose)
      .Field("state", &Enemy::state)
      .Field("timethink", &Enemy::timethink)
      .Field("characterController", &Enemy::characterController)
      .Field("DistanceToGround", &Enemy::DistanceToGround)
      .Field("isGrounded", &Enemy::isGrounded)
      .Method("GroundChecking", &Enemy::GroundChecking);
}

namespace {
constexpr float kGravity = 90.0f;
constexpr float kTurnRate = 5.0f;
constexpr float kCrossFade = 0.3f;
constexpr float kMinDistance = 1e-5f;
}  // namespace

void Enemy::Start() {
  if (!AnimationObject) AnimationObject = GetComponent<Animation>();
  characterController = GetComponent<CharacterController>();
  if (Animation* anim = AnimationObject.Get()) anim->PlayQueued(IdlePose);
}

Vector3 Enemy::DirectionToTarget() const {
  Vector3 offset = targetPosition - transform()->position();
  float length = Math::Magnitude(offset);
  return length > kMinDistance ? offset / length : Vector3{0};
}

bool Enemy::GroundChecking() { return OnGround(*gameObject(), characterController.Get(), DistanceToGround); }

void Enemy::Update() {
  float dt = Time::deltaTime();
  if (timethink <= 0) {
    targetPosition.x = Random::Range(-PatolDistance, PatolDistance);
    targetPosition.z = Random::Range(-PatolDistance, PatolDistance);
    targetPosition.y = 0;
    timethink = Random::Range(AiDelayMin, AiDelayMax);
    state = Random::Range(0, 2);
  } else {
    timethink -= dt;
  }

  isGrounded = GroundChecking();
  targetPosition.y = transform()->position().y;

  // A zero direction gives the current rotation back, so no NaN reaches the transform.
  Vector3 desired = DirectionToTarget();
  if (desired != Vector3{0})
    transform()->SetRotation(Math::Lerp(transform()->rotation(), Math::LookRotation(desired), Math::Clamp01(kTurnRate * dt)));

  Animation* anim = AnimationObject.Get();
  if (state == 1) {
    if (anim) anim->CrossFade(IdlePose, kCrossFade);
    moveDirection = Vector3{0};
  } else {
    if (anim) anim->CrossFade(RunPose, kCrossFade);
    Vector3 direction = DirectionToTarget();
    float f = Math::Clamp01(Slip * dt);
    moveDirection.x += (direction.x - moveDirection.x) * f;
    moveDirection.z += (direction.z - moveDirection.z) * f;
  }

  moveDirection.y = fallvelocity;
  if (CharacterController* cc = characterController.Get())
    cc->Move({moveDirection.x * Speed * dt, fallvelocity * Speed * dt, moveDirection.z * Speed * dt});

  if (!isGrounded) fallvelocity -= kGravity * GravityMult * dt;
}

}  // namespace aq
