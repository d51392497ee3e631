/*
 * Records hits as they arrive and handles death later: ApplyDamage lowers hp and stores the hit's
 * velocity, part, distance and suffix, and Update calls Dead once hp is gone. Dead spawns a random
 * body, poses it through CopyTransformsRecurse and hides the character. The stored values are then
 * used for the impulse, the camera and the score.
 */
#include "samples/shooter/damage_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/packages/shooter_kit/action_camera.h"
#include "platform/packages/shooter_kit/score_manager.h"
#include "platform/physics/colliders.h"
#include "platform/scene/scene_system.h"

namespace aq {

SingleInstance<DamageManager> DamageManager::_instance;

AQ_DEFINE_TYPE(DamageManager, Behaviour)
void DamageManager::Reflect(TypeBuilder<DamageManager>& t) {
  t.Field("deadbody", &DamageManager::deadbody)
      .Field("DeadBodyLifeTime", &DamageManager::DeadBodyLifeTime)
      .Field("hp", &DamageManager::hp)
      .Field("GiveScore", &DamageManager::GiveScore)
      .Field("distancedamage", &DamageManager::distancedamage)
      .Field("IsPlayer", &DamageManager::IsPlayer)
      .Field("deadsuffix", &DamageManager::deadsuffix)
      .Field("hitvelocity", &DamageManager::hitvelocity)
      .Field("hitobject", &DamageManager::hitobject)
      .Method("Dead", &DamageManager::Dead)
      .Method("AfterDead", &DamageManager::AfterDead);
}

DamageManager* DamageManager::Instance() {
  return _instance.GetOrFind();
}

void DamageManager::SetInstance(DamageManager* value) { _instance.Set(value); }

bool DamageManager::ApplyDamage(int damage, const Vector3& velosity, GameObject* hit, float distance) {
  // A dead character ignores further hits, so the values of the killing hit stay in place for
  // Dead. With hp 100 and hits of 34, hp goes 66, 32, -2, and the third hit returns true.
  if (hp <= 0) return true;
  hitvelocity = velosity;
  hitobject = hit;
  gameObject()->SendMessage("OnHit");
  distancedamage = distance;
  hp -= damage;
  return hp <= 0;
}

bool DamageManager::ApplyDamage(int damage, const Vector3& velosity, GameObject* hit, float distance, int suffix) {
  // Checked here as well, so that a late hit cannot replace the suffix of the killing one.
  if (hp <= 0) return true;
  deadsuffix = suffix;
  return ApplyDamage(damage, velosity, hit, distance);
}

void DamageManager::Update() {
  if (hp <= 0) Dead(deadsuffix);
}

void DamageManager::Dead(int suffix) {
  // Dead can also be called by its registered name, so this flag keeps the body and the score from
  // being produced twice.
  if (dead_) return;
  dead_ = true;
  if (!deadbody.empty()) {
    const TemplateRef& body = deadbody[static_cast<std::size_t>(Random::Range(0, static_cast<int>(deadbody.size())))];
    if (GameObject* copy = Instantiate(body, transform()->position(), transform()->rotation())) {
      CopyTransformsRecurse(transform(), copy->transform());
      Destroy(copy, DeadBodyLifeTime);
    }
  }
  // The object is switched off at once but removed a second later.
  Destroy(gameObject(), 1);
  gameObject()->SetActive(false);
  if (!IsPlayer) AfterDead(suffix);
}

void DamageManager::AfterDead(int suffix) {
  if (ScoreManager* score = ScoreManager::Find()) score->AddScore(GiveScore, distancedamage, suffix);
}

void DamageManager::CopyTransformsRecurse(Transform* src, Transform* dst) {
  if (!src || !dst) return;
  // The parent is posed before its children, because moving it afterwards would carry them along.
  dst->SetRotation(src->rotation());
  dst->SetPosition(src->position());
  // The loop moves "FX" children between the trees, so it walks copies of both lists.
  const std::vector<Transform*> dstChildren = dst->children();
  for (Transform* c : dstChildren) {
    // Read again for each child of dst, since an "FX" child may have left src in an earlier round.
    const std::vector<Transform*> srcChildren = src->children();
    Transform* match = nullptr;
    Transform* fx = nullptr;
    for (Transform* s : srcChildren) {
      if (!match && s->gameObject()->name == c->gameObject()->name) match = s;
      if (!fx && s->gameObject()->name == "FX") fx = s;
    }
    if (!match) continue;
    if (fx) fx->SetParent(dst);
    CopyTransformsRecurse(match, c);
  }
  GameObject* hit = hitobject.Get();
  // The stored part belongs to the original character, so its counterpart in the copy is found by
  // name; that one gets the camera's attention and the impulse.
  if (hit && dst->gameObject()->name == hit->name) {
    if (ActionCamera* cam = ActionCamera::Find()) cam->lookAt = dst;
    if (Rigidbody* body = dst->gameObject()->GetComponent<Rigidbody>()) body->AddForce(hitvelocity, ForceMode::Impulse);
  }
}

}  // namespace aq
