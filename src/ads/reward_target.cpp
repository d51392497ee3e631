/*
 * Reaches a behaviour by its registered type name, then calls, writes and reads its members
 * through reflection. Find may return an empty handle, and the other operations test for that
 * first, so a caller can use the result without checking it. The handle is a plain pointer that
 * nothing here clears, so find the target again instead of keeping it.
 */
#include "ads/reward_target.h"

#include "platform/core/behaviour.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/world.h"

namespace aq {

RewardTarget RewardTarget::Find(std::string_view typeName) {
  const TypeInfo* info = TypeRegistry::Find(typeName);
  if (!info) return RewardTarget(nullptr);
  // A static field has no owning object, hence the null passed to refAt. An inactive or dying
  // cached object is passed over and the world is searched instead.
  if (const FieldInfo* slot = info->FindField("_instance"); slot && slot->isStatic && slot->refAt) {
    if (auto* cached = dynamic_cast<Behaviour*>(slot->refAt(nullptr, 0))) {
      const GameObject* go = cached->gameObject();
      if (go && go->activeInHierarchy() && !go->IsMarkedForDestroy()) return RewardTarget(cached);
    }
  }
  World* world = World::CurrentOrNull();
  return RewardTarget(world ? dynamic_cast<Behaviour*>(world->FindObjectOfType(*info)) : nullptr);
}

bool RewardTarget::Call(std::string_view method) const {
  return behaviour_ && behaviour_->CallMethod(method);
}

bool RewardTarget::Set(std::string_view field, const Value& value) const {
  if (!behaviour_) return false;
  const FieldInfo* f = behaviour_->Type().FindField(field);
  ReadContext ctx;
  ctx.path = std::string(field);
  if (!f || !f->read(behaviour_, value, ctx)) {
    LogError(behaviour_->Type().name + "." + std::string(field) + ": the reward could not be written" +
             (ctx.error.empty() ? std::string() : " (" + ctx.error + ")"));
    return false;
  }
  return true;
}

std::optional<Value> RewardTarget::Get(std::string_view field) const {
  if (!behaviour_) return std::nullopt;
  const FieldInfo* f = behaviour_->Type().FindField(field);
  if (!f) return std::nullopt;
  return f->write(behaviour_);
}

GameObject* RewardTarget::ObjectAt(std::string_view field) const {
  if (!behaviour_) return nullptr;
  const FieldInfo* f = behaviour_->Type().FindField(field);
  if (!f || !f->refAt) return nullptr;
  aq::Object* o = f->refAt(behaviour_, 0);
  // The field may refer to a game object or to one of its components; both lead to the game
  // object.
  if (auto* go = dynamic_cast<GameObject*>(o)) return go;
  if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
  return nullptr;
}

}  // namespace aq
