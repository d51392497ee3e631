#pragma once
// Reflection tables: one registration function per class lists its fields and callable
// methods by member pointer. Scene loading, cloning, named calls, button bindings,
// scenario scripts and the inspector all read these tables.
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <tuple>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/value.h"

namespace aq {

class Component;
class GameObject;
struct TypeInfo;

/// Where a value is being read from, for error messages ("file: path: expected ...").
struct ReadContext {
  std::string file;
  std::string path;
  std::string error;  // first error, set by Fail
  /// Finds an object by its path from the root of the file being read (or any loaded scene).
  std::function<GameObject*(std::string_view)> resolveObject;

  bool Fail(std::string_view expected, const Value& found);
  bool FailText(std::string message);
  [[nodiscard]] bool ok() const { return error.empty(); }
};

/// Maps objects of an original tree to their copies while cloning.
struct CloneMap {
  std::map<const Object*, Object*> map;
  [[nodiscard]] Object* Map(Object* o) const {
    auto it = map.find(o);
    return it == map.end() ? o : it->second;
  }
};

/// Names of an enumeration's values.
struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, int>> values;
  [[nodiscard]] const std::string* NameOf(int v) const;
  [[nodiscard]] const int* ValueOf(std::string_view n) const;
};
const EnumInfo* FindEnumInfo(std::type_index t);
void RegisterEnumInfo(std::type_index t, EnumInfo info);
template <class E>
void RegisterEnum(std::string name, std::vector<std::pair<std::string, E>> values) {
  EnumInfo info{std::move(name), {}};
  for (auto& [n, v] : values) info.values.emplace_back(n, static_cast<int>(v));
  RegisterEnumInfo(std::type_index(typeid(E)), std::move(info));
}

// Helpers for references, implemented where GameObject is known.
Object* ReadObjectRef(const Value& v, ReadContext& ctx, const TypeInfo* componentType);
Value WriteObjectRef(const Object* o);
/// A template named in data: {"template": "Rubble"} or just "Rubble".
struct TemplateRef {
  std::string name;
  bool operator==(const TemplateRef&) const = default;
  [[nodiscard]] bool IsEmpty() const { return name.empty(); }
};

template <class T, class = void>
struct FieldTraits;  // specialised for every field type below

template <class T>
concept Reflected = requires { T::StaticType(); };

struct FieldInfo {
  std::string name;
  std::string typeName;  // for messages and the inspector
  std::function<bool(void* obj, const Value&, ReadContext&)> read;
  std::function<Value(const void* obj)> write;
  std::function<void(const void* src, void* dst, const CloneMap&)> copy;
  /// Reads a value through the field's type and writes it back: the canonical form that
  /// compares with write() (enum names, rotations, references). nullopt when unreadable.
  std::function<std::optional<Value>(const Value&, ReadContext&)> normalise;
  /// For reference fields (and arrays of them): the object referred to at an index.
  std::function<Object*(const void* obj, int index)> refAt;
  /// Shared by every object of the class (the object argument is ignored).
  bool isStatic = false;
};

struct MethodInfo {
  std::string name;
  int arity = 0;
  /// The argument types, comma-separated ("int, float").
  std::string argType;
  /// Calls the method; each argument is converted through its field traits. With arity 1
  /// arg is the argument; with more, arg is an array of exactly arity arguments.
  std::function<bool(void* obj, const Value* arg, ReadContext&)> call;
};

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;  // empty for records and abstract types
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  [[nodiscard]] const FieldInfo* FindField(std::string_view n) const;
  [[nodiscard]] const MethodInfo* FindMethod(std::string_view n) const;
  [[nodiscard]] bool IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
      if (t == &other) return true;
    return false;
  }
  /// Every field of this type and its bases, bases first.
  [[nodiscard]] std::vector<const FieldInfo*> AllFields() const;
};

/// Component types by name, filled by the Register* functions of each layer.
namespace TypeRegistry {
void Add(const TypeInfo& t);
const TypeInfo* Find(std::string_view name);
std::vector<const TypeInfo*> All();
}  // namespace TypeRegistry

template <class C>
void RegisterType() {
  TypeRegistry::Add(C::StaticType());
}

class Routine;
namespace detail {
void StartRoutineOn(void* behaviour, Routine&& r);
/// False when the value is a number at or below zero, or an array holding one.
bool AllPositive(const Value& v);
}

