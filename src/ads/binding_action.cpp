/*
 * Keeps a copy of the binding and looks up its target, component and method each time the returned
 * action runs.
 */
#include "ads/binding_action.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace aq {

std::function<void()> MakeBindingAction(ButtonBinding binding) {
  return [b = std::move(binding)] {
    const std::string what = b.component + "." + b.method;
    GameObject* target = b.target.Get();
    if (!target) {
      Log("Completion " + what + " does nothing: its target is gone");
      return;
    }
    // A null argument in the data means a call without one, which the method receives as a null
    // pointer.
    const Value* arg = b.argument.IsNull() ? nullptr : &b.argument;
    // GameObject is handled apart from the component lookup: only SetActive with a boolean has an
    // effect, and anything else is ignored without a log line.
    if (b.component == "GameObject") {
      if (b.method == "SetActive" && arg && arg->IsBool()) target->SetActive(arg->AsBool());
      return;
    }
    const TypeInfo* type = TypeRegistry::Find(b.component);
    Component* c = type ? target->GetComponent(*type) : nullptr;
    const MethodInfo* m = c ? c->Type().FindMethod(b.method) : nullptr;
    if (!m) {
      Log("Completion " + what + " on '" + target->name + "' does nothing: no such method");
      return;
    }
    ReadContext ctx;
    ctx.path = what;
    if (!m->call(c, arg, ctx)) LogError("Completion " + what + ": " + ctx.error);
  };
}

}  // namespace aq
