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

}  // namespace aq
