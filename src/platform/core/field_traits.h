/*
 * Gives each supported field type the same static functions: Name for messages, Read from a Value,
 * Write back to one, and Copy for cloning. A mismatch is reported through the ReadContext, whose
 * path tells which array element was being read. Arrays call the traits of their element type and
 * records go through the detail helpers, so nested data is handled by recursion. The CloneMap is
 * handed down the same way until a Ref uses it to translate its target. Reference types also offer
 * Target, which gives the object a field points at.
 */
#pragma once
// Conversions between field types and Value, used by the reflection tables.
// Included at the end of reflection.h.
#include <cmath>
#include <limits>

namespace aq {

template <>
struct FieldTraits<bool> {
  static std::string Name() { return "bool"; }
  // There is no conversion from numbers or text: only a Value that is itself a bool passes, and
  // otherwise `out` keeps its old value.
  static bool Read(const Value& v, bool& out, ReadContext& c) {
    if (!v.IsBool()) return c.Fail("true or false", v);
    out = v.AsBool();
    return true;
  }
  static Value Write(bool b) { return Value(b); }
  static void Copy(const bool& s, bool& d, const CloneMap&) { d = s; }
};

template <>
struct FieldTraits<int> {
  static std::string Name() { return "int"; }
  static bool Read(const Value& v, int& out, ReadContext& c) {
    if (!v.IsInt()) return c.Fail("an integer", v);
    std::int64_t i = v.AsInt();
    // The Value holds 64 bits, so the range is checked before narrowing: with a 32-bit int,
    // 2147483648 is one past the maximum and fails instead of turning negative.
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
      return c.Fail("a 32-bit integer", v);
    out = static_cast<int>(i);
    return true;
  }
  static Value Write(int i) { return Value(i); }
  static void Copy(const int& s, int& d, const CloneMap&) { d = s; }
};

namespace detail {
/// The number as a float; false when it is no number or lies outside the float range
/// (such a value would be stored as an infinity, and converting it is undefined).
inline bool NumberToFloat(const Value& v, float& out) {
  if (!v.IsNumber()) return false;
  const double d = v.AsDouble();
  // The limit is compared in double, before the cast: 1e39 is finite but too large for a float and
  // is refused. The isfinite test is needed for NaN, which would pass the comparison.
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(d);
  return true;
}
}  // namespace detail

template <>
struct FieldTraits<float> {
  static std::string Name() { return "float"; }
  static bool Read(const Value& v, float& out, ReadContext& c) {
    if (!detail::NumberToFloat(v, out)) return c.Fail("a number within the float range", v);
    return true;
  }
  static Value Write(float f) { return Value(f); }
  static void Copy(const float& s, float& d, const CloneMap&) { d = s; }
};

template <>
struct FieldTraits<std::string> {
  static std::string Name() { return "text"; }
  static bool Read(const Value& v, std::string& out, ReadContext& c) {
    if (!v.IsString()) return c.Fail("a text", v);
    out = v.AsString();
    return true;
  }
  static Value Write(const std::string& s) { return Value(s); }
  static void Copy(const std::string& s, std::string& d, const CloneMap&) { d = s; }
};

namespace detail {
bool ReadFloats(const Value& v, float* out, int minN, int maxN, ReadContext& c, const char* expected);
Value WriteFloats(const float* in, int n);
}  // namespace detail

template <int N>
struct FieldTraits<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static std::string Name() { return "vector" + std::to_string(N); }
  static bool Read(const Value& v, V& out, ReadContext& c) {
    // The buffer holds four floats and the table of expected forms ends at index 4, so N must not
    // exceed 4. N is passed as both bounds, which asks for exactly that many numbers.
    float f[4] = {0, 0, 0, 0};
    static const char* const kExpected[] = {"", "[x]", "[x, y]", "[x, y, z]", "[x, y, z, w]"};
    if (!detail::ReadFloats(v, f, N, N, c, kExpected[N])) return false;
    // The field is changed only after the whole array was read, so a failure leaves the old vector
    // in place.
    for (int i = 0; i < N; ++i) out[i] = f[i];
    return true;
  }
  static Value Write(const V& v) {
    float f[4];
    for (int i = 0; i < N; ++i) f[i] = v[i];
    return detail::WriteFloats(f, N);
  }
  static void Copy(const V& s, V& d, const CloneMap&) { d = s; }
};

