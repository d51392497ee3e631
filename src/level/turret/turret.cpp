/*
 * Finds a target on a slow timer and acts on it each frame. UpdateTarget stores the nearest tagged
 * object within range in target, and Update reads it to turn and then either burn or shoot.
 * Between two scans the target is not checked against the range again. Both modes share the target
 * and the turning; fireCountdown and MayFire matter only to bullets.
 */
#include "level/turret/turret.h"

#include <limits>

#include "level/gorilla/player_manager.h"
#include "level/turret/bullet.h"
#include "platform/audio/sound_player.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/scene/scene_system.h"
#include "samples/tower_defence/enemy_turret.h"

namespace aq {

AQ_DEFINE_TYPE(Turret, Behaviour)
void Turret::Reflect(TypeBuilder<Turret>& t) {
  // Start passes "UpdateTarget" as a string, so that spelling and the one registered here have to
  // agree.
  t.Field("target", &Turret::target)
      .Field("targetEnemy", &Turret::targetEnemy)
      .Field("range", &Turret::range)
      .Field("bulletPrefab", &Turret::bulletPrefab)
      .Field("fireRate", &Turret::fireRate)
      .Field("fireCountdown", &Turret::fireCountdown)
      .Field("useLaser", &Turret::useLaser)
      .Field("damageOverTime", &Turret::damageOverTime)
      .Field("slowAmount", &Turret::slowAmount)
      .Field("lineRenderer", &Turret::lineRenderer)
      .Field("impactEffect", &Turret::impactEffect)
      .Field("impactLight", &Turret::impactLight)
      .Field("enemyTag", &Turret::enemyTag)
      .Field("partToRotate", &Turret::partToRotate)
      .Field("turnSpeed", &Turret::turnSpeed)
      .Field("firePoint", &Turret::firePoint)
      .Method("UpdateTarget", &Turret::UpdateTarget)
      .Method("LockOnTarget", &Turret::LockOnTarget)
      .Method("Laser", &Turret::Laser)
      .Method("Shoot", &Turret::Shoot);
}

void Turret::Start() {
  // The first repeat comes after half a second, so this scan gives the turret a target at once.
  UpdateTarget();
  InvokeRepeating("UpdateTarget", 0.5f, 0.5f);
}

void Turret::UpdateTarget() {
  World* world = World::CurrentOrNull();
  if (!world) return;
  float shortest = std::numeric_limits<float>::infinity();
  GameObject* nearest = nullptr;
  const Vector3 here = transform()->position();
  for (GameObject* candidate : world->FindGameObjectsWithTag(enemyTag)) {
    float d = Math::Distance(here, candidate->transform()->position());
    // The strict comparison keeps the first object found when two are equally near.
    if (d < shortest) {
      shortest = d;
      nearest = candidate;
    }
  }
  // The range is tested once, on the winner, and includes its edge: with range 15 an object at
  // exactly 15 is a target.
  if (nearest && shortest <= range) {
    target = nearest->transform();
    targetEnemy = nearest->GetComponent<EnemyTurret>();
  } else {
    // targetEnemy keeps its old value here; Laser reads it only once it has a target, and a scan
    // sets both together.
    target = nullptr;
  }
}

void Turret::Update() {
  // Returning here also halts the countdown, so a wait that was left over resumes with the next
  // target.
  if (!target) {
    if (useLaser) LaserOff();
    return;
  }
  LockOnTarget();
  if (useLaser) {
    Laser();
    return;
  }
  if (fireCountdown <= 0 && MayFire()) {
    Shoot();
    // A fireRate of 2 gives a wait of 0.5 s. A rate of 0 or less gives an endless wait in place of
    // a division by zero.
    fireCountdown = fireRate > 0 ? 1.0f / fireRate : std::numeric_limits<float>::infinity();
  }
  fireCountdown -= Time::deltaTime();
}

bool Turret::MayFire() const {
  PlayerManager* gorilla = PlayerManager::Instance();
  return !gorilla || gorilla->gorillaPower > 0;
}

void Turret::LockOnTarget() {
  Transform* part = partToRotate.Get();
  Transform* t = target.Get();
  if (!part || !t) return;
  Vector3 dir = t->position() - transform()->position();
  // A target on the turret's own position keeps the current heading.
  if (Math::Magnitude(dir) < 1e-5f) return;
  Quaternion look = Math::LookRotation(dir);
  // Covers a share of the remaining turn: turnSpeed 10 and a 0.02 s frame give 0.2. The clamp
  // stops a long frame from turning past the target.
  Quaternion blended = Math::Lerp(part->rotation(), look, Math::Clamp01(Time::deltaTime() * turnSpeed));
  Vector3 euler = Math::EulerAngles(blended);
  // Only the heading is kept, so the part stays level when the target is higher or lower.
  part->SetRotation(Math::Euler({0, euler.y, 0}));
}

void Turret::Laser() {
  Transform* t = target.Get();
  if (!t) return;
  if (EnemyTurret* enemy = targetEnemy.Get()) {
    enemy->TakeDamage(static_cast<float>(damageOverTime) * Time::deltaTime());
    enemy->Slow(slowAmount);
  }
  LineRenderer* line = lineRenderer.Get();
  // The line's enabled flag records whether the beam is on, so the effect and light start on the
  // change and not again each frame.
  if (line && !line->enabled()) {
    line->SetEnabled(true);
    if (ParticleSystem* fx = impactEffect.Get()) fx->Play();
    if (Light* light = impactLight.Get()) light->SetEnabled(true);
  }
  Vector3 muzzle = firePoint ? firePoint->position() : transform()->position();
  if (line) {
    line->SetPositionCount(2);
    line->SetPosition(0, muzzle);
    line->SetPosition(1, t->position());
  }
  if (ParticleSystem* fx = impactEffect.Get()) {
    // A unit step from the target toward the muzzle puts the effect on the near side of the
    // target, facing the turret.
    Vector3 back = Math::Normalized(muzzle - t->position());
    fx->transform()->SetPosition(t->position() + back);
    if (Math::Magnitude(back) > 0) fx->transform()->SetRotation(Math::LookRotation(back));
  }
}

void Turret::LaserOff() {
  LineRenderer* line = lineRenderer.Get();
  // Leaves early when the beam is already off, as Update calls this every frame without a target.
  if (!line || !line->enabled()) return;
  line->SetEnabled(false);
  if (ParticleSystem* fx = impactEffect.Get()) fx->Stop();
  if (Light* light = impactLight.Get()) light->SetEnabled(false);
}

void Turret::Shoot() {
  if (SoundPlayer* player = SoundPlayer::Instance()) player->PlaySound("BulletEffect");
  Transform* muzzle = firePoint ? firePoint.Get() : transform();
  GameObject* copy = Instantiate(bulletPrefab, muzzle->position(), muzzle->rotation());
  if (!copy) return;
  if (Bullet* bullet = copy->GetComponent<Bullet>()) bullet->Seek(target.Get());
}

}  // namespace aq
