/*
 * Backs the reflection tables with two process-wide registries, enums by C++ type and component
 * types by name, and does the untemplated part of reading and writing values through them. Readers
 * return false or null on bad input and leave one message in the ReadContext, whose path is
 * extended as records nest. Name lookups walk from the derived type to its bases, while writing
 * and copying a record go bases first. The registry of types stores bare pointers, so a registered
 * TypeInfo must stay alive and in place.
 */
#include "platform/core/reflection.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace aq {

// Keeps the first error, so the innermost reader's message survives when outer readers fail in
// turn. The constant false lets a reader fail with a single return statement. Long values are cut:
// 100 characters of JSON become 77 plus "...", 80 in all.
bool ReadContext::Fail(std::string_view expected, const Value& found) {
  if (error.empty()) {
    std::string shown = found.ToJson();
    if (shown.size() > 80) shown = shown.substr(0, 77) + "...";
    error = (file.empty() ? "" : file + ": ") + (path.empty() ? "" : path + ": ") + "expected " +
            std::string(expected) + ", found " + shown;
  }
  return false;
}

bool ReadContext::FailText(std::string message) {
  if (error.empty()) error = (file.empty() ? "" : file + ": ") + (path.empty() ? "" : path + ": ") + message;
  return false;
}

// Returns a pointer into the table, or null for a value without a name. When two names share a
// value, the one listed first wins.
const std::string* EnumInfo::NameOf(int v) const {
  for (const auto& [n, x] : values)
    if (x == v) return &n;
  return nullptr;
}
const int* EnumInfo::ValueOf(std::string_view n) const {
  for (const auto& [name, x] : values)
    if (name == n) return &x;
  return nullptr;
}

namespace {
// A static inside a function is built on first use, so registration works even if it runs during
// another file's static initialisation.
std::unordered_map<std::type_index, EnumInfo>& Enums() {
  static std::unordered_map<std::type_index, EnumInfo> m;
  return m;
}
std::vector<const TypeInfo*>& Types() {
  static std::vector<const TypeInfo*> v;
  return v;
}
}  // namespace

const EnumInfo* FindEnumInfo(std::type_index t) {
  auto it = Enums().find(t);
  return it == Enums().end() ? nullptr : &it->second;
}
// Registering the same enum again replaces its names.
void RegisterEnumInfo(std::type_index t, EnumInfo info) { Enums()[t] = std::move(info); }

// Searches this type before its base, so a derived field hides a base field of the same name.
const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& f : t->fields)
      if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& m : t->methods)
      if (m.name == n) return &m;
  return nullptr;
}

// The chain is gathered derived to base, then walked backwards. The pointers aim into the fields
// vectors, so they hold only while no field is added.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
  std::vector<const FieldInfo*> out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const auto& f : (*it)->fields) out.push_back(&f);
  return out;
}

namespace TypeRegistry {
// Duplicates are detected by address, so repeated registration is harmless. Two records with the
// same name are both kept, and Find returns the earlier one.
void Add(const TypeInfo& t) {
  auto& v = Types();
  if (std::find(v.begin(), v.end(), &t) == v.end()) v.push_back(&t);
}
const TypeInfo* Find(std::string_view name) {
  for (const TypeInfo* t : Types())
    if (t->name == name) return t;
  return nullptr;
}
std::vector<const TypeInfo*> All() { return Types(); }
}  // namespace TypeRegistry

namespace detail {

// out needs room for maxN floats. Elements past the array's length stay untouched, which lets
// callers preset defaults; after a failure some may already be overwritten.
bool ReadFloats(const Value& v, float* out, int minN, int maxN, ReadContext& c, const char* expected) {
  if (!v.IsArray() || static_cast<int>(v.size()) < minN || static_cast<int>(v.size()) > maxN)
    return c.Fail(expected, v);
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (!NumberToFloat(v[i], out[i])) return c.Fail(expected, v);
  }
  return true;
}

// Values that are not numbers pass here, leaving the field's own reader to report the wrong type.
// Writing the test as !(x > 0) also rejects NaN.
bool AllPositive(const Value& v) {
  if (v.IsNumber()) return v.AsDouble() > 0;
  if (v.IsArray()) {
    for (const Value& e : v.Items())
      if (e.IsNumber() && !(e.AsDouble() > 0)) return false;
  }
  return true;
}

Value WriteFloats(const float* in, int n) {
  Value v = Value::Array();
  for (int i = 0; i < n; ++i) v.Push(Value(in[i]));
  return v;
}

// Applies fields in the order of the data's keys and stops at the first failure, with earlier
// fields already written. Fields missing from the data keep their current values.
bool ReadRecord(const TypeInfo& t, void* obj, const Value& v, ReadContext& c) {
  if (!v.IsObject()) return c.Fail("an object with fields of " + t.name, v);
  std::string base = c.path;
  for (std::size_t i = 0; i < v.Keys().size(); ++i) {
    const std::string& key = v.Keys()[i];
    // Reading "speed" under path "player" reports errors at "player.speed"; each key starts again
    // from base, so names do not pile up.
    c.path = base + "." + key;
    const FieldInfo* f = t.FindField(key);
    if (!f) return c.FailText("unknown field '" + key + "' of " + t.name);
    if (!f->read(obj, v.Member(i), c)) return false;
  }
  c.path = base;
  return true;
}

