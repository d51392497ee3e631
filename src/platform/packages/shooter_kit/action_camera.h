#pragma once
// The shooter kit's action camera: a camera that turns to follow a look-at object when set.
#include "platform/core/behaviour.h"
#include "platform/core/transform.h"

namespace aq {

class ActionCamera : public Behaviour {
  AQ_COMPONENT(ActionCamera)
  Ref<Transform> lookAt;
  /// Rate of turning toward the look-at object, per second.
  float followSpeed = 4;
  [[nodiscard]] static ActionCamera* Find();
  void LateUpdate() override;
};

}  // namespace aq
