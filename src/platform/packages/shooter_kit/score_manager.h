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

/// The kit's action camera: a camera that turns to follow a look-at object when set.
class ActionCamera : public Behaviour {
  AQ_COMPONENT(ActionCamera)
  Ref<Transform> lookAt;
  /// Rate of turning toward the look-at object, per second.
  float followSpeed = 4;
  [[nodiscard]] static ActionCamera* Find();
  void LateUpdate() override;
};

void RegisterShooterKitTypes();

}  // namespace aq