Value WriteRecord(const TypeInfo& t, const void* obj) {
  Value v = Value::Object();
  for (const FieldInfo* f : t.AllFields()) v.Set(f->name, f->write(obj));
  return v;
}

void CopyRecord(const TypeInfo& t, const void* s, void* d, const CloneMap& m) {
  for (const FieldInfo* f : t.AllFields()) f->copy(s, d, m);
}

}  // namespace detail

bool FieldTraits<Color>::Read(const Value& v, Color& out, ReadContext& c) {
  if (v.IsString()) {
    // "#rrggbb" or "#rrggbbaa"
    const std::string& s = v.AsString();
    // The length and hex checks come first because std::stoi throws on text it cannot parse.
    // "#ff8000" gives 1, 128/255 (about 0.502), 0 and alpha 1.
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
      auto byte = [&](std::size_t i) { return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f; };
      out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
      return true;
    }
    return c.Fail("a colour [r, g, b(, a)] or \"#rrggbb\"", v);
  }
  // The preset 1 in the last place makes a three-element colour opaque.
  float f[4] = {1, 1, 1, 1};
  if (!detail::ReadFloats(v, f, 3, 4, c, "a colour [r, g, b(, a)] or \"#rrggbb\"")) return false;
  out = {f[0], f[1], f[2], f[3]};
  return true;
}

// Null clears the name. The name is stored without checking that such a template exists.
bool FieldTraits<TemplateRef>::Read(const Value& v, TemplateRef& out, ReadContext& c) {
  if (v.IsNull()) {
    out = {};
    return true;
  }
  if (v.IsString()) {
    out.name = v.AsString();
    return true;
  }
  if (v.IsObject())
    if (const Value* t = v.Find("template"); t && t->IsString()) {
      out.name = t->AsString();
      return true;
    }
  return c.Fail("a template name or {\"template\": NAME}", v);
}

// Resolves the path to an object, then picks the object itself or one of its components. A null
// componentType means the field refers to an object. Null is returned only with an error recorded
// in c.
Object* ReadObjectRef(const Value& v, ReadContext& c, const TypeInfo* componentType) {
  std::string path;
  const Value* comp = nullptr;
  if (v.IsString()) {
    path = v.AsString();
  } else if (v.IsObject() && v.Find("ref") && v.Find("ref")->IsString()) {
    path = v.Find("ref")->AsString();
    comp = v.Find("component");
    for (const auto& k : v.Keys())
      if (k != "ref" && k != "component") {
        c.FailText("unknown key '" + k + "' in a reference (use \"ref\" and \"component\")");
        return nullptr;
      }
  } else {
    c.Fail("a reference {\"ref\": PATH} or {\"ref\": PATH, \"component\": TYPE}", v);
    return nullptr;
  }
  GameObject* go = c.resolveObject ? c.resolveObject(path) : World::Current().FindByPath(path, true);
  if (!go) {
    c.FailText("no object at path '" + path + "'");
    return nullptr;
  }
  const TypeInfo* want = componentType;
  if (comp) {
    if (!comp->IsString()) {
      c.Fail("a component type name", *comp);
      return nullptr;
    }
    const TypeInfo* named = TypeRegistry::Find(comp->AsString());
    if (!named) {
      c.FailText("unknown component type '" + comp->AsString() + "'");
      return nullptr;
    }
    // The data may narrow the field's type but not leave it: a field of a base type accepts a
    // derived component's name, and the lookup below then uses the derived type.
    if (componentType && !named->IsA(*componentType)) {
      c.FailText("component " + named->name + " is not a " + componentType->name);
      return nullptr;
    }
    if (!componentType) {
      c.FailText("a reference to an object takes no \"component\"");
      return nullptr;
    }
    want = named;
  }
  if (!want) return go;
  Component* found = go->GetComponent(*want);
  if (!found) {
    c.FailText("object '" + path + "' has no " + want->name + " component");
    return nullptr;
  }
  return found;
}

// Produces the form ReadObjectRef accepts, naming a component by its concrete type rather than the
// field's. A component without an object gets an empty path.
Value WriteObjectRef(const Object* o) {
  if (!o) return Value();
  Value v = Value::Object();
  if (auto* go = dynamic_cast<const GameObject*>(o)) {
    v.Set("ref", go->Path());
  } else if (auto* c = dynamic_cast<const Component*>(o)) {
    v.Set("ref", c->gameObject() ? c->gameObject()->Path() : std::string());
    v.Set("component", c->Type().name);
  }
  return v;
}

}  // namespace aq
