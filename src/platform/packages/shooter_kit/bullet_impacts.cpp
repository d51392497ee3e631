/*
 * Picks an effect template for the surface that was hit and spawns a short-lived copy there.
 * ShowImpact does the whole job in one call, from choosing the template to scheduling the copy's
 * removal.
 */
#include "platform/packages/shooter_kit/bullet_impacts.h"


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
  // With three entries, id 5 or -1 falls back to defaultImpact, as does an id whose entry is
  // empty.
  if (materialId >= 0 && materialId < static_cast<int>(impactsByMaterial.size()) &&
      !impactsByMaterial[static_cast<std::size_t>(materialId)].IsEmpty())
    fx = &impactsByMaterial[static_cast<std::size_t>(materialId)];
  // Recorded before the empty test, so a hit without any effect still updates both; lastMaterial
  // keeps the id as passed, even one outside the list.
  ++impactsShown;
  lastMaterial = materialId;
  if (fx->IsEmpty()) return;
  // Lifted 0.02 units off the surface, given a normal of length 1.
  GameObject* copy = Instantiate(*fx, point + normal * 0.02f, Math::Identity());
  if (!copy) return;
  copy->transform()->SetForward(normal);
  if (hitObject) copy->transform()->SetParent(hitObject->transform(), true);
  Destroy(copy, impactLifeTime);
}

}  // namespace aq
