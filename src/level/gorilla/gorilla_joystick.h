#pragma once
// The touch joystick of a level with the gorilla's two rules: while the gorilla attacks,
// dies or celebrates it ignores drags, and lifting the finger idles the gorilla before
// the joystick's own release. A gorilla whose body is frozen (an attack) does not walk.
#include "platform/input/joystick.h"

namespace aq {

class GorillaJoystick : public Joystick {
  AQ_COMPONENT(GorillaJoystick)

 protected:
  bool AcceptDrag() override;
  void OnRelease() override;
  void MoveTarget(GameObject& target, const Vector3& displacement, const Quaternion& rotation) override;
};

}  // namespace aq
