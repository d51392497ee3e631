#pragma once
// Reflection of callback fields (std::function): they read as true while a callback is
// held and false when empty; data may only clear them (null or false). Copies of an
// object start without callbacks, since a callback names the original's owner.
#include <functional>

#include "platform/core/reflection.h"

namespace aq {

template <class R, class... Args>
struct FieldTraits<std::function<R(Args...)>> {
  static std::string Name() { return "callback"; }
  static bool Read(const Value& v, std::function<R(Args...)>& out, ReadContext& c) {
    if (!v.IsNull() && !(v.IsBool() && !v.AsBool())) return c.Fail("null or false (a callback can only be cleared)", v);
    out = nullptr;
    return true;
  }
  static Value Write(const std::function<R(Args...)>& f) { return Value(static_cast<bool>(f)); }
  static void Copy(const std::function<R(Args...)>&, std::function<R(Args...)>& d, const CloneMap&) { d = nullptr; }
};

}  // namespace aq
