/*
 * Fires one ray per press of "Jump": Update passes the pointer position to ShootAt, which shows
 * the surface impact first and then hands the hit to a HitZone if the object has one.
 */
#include "samples/shooter/pointer_shooter.h"

#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/graphics/camera.h"
#include "platform/input/input.h"
#include "platform/packages/shooter_kit/bullet_impacts.h"
#include "platform/packages/shooter_kit/hit_zone.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_system.h"
#include "samples/shooter/globals.h"

namespace aq {

AQ_DEFINE_TYPE(PointerShooter, Behaviour)
void PointerShooter::Reflect(TypeBuilder<PointerShooter>& t) {
  t.Field("damage", &PointerShooter::damage)
      .Field("force", &PointerShooter::force)
      .Field("shotsFired", &PointerShooter::shotsFired)
      .Method("ShootAt", &PointerShooter::ShootAt);
}

void PointerShooter::Update() {
  if (Input::GetButtonDown("Jump")) ShootAt(Input::mousePosition());
}

// Flips y before casting, so on a screen 720 pixels high y 100 becomes 620. A shot counts even
// when it meets nothing, but not when there is no main camera.
bool PointerShooter::ShootAt(Vector2 screenPoint) {
  Camera* cam = Camera::main();
  if (!cam) return false;
  ++shotsFired;
  // The camera's rays take pixels from the bottom left.
  Ray ray = cam->ScreenPointToRay({screenPoint.x, Screen::size().y - screenPoint.y});
  RaycastHit hit;
  if (!Physics::Raycast(ray.origin, ray.direction, hit, 500) || !hit.collider) return false;
  GameObject* other = hit.collider->gameObject();
  if (BulletImpacts* impacts = BulletImpacts::Find())
    impacts->ShowImpact(other, hit.point, hit.normal, static_cast<int>(Globals::GetMaterialID(hit.collider->material)));
  auto* zone = other->GetComponent<HitZone>();
  // Normalizing first makes force the impulse's full size. The result is the zone's own answer
  // from Hit, or false without a zone.
  return zone && zone->Hit(damage, Math::Normalized(ray.direction) * force, hit.distance);
}

}  // namespace aq
