#pragma once
// The shooter kit's bullet-impact effects: an impact by surface material (dust, sparks,
// blood, splinters, glass) shown at a hit point, facing out of the surface. One controller
// per scene, on the object tagged "Bullet_Impacts_Control".
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/ui/ui_components.h"

namespace aq {

class BulletImpacts : public Behaviour {
  AQ_COMPONENT(BulletImpacts)
  /// Effect templates by material id (the shooter samples' surface materials, 0..14);
  /// a missing or empty entry uses defaultImpact.
  std::vector<TemplateRef> impactsByMaterial;
  TemplateRef defaultImpact;
  /// Seconds an impact effect lives.
  float impactLifeTime = 2;
  /// Impacts shown since the scene started.
  int impactsShown = 0;
  int lastMaterial = -1;

  /// The controller on the object tagged "Bullet_Impacts_Control", or nullptr.
  [[nodiscard]] static BulletImpacts* Find();
  /// Shows the impact for a material at point, facing along normal; the effect is
  /// parented to the object hit so it moves with it.
  void ShowImpact(GameObject* hitObject, const Vector3& point, const Vector3& normal, int materialId);
};

/// The barrel demo's game controller, on the object tagged "GameController": counts
/// destroyed barrels and shows the count.
class BarrelGameController : public Behaviour {
  AQ_COMPONENT(BarrelGameController)
  int barrelsDestroyed = 0;
  Ref<Text> countText;
  [[nodiscard]] static BarrelGameController* Find();
  void BarrelDestroyed();
};

/// A body part of a shooter character: a hit on its collider is damage to the nearest
/// damage receiver above it (the character), with the part as the object hit.
class DamageReceiver {
 public:
  virtual ~DamageReceiver() = default;
  virtual bool ReceiveDamage(int damage, const Vector3& velocity, GameObject* part, float distance) = 0;
};

class HitZone : public Behaviour {
  AQ_COMPONENT(HitZone)
  /// Damage is multiplied by this (a head takes more than a leg).
  float damageMultiplier = 1;
  /// Passes a hit on to the character; false when no receiver is above this part.
  bool Hit(int damage, const Vector3& velocity, float distance);
};

}  // namespace aq
