#include "level/inhabitants/roam_anim1.h"

#include "level/smash/attack_collider.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace aq {

AQ_DEFINE_TYPE(RoamAnim1, Behaviour)
void RoamAnim1::Reflect(TypeBuilder<RoamAnim1>& t) {
  t.Field("Animal1", &RoamAnim1::Animal1)
      .Field("Animal1Speed", &RoamAnim1::Animal1Speed)
      .Field("Dinos", &RoamAnim1::Dinos)
      .Field("DistanceBt", &RoamAnim1::DistanceBt)
      .Field("SpeedToLook", &RoamAnim1::SpeedToLook)
      .Field("DistanceToFind", &RoamAnim1::DistanceToFind)
      .Field("TowardsDino", &RoamAnim1::TowardsDino)
      .Field("Is_ToFixAngle", &RoamAnim1::Is_ToFixAngle)
      .Field("Is_Died", &RoamAnim1::Is_Died)
      .Field("Is_Hunt", &RoamAnim1::Is_Hunt)
      .Method("FindDist", &RoamAnim1::FindDist)
      .Method("LookingToDino", &RoamAnim1::LookingToDino)
      .Method("Move", &RoamAnim1::Move)
      .Method("Move1", &RoamAnim1::Move1)
      .Method("destroyObj", &RoamAnim1::destroyObj);
}

namespace {
constexpr float kLookStep = 0.01f;
constexpr float kLookMax = 2.0f;
constexpr float kHuntSpeed = 5.0f;
}  // namespace

Animation* RoamAnim1::BodyAnimation() const {
  GameObject* body = Animal1.Get();
  return body ? body->GetComponent<Animation>() : nullptr;
}

void RoamAnim1::Start() {
  World* world = World::CurrentOrNull();
  Dinos = world ? world->FindWithTag("Player") : nullptr;
  Is_Died = false;
  if (auto* source = GetComponent<AudioSource>()) source->loop = true;
}

void RoamAnim1::FindDist() {
  GameObject* body = Animal1.Get();
  GameObject* gorilla = Dinos.Get();
  if (!body || !gorilla) return;
  DistanceBt = Math::Distance(body->transform()->position(), gorilla->transform()->position());
}

void RoamAnim1::LookingToDino() {
  GameObject* body = Animal1.Get();
  GameObject* gorilla = Dinos.Get();
  if (!body || !gorilla) return;
  Vector3 a = body->transform()->position();
  Vector3 d = gorilla->transform()->position();
  if (!TowardsDino && !Is_ToFixAngle) {
    body->transform()->LookAt(d);  // faces the gorilla and backs away from it
    return;
  }
  Vector3 point = (TowardsDino && Is_ToFixAngle) ? SpeedToLook * a + d : SpeedToLook * a - d;
  transform()->LookAt(point);
}

void RoamAnim1::Move() {
  if (GameObject* body = Animal1.Get())
    body->transform()->SetPosition(body->transform()->position() - body->transform()->forward() * (Animal1Speed * Time::deltaTime()));
}

void RoamAnim1::Move1() {
  if (GameObject* body = Animal1.Get())
    body->transform()->SetPosition(body->transform()->position() + body->transform()->forward() * (Animal1Speed * Time::deltaTime()));
}

void RoamAnim1::Update() {
  if (Is_Died) return;
  // Without a body or a gorilla there is nothing to measure; the contact rule still works.
  if (!Animal1 || !Dinos) return;
  FindDist();
  if (DistanceBt <= static_cast<float>(DistanceToFind)) {
    LookingToDino();
    if (Is_ToFixAngle) Move1();
    else Move();
    if (SpeedToLook <= kLookMax) SpeedToLook += kLookStep;
    Animation* anim = BodyAnimation();
    if (Is_Hunt) {
      if (anim) anim->CrossFade("RunNew");
      Animal1Speed = kHuntSpeed;
    } else if (anim) {
      anim->CrossFade("WalkNew");
    }
    if (SpeedToLook <= kLookMax) SpeedToLook += kLookStep;
  } else if (SpeedToLook > 0) {
    SpeedToLook -= kLookStep;
  }
}

void RoamAnim1::OnContactWith(GameObject* other) {
  if (!other || !other->CompareTag("PlayerCol") || Is_Died) return;
  // The attack hit-box has its own rule for animals: they fall dead and stay, whichever
  // of the two handlers the contact reaches first.
  if (gameObject()->CompareTag("DinoChild3") && other->GetComponent<attackCollider>()) return;
  if (Animation* anim = BodyAnimation()) anim->Play("DieNew");
  Log("Dino");
  if (auto* source = GetComponent<AudioSource>()) source->loop = false;
  Is_Died = true;
  StartCoroutine(destroyObj());
}

void RoamAnim1::OnCollisionEnter(const Collision& c) { OnContactWith(c.gameObject.Get()); }

void RoamAnim1::OnTriggerEnter(Component* otherCollider) {
  OnContactWith(otherCollider ? otherCollider->gameObject() : nullptr);
}

Routine RoamAnim1::destroyObj() {
  co_await WaitForSeconds{3.0f};
  Destroy(gameObject());
}

}  // namespace aq
