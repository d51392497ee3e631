/*
 * Runs an enemy that wanders without a target and turns and shoots when it has one. Each Update
 * checks the ground, turns toward targetPosition and then takes one of two branches, depending on
 * whether Target is set. The branches hand over through Target: findTarget fills it, and distance
 * clears it. Shots go through Fire, which aims and keeps the timing, and then shootTarget, which
 * creates the projectile.
 */
#include "level/enemies/enemy_advanced.h"

#include "level/flow/in_game_ui_manager.h"
#include "level/ground_check.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/physics_system.h"
#include "platform/scene/scene_system.h"

namespace aq {

AQ_DEFINE_TYPE(EnemyAdvanced, Behaviour)
void EnemyAdvanced::Reflect(TypeBuilder<EnemyAdvanced>& t) {
  t.Field("GravityMult", &EnemyAdvanced::GravityMult)
      .Field("Slip", &EnemyAdvanced::Slip)
      .Field("fallvelocity", &EnemyAdvanced::fallvelocity)
      .Field("moveDirection", &EnemyAdvanced::moveDirection)
      .Field("movePosition", &EnemyAdvanced::movePosition)
      .Field("animator", &EnemyAdvanced::animator)
      .Field("Speed", &EnemyAdvanced::Speed)
      .Field("PatolDistance", &EnemyAdvanced::PatolDistance)
      .Field("AiDelayMax", &EnemyAdvanced::AiDelayMax)
      .Field("AiDelayMin", &EnemyAdvanced::AiDelayMin)
      .Field("footstepSound", &EnemyAdvanced::footstepSound)
      .Field("targetPosition", &EnemyAdvanced::targetPosition)
      .Field("TargetTag", &EnemyAdvanced::TargetTag)
      .Field("Rush", &EnemyAdvanced::Rush)
      .Field("DetectDistance", &EnemyAdvanced::DetectDistance)
      .Field("MoveToDistance", &EnemyAdvanced::MoveToDistance)
      .Field("AttackDistance", &EnemyAdvanced::AttackDistance)
      .Field("MuzzlePoint", &EnemyAdvanced::MuzzlePoint)
      .Field("Projectile", &EnemyAdvanced::Projectile)
      .Field("ShootDelay", &EnemyAdvanced::ShootDelay)
      .Field("ShootRate", &EnemyAdvanced::ShootRate)
      .Field("ShootForce", &EnemyAdvanced::ShootForce)
      .Field("ShootSpread", &EnemyAdvanced::ShootSpread)
      .Field("ShootFX", &EnemyAdvanced::ShootFX)
      .Field("state", &EnemyAdvanced::state)
      .Field("timethink", &EnemyAdvanced::timethink)
      .Field("characterController", &EnemyAdvanced::characterController)
      .Field("shoottemp", &EnemyAdvanced::shoottemp)
      .Field("Target", &EnemyAdvanced::Target)
      .Field("SoundShoot", &EnemyAdvanced::SoundShoot)
      .Field("Audio", &EnemyAdvanced::Audio)
      .Field("DistanceToGround", &EnemyAdvanced::DistanceToGround)
      .Field("isGrounded", &EnemyAdvanced::isGrounded)
      .Method("OnHit", &EnemyAdvanced::OnHit)
      .Method("GroundChecking", &EnemyAdvanced::GroundChecking)
      .Method("findTarget", &EnemyAdvanced::findTarget);
}

namespace {
// Unit vector, or zero when the length is 1e-5 or less.
Vector3 Direction(const Vector3& v) { return Math::Magnitude(v) <= 1e-5f ? Vector3(0) : Math::Normalized(v); }
}  // namespace

void EnemyAdvanced::Start() {
  Audio = GetComponent<AudioSource>();
  characterController = GetComponent<CharacterController>();
  // An animator assigned beforehand is kept, while the audio source and controller are always
  // looked up on this object.
  if (!animator) animator = GetComponent<Animator>();
}

void EnemyAdvanced::OnHit() {
  if (Animator* a = animator.Get()) a->SetTrigger("Hit");
}

bool EnemyAdvanced::GroundChecking() { return OnGround(*gameObject(), characterController.Get(), DistanceToGround); }

// Sets the animator's "State" integer, which is separate from the state field: 1 while there is a
// target, 0 while wandering.
void EnemyAdvanced::SetState(int value) {
  if (Animator* a = animator.Get()) a->SetInteger("State", value);
}

void EnemyAdvanced::Turn() {
  Vector3 look = targetPosition;
  // Using the enemy's own height keeps the turn level, so it does not tip toward a higher or lower
  // point.
  look.y = transform()->position().y;
  Vector3 dir = Direction(look - transform()->position());
  // A zero direction keeps the current rotation.
  if (dir == Vector3(0)) return;
  Quaternion want = Math::LookRotation(dir, Vec3::up);
  // A 0.02 s frame covers a tenth of the remaining turn; the cap stops long frames from
  // overshooting.
  transform()->SetRotation(Math::Lerp(transform()->rotation(), want, Math::Clamp01(5 * Time::deltaTime())));
}

void EnemyAdvanced::Update() {
  isGrounded = GroundChecking();
  // Fall speed and walking direction are kept as before but never applied.
  fallvelocity = isGrounded ? 0 : fallvelocity + 9.81f * GravityMult * Time::deltaTime();
  Turn();
  GameObject* target = Target.Get();
  if (target) {
    SetState(1);
    Vector3 origin = MuzzlePoint ? MuzzlePoint->position() : transform()->position() + Vec3::up;
    Vector3 targetPos = target->transform()->position();
    float d = Math::Distance(targetPos, transform()->position());
    if (d <= AttackDistance) {
      targetPosition = targetPos;
      // Without a MuzzlePoint the ray starts one unit above the enemy, so taking one unit off the
      // aim makes the line pass through the target's position.
      Vector3 dir = Direction(targetPos - Vec3::up - transform()->position());
      RaycastHit hit;
      // The first collider on the line must carry the Player tag, whatever tag the target was
      // found by, so an obstacle in between holds the shot back.
      if (Physics::Raycast(origin, dir, hit, 10000) && hit.collider && hit.collider->gameObject()->CompareTag("Player")) {
        int r = Random::Range(0, 99);
        // In this branch a shot needs both the delay to have passed and a lucky roll: with
        // ShootRate 0.5, rolls of 0 to 49 succeed. The roll is repeated each frame, so a failed
        // one only postpones the shot.
        if (static_cast<float>(r) < ShootRate * 100 && Time::time() > shoottemp + ShootDelay) Fire(origin);
      }
    } else {
      Fire(origin);
      // Beyond MoveToDistance the old targetPosition stays, so the enemy keeps facing that point
      // unless Rush is set.
      if (d <= MoveToDistance || Rush) targetPosition = targetPos;
    }
    // The branch above has already run for this frame; wandering and searching resume in the next
    // Update. Rush never lets go of a target by distance.
    if (d > DetectDistance && !Rush) Target = nullptr;
  } else {
    // The countdown runs only while there is no target, and a new point and pause are drawn once
    // it reaches zero.
    if (timethink <= 0) {
      float x = Random::Range(-PatolDistance, PatolDistance);
      float z = Random::Range(-PatolDistance, PatolDistance);
      targetPosition = {x, 0, z};
      timethink = Random::Range(AiDelayMin, AiDelayMax);
      state = Random::Range(0, 2);
    } else {
      timethink -= Time::deltaTime();
    }
    SetState(0);
    // A target found here takes effect in the next Update, as this one has already chosen its
    // branch.
    findTarget();
  }
  movePosition = targetPosition;
  moveDirection = Math::Lerp(moveDirection, state == 1 ? Direction(movePosition - transform()->position()) : Vector3(0),
                             Math::Clamp01(Slip * Time::deltaTime()));
}

void EnemyAdvanced::Fire(const Vector3& origin) {
  GameObject* target = Target.Get();
  if (!target) return;
  if (Animator* a = animator.Get()) a->SetTrigger("Shoot");
  float sx = Random::Range(-ShootSpread, ShootSpread);
  float sy = Random::Range(-ShootSpread, ShootSpread);
  float sz = Random::Range(-ShootSpread, ShootSpread);
  // The spread is divided by 100, so a ShootSpread of 50 shifts the aim by at most half a unit on
  // each axis. The one unit taken off matches the ray in Update.
  Vector3 aim = Direction(target->transform()->position() + Vector3(sx, sy, sz) / 100.0f - Vec3::up -
                          transform()->position());
  shootTarget(origin, aim);
  // Starts the ShootDelay wait that Update checks.
  shoottemp = static_cast<float>(Time::time());
  // Reached even when shootTarget returns early, so this counts calls that had a target, not
  // projectiles created.
  ++shotsFired_;
}

void EnemyAdvanced::shootTarget(const Vector3& origin, const Vector3& direction) {
  if (Projectile.IsEmpty()) return;
  InGameUIManager* level = InGameUIManager::Instance();
  // Once the level is won no more projectiles appear; with no level manager present, shooting goes
  // on.
  if (level && level->isWin) return;
  GameObject* copy = Instantiate(Projectile, origin, transform()->rotation());
  if (!copy) return;
  // A zero direction cannot be faced, so the copy then keeps the enemy's rotation.
  if (direction != Vector3(0)) copy->transform()->SetForward(direction);
  // ShootForce only adds lift: 1000 raises the vertical part by 0.08, while the forward push comes
  // from the unit direction itself.
  if (Rigidbody* body = copy->GetComponent<Rigidbody>())
    body->AddForce({direction.x, direction.y + ShootForce * 0.00008f, direction.z}, ForceMode::Impulse);
  // Projectiles that hit nothing are removed after 3 s, so they do not pile up.
  Destroy(copy, 3);
  if (AudioSource* audio = Audio.Get(); audio && !SoundShoot.empty()) audio->PlayOneShot(SoundShoot);
  if (!ShootFX.IsEmpty()) {
    if (GameObject* fx = Instantiate(ShootFX, origin, Math::Identity())) {
      if (direction != Vector3(0)) fx->transform()->SetForward(direction);
      Destroy(fx, 2);
    }
  }
}

// Each match replaces the one before, so a match for a later tag in TargetTag wins over an earlier
// one and distance does not rank them. Rush accepts candidates at any distance. With no match
// Target keeps its value.
void EnemyAdvanced::findTarget() {
  World* world = World::CurrentOrNull();
  if (!world) return;
  for (const std::string& tag : TargetTag)
    for (GameObject* candidate : world->FindGameObjectsWithTag(tag))
      if (Math::Distance(candidate->transform()->position(), transform()->position()) < DetectDistance || Rush)
        Target = candidate;
}

}  // namespace aq
