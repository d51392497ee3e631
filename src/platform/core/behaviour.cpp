#include "platform/core/behaviour.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace aq {

AQ_DEFINE_TYPE(Behaviour, Component)
void Behaviour::Reflect(TypeBuilder<Behaviour>&) {}

Behaviour::~Behaviour() {
  // The world normally forgets the behaviour before deleting it; frames left behind by
  // a behaviour deleted outside the world are freed here.
  for (auto& e : routines_)
    if (!e.dead && e.handle) e.handle.destroy();
}

RoutineId Behaviour::StartCoroutine(Routine r) { return World::Current().StartRoutine(this, std::move(r)); }
void Behaviour::StopCoroutine(RoutineId id) { World::Current().StopRoutine(this, id); }
void Behaviour::StopAllCoroutines() { World::Current().StopRoutines(this); }

void Behaviour::Invoke(std::string_view method, float delay) {
  World::Current().AddInvoke(this, std::string(method), delay, 0, false);
}
void Behaviour::InvokeRepeating(std::string_view method, float delay, float rate) {
  World::Current().AddInvoke(this, std::string(method), delay, rate, true);
}
void Behaviour::CancelInvoke() { World::Current().CancelInvokes(this, ""); }
void Behaviour::CancelInvoke(std::string_view method) {
  if (!method.empty()) World::Current().CancelInvokes(this, method);
}
bool Behaviour::IsInvoking(std::string_view method) const { return World::Current().HasInvoke(this, method); }

bool Behaviour::CallMethod(std::string_view method, const Value* arg) {
  const MethodInfo* m = Type().FindMethod(method);
  if (!m) return false;  // unknown names do nothing
  ReadContext ctx;
  if (arg) ctx.path = std::string(method);  // names an argument that does not fit; a call without one makes no copy
  return m->call(this, arg, ctx);
}

namespace detail {
void StartRoutineOn(void* behaviour, Routine&& r) {
  static_cast<Behaviour*>(behaviour)->StartCoroutine(std::move(r));
}
}  // namespace detail

}  // namespace aq
