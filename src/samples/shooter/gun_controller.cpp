/*
 * Runs the gun from Update in a fixed order: flash type, turning, camera, firing, then the muzzle
 * light and aiming line. Fire enforces its own shot interval, so Update can call it on every frame
 * the button is held. The two share lastFireTime and enableMuzzleLightUntil, both compared with
 * the game time. Hits are shown through BulletImpacts, and barrels also take damage.
 */
#include "samples/shooter/gun_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/packages/shooter_kit/bullet_impacts.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_system.h"
#include "platform/scene/scene_system.h"
#include "samples/shooter/explode.h"
#include "samples/shooter/globals.h"

namespace aq {

AQ_DEFINE_TYPE(controller, Behaviour)
void controller::Reflect(TypeBuilder<controller>& t) {
  t.Field("rotationSpeed", &controller::rotationSpeed)
      .Field("mainCamera", &controller::mainCamera)
      .Field("cameraAnchor", &controller::cameraAnchor)
      .Field("muzzleflashLocation", &controller::muzzleflashLocation)
      .Field("fireRate", &controller::fireRate)
      .Field("muzzleLight", &controller::muzzleLight)
      .Field("muzzleFlashTypeLabel", &controller::muzzleFlashTypeLabel)
      .Field("muzzleFlashes", &controller::muzzleFlashes)
      .Field("currentMuzzleFlashType", &controller::currentMuzzleFlashType)
      .Field("laserAim", &controller::laserAim)
      .Field("vecPointAt", &controller::vecPointAt)
      .Field("lastFireTime", &controller::lastFireTime)
      .Field("enableMuzzleLightUntil", &controller::enableMuzzleLightUntil)
      .Field("bulletImpactCTRL", &controller::bulletImpactCTRL)
      .Field("currentRotationSpeed", &controller::currentRotationSpeed)
      .Field("muzzleflashChangeTimeThrottle", &controller::muzzleflashChangeTimeThrottle)
      .Method("Fire", &controller::Fire);
}

std::string controller::FlashTypeName(int type) {
  switch (type) {
    case 1: return "MuzzleFlash Star";
    case 2: return "MuzzleFlash Vee";
    default: return "MuzzleFlash Generic";
  }
}

void controller::Start() {
  // Kept to its range before any shot interval is worked out from it.
  fireRate = std::clamp(fireRate, 100, 900);
  // One second before zero exceeds the longest shot interval, 0.6 s at rate 100, so the first shot
  // is never held back.
  lastFireTime = -1;
  enableMuzzleLightUntil = -1;
  // The gun's view direction is its negative up axis; Update uses the same formula, so the camera
  // starts out aimed without a swing.
  vecPointAt = transform()->position() - transform()->up() * 100.0f;
  bulletImpactCTRL = BulletImpacts::Find();
  laserAim = GetComponent<LineRenderer>();
  currentRotationSpeed = rotationSpeed;
  muzzleflashChangeTimeThrottle = static_cast<float>(Time::time());
  if (Text* label = muzzleFlashTypeLabel.Get()) label->text = FlashTypeName(currentMuzzleFlashType);
}

void controller::Update() {
  const float now = static_cast<float>(Time::time());
  const float dt = Time::deltaTime();
  // Holding M steps to the next type every quarter second at most, and the remainder wraps 2 back
  // to 0.
  if (Input::GetKey(KeyCode::M) && now >= muzzleflashChangeTimeThrottle) {
    currentMuzzleFlashType = (currentMuzzleFlashType + 1) % 3;
    muzzleflashChangeTimeThrottle = now + 0.25f;
    if (Text* label = muzzleFlashTypeLabel.Get()) label->text = FlashTypeName(currentMuzzleFlashType);
  }

  const float v = Input::GetAxis("Vertical");
  const float h = Input::GetAxis("Horizontal");
  const float s0 = currentRotationSpeed;
  const bool turning = std::fabs(v * s0) > 0.1f || std::fabs(h * s0) > 0.1f;
  const float wanted = turning ? rotationSpeed : 0.0f;
  // The speed eases up at 1.5 per second and down at 2.5, so the gun stops more briskly than it
  // starts. Clamp01 keeps a long frame from overshooting.
  const float rate = turning ? 1.5f : 2.5f;
  currentRotationSpeed = s0 + (wanted - s0) * Math::Clamp01(dt * rate);
  const float s1 = currentRotationSpeed;
  Log(std::to_string(s1));

  // The step grows with the product of the old and new speeds: at 30 for both, full axis and a
  // 0.02 s frame, it is 30 * 30 * 0.02 * 0.03 = 0.54.
  transform()->RotateAround(transform()->position(), Vec3::up, h * s0 * s1 * dt * 0.03f);
  // The right axis is read after the turn about up, so the tilt follows the gun's new heading.
  transform()->RotateAround(transform()->position(), transform()->right(), -(v * s0 * s1 * dt * 0.03f));

  Vector3 goal = transform()->position() - transform()->up() * 100.0f;
  // The look point trails the gun's direction, which makes the camera lag slightly behind a turn.
  vecPointAt += (goal - vecPointAt) * Math::Clamp01(dt * 4);
  if (Camera* cam = mainCamera.Get()) {
    cam->transform()->LookAt(vecPointAt);
    if (Transform* anchor = cameraAnchor.Get()) {
      Vector3 p = cam->transform()->position();
      cam->transform()->SetPosition(p + (anchor->position() - p) * Math::Clamp01(dt * 4));
    }
  }

  if (Input::GetButton("Fire1")) Fire();

  // Clamped again because the public field can change after Start.
  fireRate = std::clamp(fireRate, 100, 900);
  // Comes after Fire so that the light goes on in the frame of the shot; it stays on until 0.02 s
  // have passed.
  if (Light* light = muzzleLight.Get()) light->SetEnabled(enableMuzzleLightUntil >= now);

  if (LineRenderer* line = laserAim.Get()) {
    Transform* muzzle = muzzleflashLocation ? muzzleflashLocation.Get() : transform();
    line->SetPositionCount(2);
    line->SetPosition(0, muzzle->position());
    line->SetPosition(1, muzzle->position() + muzzle->forward() * 200.0f);
  }
}

void controller::Fire() {
  const float now = static_cast<float>(Time::time());
  const int rate = std::clamp(fireRate, 100, 900);
  // Shots per minute become a minimum gap in seconds: 800 gives 1 / (800 / 60) = 0.075. Calls that
  // come sooner do nothing and are not counted.
  if (now - lastFireTime < 1.0f / (static_cast<float>(rate) / 60.0f)) return;
  lastFireTime = now;
  enableMuzzleLightUntil = now + 0.02f;
  ++shots_;
  Transform* muzzle = muzzleflashLocation ? muzzleflashLocation.Get() : transform();
  // The list may hold fewer templates than there are types, in which case the shot goes on without
  // a flash.
  if (currentMuzzleFlashType >= 0 && currentMuzzleFlashType < static_cast<int>(muzzleFlashes.size()))
    Instantiate(muzzleFlashes[static_cast<std::size_t>(currentMuzzleFlashType)], muzzle->position(), muzzle->rotation());
  if (AudioSource* audio = GetComponent<AudioSource>()) audio->Play();

  RaycastHit hit;
  Vector3 from = muzzle->position();
  // The flash, sound and shot count have already happened, so a miss only skips the impact and the
  // damage.
  if (!Physics::Linecast(from, from + muzzle->forward() * 1000.0f, hit) || !hit.collider) return;
  GameObject* other = hit.collider->gameObject();
  if (BulletImpacts* impacts = bulletImpactCTRL.Get())
    impacts->ShowImpact(other, hit.point, hit.normal, static_cast<int>(Globals::GetMaterialID(hit.collider->material)));
  if (explode* barrel = other->GetComponent<explode>()) barrel->TakeDamage(10);
}

}  // namespace aq
