#pragma once
// The shooter kit's score keeper: adds points for kills (with the distance and a suffix
// that names the kind of kill) and shows the total on an optional label.
#include "platform/core/behaviour.h"
#include "platform/ui/ui_components.h"

namespace aq {

class ScoreManager : public Behaviour {
  AQ_COMPONENT(ScoreManager)
  int score = 0;
  int kills = 0;
  /// Distance of the last scored kill, world units.
  float lastDistance = 0;
  int lastSuffix = 0;
  Ref<Text> scoreText;

  /// The first live score manager, or nullptr.
  [[nodiscard]] static ScoreManager* Find();
  void AddScore(int points, float distance, int suffix);
};

}  // namespace aq
