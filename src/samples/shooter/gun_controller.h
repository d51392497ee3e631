#pragma once
// The gun range's mounted gun: turns under the movement axes with eased speed, fires
// along a segment with muzzle flashes, a muzzle light and an aiming line, and shows a
// material-dependent impact where it hits.
#include <string>
#include <vector>

#include "platform/anim/light.h"
#include "platform/anim/line_renderer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/transform.h"
#include "platform/graphics/camera.h"
#include "platform/ui/ui_components.h"

namespace aq {

class BulletImpacts;

class controller : public Behaviour {
  AQ_COMPONENT(controller)
  float rotationSpeed = 0;
  Ref<Camera> mainCamera;
  Ref<Transform> cameraAnchor;
  Ref<Transform> muzzleflashLocation;
  /// Shots per minute, kept to 100..900.
  int fireRate = 800;
  Ref<Light> muzzleLight;
  Ref<Text> muzzleFlashTypeLabel;
  std::vector<TemplateRef> muzzleFlashes;
  int currentMuzzleFlashType = 0;

  void Start() override;
  void Update() override;
  void Fire();
  /// Shots fired since the start.
  [[nodiscard]] int ShotsFired() const { return shots_; }
  /// The flash type's name: "MuzzleFlash Generic", "MuzzleFlash Star" or "MuzzleFlash Vee".
  [[nodiscard]] static std::string FlashTypeName(int type);

 private:
  Ref<LineRenderer> laserAim;
  Vector3 vecPointAt{0};
  float lastFireTime = -1;
  float enableMuzzleLightUntil = -1;
  Ref<BulletImpacts> bulletImpactCTRL;
  float currentRotationSpeed = 0;
  float muzzleflashChangeTimeThrottle = 0;
  int shots_ = 0;
};

}  // namespace aq
