#pragma once
// The store camera: eases every frame towards the display point of the shown gorilla,
// covering the fraction 2 × frame time of the remaining way (never overshooting).
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/single_instance.h"

namespace aq {

class CameraLerp : public Behaviour {
  AQ_COMPONENT(CameraLerp)
  /// The cached camera, or the first live one (then cached).
  [[nodiscard]] static CameraLerp* Instance();
  static void SetInstance(CameraLerp* value);

  /// One display point per gorilla, by index.
  std::vector<Ref<GameObject>> Boat_CamPos;

  void Start() override;
  void Update() override;
  /// Makes display point pos the target; a pos outside Boat_CamPos is read as 0 (one error line).
  void At_FirstTruck(int pos);
  void HandCamera();

 private:
  Ref<GameObject> camPos;
  static SingleInstance<CameraLerp> _instance;
};

}  // namespace aq
