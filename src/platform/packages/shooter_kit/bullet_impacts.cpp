#include "platform/packages/shooter_kit/bullet_impacts.h"

#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/scene/scene_system.h"
#include "platform/ui/ui_components.h"

namespace aq {

AQ_DEFINE_TYPE(BulletImpacts, Behaviour)
void BulletImpacts::Reflect(TypeBuilder<BulletImpacts>& t) {
  t.Field("impactsByMaterial", &BulletImpacts::impactsByMaterial)
      .Field("defaultImpact", &BulletImpacts::defaultImpact)
      .Field("impactLifeTime", &BulletImpacts::impactLifeTime)
      .Field("impactsShown", &BulletImpacts::impactsShown)
      .Field("lastMaterial", &BulletImpacts::lastMaterial);
}

BulletImpacts* BulletImpacts::Find() {
  World* w = World::CurrentOrNull();
  GameObject* go = w ? w->FindWithTag("Bullet_Impacts_Control") : nullptr;
  return go ? go->GetComponent<BulletImpacts>() : nullptr;
}

void BulletImpacts::ShowImpact(GameObject* hitObject, const Vector3& point, const Vector3& normal, int materialId) {
  const TemplateRef* fx = &defaultImpact;
  if (materialId >= 0 && materialId < static_cast<int>(impactsByMaterial.size()) &&
      !impactsByMaterial[static_cast<std::size_t>(materialId)].IsEmpty())
    fx = &impactsByMaterial[static_cast<std::size_t>(materialId)];
  ++impactsShown;
  lastMaterial = materialId;
  if (fx->IsEmpty()) return;
  GameObject* copy = Instantiate(*fx, point + normal * 0.02f, Math::Identity());
  if (!copy) return;
  copy->transform()->SetForward(normal);
  if (hitObject) copy->transform()->SetParent(hitObject->transform(), true);
  Destroy(copy, impactLifeTime);
}

AQ_DEFINE_TYPE(BarrelGameController, Behaviour)
void BarrelGameController::Reflect(TypeBuilder<BarrelGameController>& t) {
  t.Field("barrelsDestroyed", &BarrelGameController::barrelsDestroyed)
      .Field("countText", &BarrelGameController::countText)
      .Method("BarrelDestroyed", &BarrelGameController::BarrelDestroyed);
}

BarrelGameController* BarrelGameController::Find() {
  World* w = World::CurrentOrNull();
  GameObject* go = w ? w->FindWithTag("GameController") : nullptr;
  return go ? go->GetComponent<BarrelGameController>() : nullptr;
}

void BarrelGameController::BarrelDestroyed() {
  barrelsDestroyed = Math::SaturatingAdd(barrelsDestroyed, 1);
  if (Text* label = countText.Get()) label->text = "Barrels " + std::to_string(barrelsDestroyed);
}

AQ_DEFINE_TYPE(HitZone, Behaviour)
void HitZone::Reflect(TypeBuilder<HitZone>& t) { t.Field("damageMultiplier", &HitZone::damageMultiplier); }

bool HitZone::Hit(int damage, const Vector3& velocity, float distance) {
  for (Transform* t = transform(); t; t = t->parent())
    for (const auto& c : t->gameObject()->components())
      if (auto* receiver = dynamic_cast<DamageReceiver*>(c.get())) {
        int scaled = static_cast<int>(std::lround(static_cast<float>(damage) * damageMultiplier));
        receiver->ReceiveDamage(scaled, velocity, gameObject(), distance);
        return true;
      }
  return false;
}

}  // namespace aq