/// Rotations are written as Euler angles in degrees.
template <>
struct FieldTraits<Quaternion> {
  static std::string Name() { return "rotation"; }
  static bool Read(const Value& v, Quaternion& out, ReadContext& c) {
    float f[3];
    if (!detail::ReadFloats(v, f, 3, 3, c, "Euler angles [x, y, z] in degrees")) return false;
    out = Math::Euler({f[0], f[1], f[2]});
    return true;
  }
  // The rotation passes through three angles, so the quaternion read back is rebuilt from them and
  // need not match the original component for component.
  static Value Write(const Quaternion& q) {
    Vector3 e = Math::EulerAngles(q);
    float f[3] = {e.x, e.y, e.z};
    return detail::WriteFloats(f, 3);
  }
  static void Copy(const Quaternion& s, Quaternion& d, const CloneMap&) { d = s; }
};

template <>
struct FieldTraits<Color> {
  static std::string Name() { return "colour"; }
  static bool Read(const Value& v, Color& out, ReadContext& c);
  // Alpha is written even when the colour is opaque, so the result has four numbers in the order
  // r, g, b, a.
  static Value Write(const Color& col) {
    float f[4] = {col.r, col.g, col.b, col.a};
    return detail::WriteFloats(f, 4);
  }
  static void Copy(const Color& s, Color& d, const CloneMap&) { d = s; }
};

template <>
struct FieldTraits<TemplateRef> {
  static std::string Name() { return "template"; }
  static bool Read(const Value& v, TemplateRef& out, ReadContext& c);
  // An unnamed reference becomes a default Value; a name such as "Coin" becomes an object whose
  // one key, "template", holds it.
  static Value Write(const TemplateRef& t) {
    if (t.name.empty()) return Value();
    Value o = Value::Object();
    o.Set("template", t.name);
    return o;
  }
  static void Copy(const TemplateRef& s, TemplateRef& d, const CloneMap&) { d = s; }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static std::string Name() {
    const EnumInfo* info = FindEnumInfo(typeid(E));
    return info ? info->name : "enum";
  }
  static bool Read(const Value& v, E& out, ReadContext& c) {
    // This is null for an enum without registered info. Any integer in the int range is then
    // accepted, and text is refused because there are no names to look it up in.
    const EnumInfo* info = FindEnumInfo(typeid(E));
    // A number must name one of the enum's values: anything else is no value of it.
    if (v.IsInt() && v.AsInt() >= std::numeric_limits<int>::min() && v.AsInt() <= std::numeric_limits<int>::max() &&
        (info == nullptr || info->NameOf(static_cast<int>(v.AsInt())) != nullptr)) {
      out = static_cast<E>(static_cast<int>(v.AsInt()));
      return true;
    }
    if (v.IsString() && info) {
      if (const int* i = info->ValueOf(v.AsString())) {
        out = static_cast<E>(*i);
        return true;
      }
    }
    // Both a wrong kind of value and an unknown name or number end here. For an enum named Side
    // with the values Left and Right, the message part reads "a value of Side (Left, Right)".
    std::string expected = "a value of " + Name();
    if (info) {
      expected += " (";
      for (std::size_t i = 0; i < info->values.size(); ++i) expected += (i ? ", " : "") + info->values[i].first;
      expected += ")";
    }
    return c.Fail(expected, v);
  }
  // The name is preferred, so written data still reads correctly after the enum is renumbered, as
  // long as the names stay. A value without a name is written as its number.
  static Value Write(E e) {
    const EnumInfo* info = FindEnumInfo(typeid(E));
    if (info)
      if (const std::string* n = info->NameOf(static_cast<int>(e))) return Value(*n);
    return Value(static_cast<int>(e));
  }
  static void Copy(const E& s, E& d, const CloneMap&) { d = s; }
};

