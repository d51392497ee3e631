/*
 * Turns bindings stored as names into calls on live objects, through the type registry. A binding
 * that can't run is passed over and the rest still go ahead.
 */
#include "platform/input/binding_calls.h"

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace aq {

void CallBindings(std::span<const ButtonBinding> bindings, std::string_view owner) {
  // Walk a copy: a call may change or destroy the owner of the list.
  const std::vector<ButtonBinding> calls(bindings.begin(), bindings.end());
  for (const ButtonBinding& b : calls) {
    GameObject* target = b.target.Get();
    if (!target) {
      Log(std::string(owner) + ": binding target is missing");
      continue;
    }
    const Value* arg = b.argument.IsNull() ? nullptr : &b.argument;
    // GameObject is not looked up as a component, so it is handled apart; other methods, or an
    // argument that isn't a bool, are ignored without a log line.
    if (b.component == "GameObject") {
      if (b.method == "SetActive" && arg && arg->IsBool()) target->SetActive(arg->AsBool());
      continue;
    }
    const TypeInfo* type = TypeRegistry::Find(b.component);
    Component* c = type ? target->GetComponent(*type) : nullptr;
    // An unknown type, an absent component and an unknown method all end up as null here and share
    // one message.
    const MethodInfo* m = c ? c->Type().FindMethod(b.method) : nullptr;
    if (!m) {
      Log(std::string(owner) + ": binding " + b.component + "." + b.method + " on '" + target->name +
          "' does nothing: no such method");
      continue;
    }
    ReadContext ctx;
    ctx.path = b.component + "." + b.method;
    if (!m->call(c, arg, ctx)) LogError(std::string(owner) + ": binding " + ctx.path + ": " + ctx.error);
  }
}

}  // namespace aq
