/*
 * Accumulates points and kills and remembers the details of the latest kill. Find locates the
 * manager by type rather than by tag, and AddScore updates the totals before the label.
 */
#include "platform/packages/shooter_kit/score_manager.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/world.h"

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

// Each call counts as one kill, whatever the points. The label is rewritten only here, so it keeps
// its scene text until the first score.
void ScoreManager::AddScore(int points, float distance, int suffix) {
  score = Math::SaturatingAdd(score, points);
  kills = Math::SaturatingAdd(kills, 1);
  lastDistance = distance;
  lastSuffix = suffix;
  if (Text* label = scoreText.Get()) label->text = "Score " + std::to_string(score);
}

}  // namespace aq