/// Builds the table of one class; the class's static Reflect(TypeBuilder&) calls it.
template <class C>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F>
  TypeBuilder& Field(std::string name, F C::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.typeName = TypeNameOf<F>();
    f.read = [member](void* o, const Value& v, ReadContext& ctx) {
      return FieldTraits<F>::Read(v, static_cast<C*>(o)->*member, ctx);
    };
    f.write = [member](const void* o) { return FieldTraits<F>::Write(static_cast<const C*>(o)->*member); };
    f.copy = [member](const void* s, void* d, const CloneMap& m) {
      FieldTraits<F>::Copy(static_cast<const C*>(s)->*member, static_cast<C*>(d)->*member, m);
    };
    f.normalise = &Normalise<F>;
    if constexpr (requires(const F& x) { FieldTraits<F>::Target(x, 0); }) {
      f.refAt = [member](const void* o, int i) { return FieldTraits<F>::Target(static_cast<const C*>(o)->*member, i); };
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }

  /// The field added last is a size: data must give it numbers above zero (each of them
  /// for a vector). A refused value is never written to the object.
  TypeBuilder& Positive() {
    if (info_.fields.empty()) return *this;
    FieldInfo& f = info_.fields.back();
    f.read = [inner = std::move(f.read)](void* o, const Value& v, ReadContext& ctx) {
      if (!detail::AllPositive(v)) return ctx.Fail("a size above zero", v);
      return inner(o, v, ctx);
    };
    return *this;
  }

  /// Runs a member of the class after every write of the last field by name (data, scripts,
  /// the inspector), so state derived from the field hears of the change.
  TypeBuilder& AfterWrite(void (C::*notify)()) {
    if (info_.fields.empty() || !notify) return *this;
    FieldInfo& f = info_.fields.back();
    f.read = [inner = std::move(f.read), notify](void* o, const Value& v, ReadContext& ctx) {
      if (!inner(o, v, ctx)) return false;
      (static_cast<C*>(o)->*notify)();
      return true;
    };
    return *this;
  }

  /// A static field, shared by every object of the class.
  template <class F>
  TypeBuilder& StaticField(std::string name, F* member) {
    FieldInfo f;
    f.name = std::move(name);
    f.typeName = TypeNameOf<F>();
    f.read = [member](void*, const Value& v, ReadContext& ctx) { return FieldTraits<F>::Read(v, *member, ctx); };
    f.write = [member](const void*) { return FieldTraits<F>::Write(*member); };
    f.copy = [](const void*, void*, const CloneMap&) {};
    f.normalise = &Normalise<F>;
    f.isStatic = true;
    if constexpr (requires(const F& x) { FieldTraits<F>::Target(x, 0); }) {
      f.refAt = [member](const void*, int i) { return FieldTraits<F>::Target(*member, i); };
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }

  /// A value read through a getter and written through a setter: derived state (a rect's
  /// size in screen pixels) or a value with a side effect (saving). Clones do not copy it:
  /// the setter would run on a copy, and derived state follows the fields it comes from.
  template <class F, class A>
  TypeBuilder& Property(std::string name, F (C::*getter)() const, void (C::*setter)(A)) {
    using V = std::remove_cvref_t<F>;
    FieldInfo f;
    f.name = std::move(name);
    f.typeName = TypeNameOf<V>();
    f.read = [setter](void* o, const Value& v, ReadContext& ctx) {
      V tmp{};
      if (!FieldTraits<V>::Read(v, tmp, ctx)) return false;
      (static_cast<C*>(o)->*setter)(tmp);
      return true;
    };
    f.write = [getter](const void* o) { return FieldTraits<V>::Write((static_cast<const C*>(o)->*getter)()); };
    f.copy = [](const void*, void*, const CloneMap&) {};
    f.normalise = &Normalise<V>;
    info_.fields.push_back(std::move(f));
    return *this;
  }

  /// A static value that can only be read, through a function of the class.
  template <class F>
  TypeBuilder& StaticProperty(std::string name, F (*getter)()) {
    using V = std::remove_cvref_t<F>;
    FieldInfo f;
    f.name = std::move(name);
    f.typeName = TypeNameOf<V>();
    f.read = [n = f.name](void*, const Value&, ReadContext& ctx) {
      return ctx.FailText(n + " is read-only");
    };
    f.write = [getter](const void*) { return FieldTraits<V>::Write(getter()); };
    f.copy = [](const void*, void*, const CloneMap&) {};
    f.normalise = &Normalise<V>;
    f.isStatic = true;
    if constexpr (requires(const V& x) { FieldTraits<V>::Target(x, 0); }) {
      f.refAt = [getter](const void*, int i) { return FieldTraits<V>::Target(getter(), i); };
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class R>
  TypeBuilder& Method(std::string name, R (C::*fn)()) {
    MethodInfo m;
    m.name = std::move(name);
    m.call = [fn](void* o, const Value*, ReadContext&) {
      Invoke0(static_cast<C*>(o), fn);
      return true;
    };
    info_.methods.push_back(std::move(m));
    return *this;
  }
  template <class R>
  TypeBuilder& Method(std::string name, R (C::*fn)() const) {
    MethodInfo m;
    m.name = std::move(name);
    m.call = [fn](void* o, const Value*, ReadContext&) {
      (static_cast<C*>(o)->*fn)();
      return true;
    };
    info_.methods.push_back(std::move(m));
    return *this;
  }

  template <class R, class A>
  TypeBuilder& Method(std::string name, R (C::*fn)(A)) {
    return Method1<R, A>(std::move(name), fn);
  }
  template <class R, class A>
  TypeBuilder& Method(std::string name, R (C::*fn)(A) const) {
    return Method1<R, A>(std::move(name), fn);
  }

  /// A method of two or more arguments, called by name with an array of arguments.
  template <class R, class... A>
    requires(sizeof...(A) >= 2)
  TypeBuilder& Method(std::string name, R (C::*fn)(A...)) {
    return MethodN<R, A...>(std::move(name), fn);
  }
  template <class R, class... A>
    requires(sizeof...(A) >= 2)
  TypeBuilder& Method(std::string name, R (C::*fn)(A...) const) {
    return MethodN<R, A...>(std::move(name), fn);
  }

  /// A static value read and set through functions (shared state such as an effect's level).
  template <class F, class A>
  TypeBuilder& StaticProperty(std::string name, F (*getter)(), void (*setter)(A)) {
    using V = std::remove_cvref_t<F>;
    StaticProperty(std::move(name), getter);
    info_.fields.back().read = [setter](void*, const Value& v, ReadContext& ctx) {
      V tmp{};
      if (!FieldTraits<V>::Read(v, tmp, ctx)) return false;
      setter(tmp);
      return true;
    };
    return *this;
  }

 private:
  // A reference to the class being described (its static instance slot) cannot ask that
  // class for its table while the table is being built, so it is named from here.
  template <class F>
  std::string TypeNameOf() const {
    if constexpr (requires { typename FieldTraits<F>::Referent; }) {
      if constexpr (std::is_same_v<typename FieldTraits<F>::Referent, C>) return "reference to " + info_.name;
    }
    return FieldTraits<F>::Name();
  }
  template <class F>
  static std::optional<Value> Normalise(const Value& v, ReadContext& ctx) {
    F tmp{};
    if (!FieldTraits<F>::Read(v, tmp, ctx)) return std::nullopt;
    return FieldTraits<F>::Write(tmp);
  }
  // One argument, converted through its field traits (fn: a member pointer, const or not).
  template <class R, class A, class Fn>
  TypeBuilder& Method1(std::string name, Fn fn) {
    using Arg = std::remove_cvref_t<A>;
    MethodInfo m;
    m.name = std::move(name);
    m.arity = 1;
    m.argType = FieldTraits<Arg>::Name();
    m.call = [fn](void* o, const Value* v, ReadContext& ctx) {
      Arg arg{};
      if (v && !FieldTraits<Arg>::Read(*v, arg, ctx)) return false;
      if constexpr (std::is_same_v<R, Routine>) {
        detail::StartRoutineOn(static_cast<C*>(o), (static_cast<C*>(o)->*fn)(arg));
      } else {
        (static_cast<C*>(o)->*fn)(arg);
      }
      return true;
    };
    info_.methods.push_back(std::move(m));
    return *this;
  }
  // Two or more arguments, given as an array of exactly that many values.
  template <class R, class... A, class Fn>
  TypeBuilder& MethodN(std::string name, Fn fn) {
    MethodInfo m;
    m.name = std::move(name);
    m.arity = static_cast<int>(sizeof...(A));
    ((m.argType += (m.argType.empty() ? "" : ", ") + FieldTraits<std::remove_cvref_t<A>>::Name()), ...);
    m.call = [fn](void* o, const Value* v, ReadContext& ctx) {
      constexpr std::size_t n = sizeof...(A);
      if (!v || !v->IsArray() || v->size() != n)
        return ctx.FailText("expected " + std::to_string(n) + " arguments");
      return CallWith<R, A...>(static_cast<C*>(o), fn, *v, ctx, std::index_sequence_for<A...>{});
    };
    info_.methods.push_back(std::move(m));
    return *this;
  }
  template <class R, class... A, class Fn, std::size_t... I>
  static bool CallWith(C* o, Fn fn, const Value& args, ReadContext& ctx, std::index_sequence<I...>) {
    std::tuple<std::remove_cvref_t<A>...> converted{};
    bool ok = true;
    ((ok = ok && FieldTraits<std::remove_cvref_t<A>>::Read(args[I], std::get<I>(converted), ctx)), ...);
    if (!ok) return false;
    if constexpr (std::is_same_v<R, Routine>) {
      detail::StartRoutineOn(o, (o->*fn)(std::get<I>(converted)...));
    } else {
      (o->*fn)(std::get<I>(converted)...);
    }
    return true;
  }
  template <class R>
  static void Invoke0(C* o, R (C::*fn)()) {
    // A routine called by name runs as a routine of its behaviour.
    if constexpr (std::is_same_v<R, Routine>) {
      detail::StartRoutineOn(o, (o->*fn)());
    } else {
      (o->*fn)();
    }
  }
  TypeInfo& info_;
};

/// True when class C declares Type() itself (AQ_COMPONENT does, with StaticType()), so
/// C::StaticType() is C's own record and not one it inherits.
template <class C>
constexpr bool OwnsTypeInfo() {
  if constexpr (requires { &C::Type; }) {
    return std::is_same_v<decltype(&C::Type), const TypeInfo& (C::*)() const>;
  } else {
    return false;
  }
}

/// Builds the TypeInfo of class C once (C::Reflect fills it).
template <class C, class Base>
const TypeInfo& MakeTypeInfo(const char* name) {
  // A component class answers Type() with its own record, so a component whose record is
  // or derives from a class's record is of that class (GameObject::GetComponent counts on it).
  static_assert(!std::is_base_of_v<Component, C> || OwnsTypeInfo<C>(), "a reflected component class declares Type()");
  static const TypeInfo info = [name] {
    TypeInfo t;
    t.name = name;
    if constexpr (!std::is_void_v<Base>) t.base = &Base::StaticType();
    if constexpr (std::is_base_of_v<Component, C> && !std::is_abstract_v<C> && std::is_default_constructible_v<C>) {
      t.create = [] {
        auto c = std::make_unique<C>();
        // Behaviours learn which frame hooks their class has, so the world skips the rest.
        if constexpr (requires { c->template NoteFrameHooksOf<C>(); }) c->template NoteFrameHooksOf<C>();
        return std::unique_ptr<Component>(std::move(c));
      };
    }
    TypeBuilder<C> b(t);
    C::Reflect(b);
    return t;
  }();
  return info;
}

}  // namespace aq

/// Declares the reflection members of a component or record class.
#define AQ_TYPE(Class)                     \
 public:                                   \
  static const ::aq::TypeInfo& StaticType(); \
  static void Reflect(::aq::TypeBuilder<Class>& t);

/// Declares a component class: reflection plus the virtual type query.
#define AQ_COMPONENT(Class)                                                     \
  AQ_TYPE(Class)                                                                \
  const ::aq::TypeInfo& Type() const override { return StaticType(); }          \
                                                                                \
 public:

/// Defines StaticType() of a class with the given base (void for records).
#define AQ_DEFINE_TYPE(Class, Base) \
  const ::aq::TypeInfo& Class::StaticType() { return ::aq::MakeTypeInfo<Class, Base>(#Class); }

#include "platform/core/field_traits.h"
