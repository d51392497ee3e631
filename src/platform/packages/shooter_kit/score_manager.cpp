#include "platform/packages/shooter_kit/score_manager.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/packages/shooter_kit/bullet_impacts.h"

namespace aq {

AQ_DEFINE_TYPE(ScoreManager, Behaviour)
void ScoreManager::Reflect(TypeBuilder<ScoreManager>& t) {
  t.Field("score", &ScoreManager::score)
      .Field("kills", &ScoreManager::kills)
      .Field("lastDistance", &ScoreManager::lastDistance)
      .Field("lastSuffix", &ScoreManager::lastSuffix)
      .Field("scoreText", &ScoreManager::scoreText);
}

ScoreManager* ScoreManager::Find() {
  World* w = World::CurrentOrNull();
  return w ? w->FindObjectOfType<ScoreManager>() : nullptr;
}

void ScoreManager::AddScore(int points, float distance, int suffix) {
  score = Math::SaturatingAdd(score, points);
  kills = Math::SaturatingAdd(kills, 1);
  lastDistance = distance;
  lastSuffix = suffix;
  if (Text* label = scoreText.Get()) label->text = "Score " + std::to_string(score);
}

AQ_DEFINE_TYPE(ActionCamera, Behaviour)
void ActionCamera::Reflect(TypeBuilder<ActionCamera>& t) {
  t.Field("lookAt", &ActionCamera::lookAt).Field("followSpeed", &ActionCamera::followSpeed);
}

ActionCamera* ActionCamera::Find() {
  World* w = World::CurrentOrNull();
  return w ? w->FindObjectOfType<ActionCamera>() : nullptr;
}

void ActionCamera::LateUpdate() {
  Transform* t = lookAt.Get();
  if (!t) return;
  Vector3 dir = t->position() - transform()->position();
  if (Math::Magnitude(dir) < 1e-5f) return;
  Quaternion want = Math::LookRotation(dir);
  transform()->SetRotation(Math::Lerp(transform()->rotation(), want, Math::Clamp01(Time::deltaTime() * followSpeed)));
}

void RegisterShooterKitTypes() {
  RegisterType<ScoreManager>();
  RegisterType<ActionCamera>();
  RegisterType<BulletImpacts>();
  RegisterType<BarrelGameController>();
  RegisterType<HitZone>();
}

}  // namespace aq