template <class T>
struct FieldTraits<Ref<T>> {
  using Referent = T;
  static const TypeInfo* ComponentType() {
    // The choice is made at compile time, so T::StaticType() is never instantiated for GameObject;
    // a null record stands for that case in the call to ReadObjectRef.
    if constexpr (std::is_same_v<T, GameObject>) {
      return nullptr;
    } else {
      return &T::StaticType();
    }
  }
  static std::string Name() {
    if constexpr (std::is_same_v<T, GameObject>) {
      return "object reference";
    } else {
      return "reference to " + T::StaticType().name;
    }
  }
  static bool Read(const Value& v, Ref<T>& out, ReadContext& c) {
    if (v.IsNull()) {
      out = Ref<T>();
      return true;
    }
    // The context may already carry an error from before this call. The earlier text is kept so
    // that false is returned only when there was none; with an older error the reference is still
    // assigned and the result is true.
    std::string before = c.error;
    Object* o = ReadObjectRef(v, c, ComponentType());
    if (!c.ok() && before.empty()) return false;
    // The cast is unchecked and relies on ReadObjectRef giving back either null or an object of
    // the type it was asked for.
    out = Ref<T>(static_cast<T*>(o));
    return true;
  }
  static Value Write(const Ref<T>& r) { return WriteObjectRef(r.Get()); }
  // The index matters only to the array form of Target; a single reference ignores it.
  static Object* Target(const Ref<T>& r, int) { return r.Get(); }
  // Unlike plain fields, a reference is not copied as it stands: the clone gets whatever the map
  // returns for the target. An empty reference skips the map and stays empty.
  static void Copy(const Ref<T>& s, Ref<T>& d, const CloneMap& m) {
    T* p = s.Get();
    d = Ref<T>(p ? static_cast<T*>(m.Map(p)) : nullptr);
  }
};

/// A shared component outside every scene (a record made by its own accessor): read and
/// written as a reference; only an empty value can be set.
template <class T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  using Referent = T;
  static std::string Name() { return FieldTraits<Ref<T>>::Name(); }
  static bool Read(const Value& v, std::shared_ptr<T>& out, ReadContext& c) {
    if (!v.IsNull()) return c.Fail("null (the record is made by its accessor)", v);
    out.reset();
    return true;
  }
  static Value Write(const std::shared_ptr<T>& p) { return WriteObjectRef(p.get()); }
  static Object* Target(const std::shared_ptr<T>& p, int) { return p.get(); }
  // Source and copy share ownership of the same component, and the clone map is not consulted.
  static void Copy(const std::shared_ptr<T>& s, std::shared_ptr<T>& d, const CloneMap&) { d = s; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static std::string Name() { return "array of " + FieldTraits<T>::Name(); }
  static bool Read(const Value& v, std::vector<T>& out, ReadContext& c) {
    if (!v.IsArray()) return c.Fail("an array", v);
    // Elements are read into a separate vector, so a bad element leaves the field with its old
    // contents rather than half filled.
    std::vector<T> result(v.size());
    std::string base = c.path;
    for (std::size_t i = 0; i < v.size(); ++i) {
      // The path is rebuilt from the base each time, so under "items" the third element is
      // "items[2]" and indexes do not pile up. After a failure the context keeps the element's
      // path; the base is restored only on success.
      c.path = base + "[" + std::to_string(i) + "]";
      if (!FieldTraits<T>::Read(v[i], result[i], c)) return false;
    }
    c.path = base;
    out = std::move(result);
    return true;
  }
  // The constraint gives an array a Target only when its element type has one, so arrays of
  // numbers or text do not offer it. A negative index or one past the end yields null.
  static Object* Target(const std::vector<T>& a, int i)
    requires requires(const T& x) { FieldTraits<T>::Target(x, 0); }
  {
    if (i < 0 || i >= static_cast<int>(a.size())) return nullptr;
    return FieldTraits<T>::Target(a[static_cast<std::size_t>(i)], 0);
  }
  static Value Write(const std::vector<T>& a) {
    Value v = Value::Array();
    for (const auto& e : a) v.Push(FieldTraits<T>::Write(e));
    return v;
  }
  static void Copy(const std::vector<T>& s, std::vector<T>& d, const CloneMap& m) {
    // Elements already in the destination are kept by the resize and then overwritten one by one
    // through their own Copy, which lets references inside them be mapped.
    d.resize(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) FieldTraits<T>::Copy(s[i], d[i], m);
  }
};

