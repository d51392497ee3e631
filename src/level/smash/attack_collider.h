#pragma once
#include "platform/core/behaviour.h"

namespace aq {

/// The gorilla's attack hit-box: live only during an attack window, it decides by the
/// tag of what it meets whether that falls, dies or vanishes, and pays the smash bonus.
class attackCollider : public Behaviour {
  AQ_COMPONENT(attackCollider)

  /// Flying glass, spawned by the building rules.
  TemplateRef ParticleGlass;
  /// Impact effect.
  TemplateRef ElectricDamageEffect;
  /// Hit explosion on every blow to a "Building".
  TemplateRef basicHitExp;

  void Start() override {}
  void OnCollisionEnter(const Collision& c) override;
  void OnTriggerEnter(Component* otherCollider) override;

  /// Applies the rule of the other object's tag (at most one).
  void HitObject(GameObject* other);

 private:
  void HitBuilding(GameObject& building);
  void HitSmallBuilding(GameObject& building);
  void HitLauncher(GameObject& launcher);
  void HitCar(GameObject& car);
  void SpawnGlass();
  [[nodiscard]] const TemplateRef& ImpactEffect() const;

  bool modValues = false;
  bool showList = false;
};

}  // namespace aq
