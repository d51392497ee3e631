#pragma once
#include "platform/core/behaviour.h"

namespace aq {

/// Writes a log line naming whatever it touches; nothing else.
class CheckCollisionEffect : public Behaviour {
  AQ_COMPONENT(CheckCollisionEffect)

  /// Set in the scene; no operation uses it.
  TemplateRef DestructionEffect;

  void checkEffect() {}
  void OnCollisionEnter(const Collision& c) override;
  void OnTriggerEnter(Component* otherCollider) override;

 private:
  static void Report(const GameObject* other);
};

}  // namespace aq