namespace detail {
// These take the type record and an untyped pointer, so the same functions serve every record
// class. The pointer must address an object of exactly the type that the record describes.
bool ReadRecord(const TypeInfo& t, void* obj, const Value& v, ReadContext& c);
Value WriteRecord(const TypeInfo& t, const void* obj);
void CopyRecord(const TypeInfo& t, const void* s, void* d, const CloneMap& m);
}  // namespace detail

/// Nested records: any class with its own reflection table (AQ_TYPE) read as a JSON object.
template <class T>
struct FieldTraits<T, std::enable_if_t<Reflected<T> && !std::is_base_of_v<Component, T>>> {
  static std::string Name() { return T::StaticType().name; }
  // The record is filled in place, unlike the shared form below, which reads into a separate copy
  // first.
  static bool Read(const Value& v, T& out, ReadContext& c) { return detail::ReadRecord(T::StaticType(), &out, v, c); }
  static Value Write(const T& r) { return detail::WriteRecord(T::StaticType(), &r); }
  static void Copy(const T& s, T& d, const CloneMap& m) { detail::CopyRecord(T::StaticType(), &s, &d, m); }
};

/// A shared record (a handle such as a background load): null when empty, else the
/// record's fields; reading an object fills the record, making one when there is none.
template <class T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<Reflected<T> && !std::is_base_of_v<Component, T>>> {
  static std::string Name() { return T::StaticType().name; }
  static bool Read(const Value& v, std::shared_ptr<T>& out, ReadContext& c) {
    if (v.IsNull()) {
      out.reset();
      return true;
    }
    // Reading starts from a copy of the current record, or from a new one when there is none, so a
    // failed read leaves the shared record untouched.
    auto fresh = out ? std::make_shared<T>(*out) : std::make_shared<T>();
    if (!detail::ReadRecord(T::StaticType(), fresh.get(), v, c)) return false;
    // Assigning into the existing record keeps its address, so everyone else holding the pointer
    // sees the new values. Replacing the pointer would leave them with the old record.
    if (out) *out = *fresh;
    else out = std::move(fresh);
    return true;
  }
  static Value Write(const std::shared_ptr<T>& p) {
    return p ? detail::WriteRecord(T::StaticType(), p.get()) : Value();
  }
  // Only the handle is copied: a clone and its original point at one record, and a later change to
  // it shows in both.
  static void Copy(const std::shared_ptr<T>& s, std::shared_ptr<T>& d, const CloneMap&) { d = s; }
};

}  // namespace aq

namespace aq {
/// A free-form value (button arguments and other data passed through untouched).
template <>
struct FieldTraits<Value> {
  static std::string Name() { return "value"; }
  // Anything is accepted, null included, so this read cannot fail and needs no context.
  static bool Read(const Value& v, Value& out, ReadContext&) {
    out = v;
    return true;
  }
  static Value Write(const Value& v) { return v; }
  static void Copy(const Value& s, Value& d, const CloneMap&) { d = s; }
};
}  // namespace aq
