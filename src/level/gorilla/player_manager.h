#pragma once
// The gorilla of a level: skin and special attacks from the store's choice, the power
// bar, attack buttons that open a short hit window, the special attack (a slowed leap
// ending in an area blast), death when the power runs out, and the body contact rules.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/single_instance.h"
#include "platform/ui/ui_components.h"

namespace aq {

class Animator;
class Rigidbody;

class PlayerManager : public Behaviour {
  AQ_COMPONENT(PlayerManager)
  /// The cached gorilla; when empty, the first live one found (then cached), or nullptr.
  [[nodiscard]] static PlayerManager* Instance();
  static void SetInstance(PlayerManager* value);

  Ref<GameObject> Attack1;
  Ref<GameObject> Attack2;
  /// Special-attack button.
  Ref<GameObject> Attack3;
  /// Special-attack camera with its own animator; active only during a special attack.
  Ref<GameObject> CameraTR;
  /// The level camera; inactive during a special attack.
  Ref<GameObject> CameraMain;
  /// Rubble of a large building.
  TemplateRef DummyBuilding;
  /// Rubble of a small building or launcher.
  TemplateRef smallDummyBuilding;
  /// Inert picture of the attack buttons, shown while they are hidden.
  Ref<GameObject> dummyButtons;
  /// Inert picture of the joystick, shown during attacks, death and victory.
  Ref<GameObject> DummyJoystick;
  /// Watch-a-video button, shown in place of Attack3 when no special attacks are left.
  Ref<GameObject> AttackVideowatch;
  /// The attack hit-box; active only during an attack window.
  Ref<GameObject> AttackCollider;
  TemplateRef DestructionEffect;
  TemplateRef ElectricDamageEffect;
  TemplateRef SpecialEffectParticle;
  /// Set while a normal or special attack is under way.
  bool isAttacked = false;
  /// One skin per store gorilla, indexed like the store's gorillas.
  std::vector<std::string> GorillaMat;
  /// The rendered skin; its renderer receives the chosen skin.
  Ref<GameObject> GorillaSkin;
  Ref<Animator> animator;
  /// Power bar; its fill shows gorillaPower / 100.
  Ref<Image> FilledPower;
  /// Set while a special attack runs.
  bool isSpecialAttackOn = false;
  /// Force of the area blast.
  float power = 0.0f;
  /// Radius of the area blast, world units.
  float redius = 0.0f;
  /// Upward modifier of the area blast.
  float upforce = 0.0f;
  /// Power 0..100; the gorilla dies below 1.
  float gorillaPower = 100.0f;
  /// Special attacks left.
  int SpecialEffectsCounter = 0;
  Ref<Text> GorillaSpecialEffectCount;
  /// An attack, death or victory is under way; the joystick ignores drags while set.
  bool isAttack = false;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Component* otherCollider) override;

  void MoveStart();
  void MoveStop();
  void OnAttackPress();
  void OnAttackk2Press();
  void OnJumpPress();
  void WatchVidTOEarnEffect();

  Routine AttackEnabled();
  Routine DelayCollider();
  Routine DelayAnimation();
  Routine GorillaDeath();

  /// The special attack's area blast around the gorilla.
  void BombEffect();

  /// The blast's and smash rules' power bonus: +5 while the power is below 90.
  void PowerBonus();
  /// Hides the attack buttons and shows their inert pictures and the inert joystick.
  void HideAttackButtons();
  /// Brings the attack buttons back and hides the inert pictures.
  void ShowAttackButtons();
  [[nodiscard]] bool IsDead() const { return isdead; }
  [[nodiscard]] bool CanSpecialAttack() const { return isjump; }

 private:
  static SingleInstance<PlayerManager> _instance;
  Ref<Rigidbody> rigidBody;
  bool isjump = true;
  bool isdead = false;
  float time = 0.0f;
  bool isattackenabled = false;

  /// Neither paused, won, failed nor dead.
  [[nodiscard]] bool LevelInPlay() const;
  void HandleBodyContact(GameObject* other);
  void BeginAttack(const std::string& trigger);
  void BeginSpecialAttack();
  void UseSpecialCharge();
  void FreezeAll();
  void FreezeRotationOnly();
  void ShowSpecialCount();
  void ShowVideoButtonWhenEmpty();
  void Fire(const std::string& trigger);
};

}  // namespace aq
