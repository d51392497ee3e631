#pragma once
#include "platform/core/behaviour.h"

namespace aq {

class Animation;

/// A roaming person or animal: stands while the gorilla is far, turns and walks or runs
/// once it comes within DistanceToFind, and dies on a touch of the gorilla's contact
/// colliders ("PlayerCol"), removing itself three seconds later.
class RoamAnim1 : public Behaviour {
  AQ_COMPONENT(RoamAnim1)

  /// The animated body: measured, moved, and playing "WalkNew", "RunNew", "DieNew".
  Ref<GameObject> Animal1;
  /// Speed of the body, units per second (5 on every reacting frame of a hunter).
  float Animal1Speed = 0;
  /// The gorilla: the object tagged "Player", found before the first frame.
  Ref<GameObject> Dinos;
  /// Reaction radius, world units.
  int DistanceToFind = 0;
  bool TowardsDino = false;
  /// Set: the body moves along its forward axis; clear: along its backward axis.
  bool Is_ToFixAngle = false;
  /// Dead: the component does nothing more.
  bool Is_Died = false;
  /// Set: run ("RunNew", speed 5); clear: walk ("WalkNew").
  bool Is_Hunt = false;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const Collision& c) override;
  void OnTriggerEnter(Component* otherCollider) override;

  [[nodiscard]] float distanceBt() const { return DistanceBt; }
  [[nodiscard]] float speedToLook() const { return SpeedToLook; }

 private:
  void FindDist();
  void LookingToDino();
  void Move();
  void Move1();
  Routine destroyObj();
  void OnContactWith(GameObject* other);
  [[nodiscard]] Animation* BodyAnimation() const;

  float DistanceBt = 0;
  float SpeedToLook = 0;
};

}  // namespace aq
