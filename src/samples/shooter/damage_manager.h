#pragma once
// Health of a shooter-sample character: takes damage, dies into a ragdoll copy posed like
// the character, and reports its score.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/single_instance.h"
#include "platform/core/transform.h"
#include "platform/packages/shooter_kit/hit_zone.h"

namespace aq {

class DamageManager : public Behaviour, public DamageReceiver {
  AQ_COMPONENT(DamageManager)
  /// The cached one; when empty, the first live one found (then cached), or nullptr.
  [[nodiscard]] static DamageManager* Instance();
  static void SetInstance(DamageManager* value);

  std::vector<TemplateRef> deadbody;
  float DeadBodyLifeTime = 5;
  int hp = 100;
  int GiveScore = 10;
  bool IsPlayer = false;

  void Update() override;
  /// Takes damage from a hit; true when the character is (now or already) dead.
  virtual bool ApplyDamage(int damage, const Vector3& velosity, GameObject* hit, float distance);
  virtual bool ApplyDamage(int damage, const Vector3& velosity, GameObject* hit, float distance, int suffix);
  void Dead(int suffix);
  virtual void AfterDead(int suffix);
  /// A hit zone's hit on a body part.
  bool ReceiveDamage(int damage, const Vector3& velocity, GameObject* part, float distance) override {
    return ApplyDamage(damage, velocity, part, distance);
  }
  /// Poses dst (a ragdoll copy) like src, child by child of the same name.
  void CopyTransformsRecurse(Transform* src, Transform* dst);

 private:
  static SingleInstance<DamageManager> _instance;
  float distancedamage = 0;
  int deadsuffix = 0;
  Vector3 hitvelocity{0};
  Ref<GameObject> hitobject;
  bool dead_ = false;
};

}  // namespace aq
