// Script paths: objects by path from a scene root, by the first live carrier of a type
// (@Type), through a reference member of that component (@Type.field[i].inner), and child
// steps after any of these ("/Name" or "/[i]").
#include <charconv>
#include <limits>

#include "app/scenario_member.h"
#include "app/scenario_script.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/engine.h"

namespace aq {

namespace {

// Empty parts are kept: "A//B" gives "A", "" and "B", and an empty text gives one empty part.
// ResolveObject relies on this to report an empty child step.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = s.find(sep, start);
    parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

// "[]" also counts as an index step, so that the number check in ResolveObject reports it instead
// of a search for a child by that name.
bool IsIndexStep(const std::string& step) { return step.size() >= 2 && step.front() == '[' && step.back() == ']'; }

// Sets the error (when asked for) and gives the empty result.
std::nullptr_t NotFound(std::string* error, std::string message) {
  // The returned nullptr_t converts to whichever pointer type the caller returns, so one helper
  // serves both object and component lookups.
  if (error) *error = std::move(message);
  return nullptr;
}

// The first live component of the type: on an active object first, else on any.
Component* FirstOfType(const World& world, const TypeInfo& type) {
  Component* c = world.FindObjectOfType(type, false);
  return c ? c : world.FindObjectOfType(type, true);
}

// A record outside every scene that the type's static accessor hands out.
Component* FromStaticAccessor(const TypeInfo& type) {
  // Static fields need no object, hence the null passed to refAt. A field that holds nothing, or
  // something other than a component of the wanted type, is passed over and the search goes on.
  for (const FieldInfo* f : type.AllFields()) {
    if (!f->isStatic || !f->refAt) continue;
    if (auto* c = dynamic_cast<Component*>(f->refAt(nullptr, 0)); c && c->Type().IsA(type)) return c;
  }
  return nullptr;
}

// The object that "@Type.member" names.
GameObject* ResolveTyped(const World& world, const std::string& head, std::string* error) {
  const std::string rest = head.substr(1);
  // The first dot ends the type name: "Type.records[0].target" gives "Type" here and
  // "records[0].target" as the member text.
  const std::string typeName = rest.substr(0, rest.find('.'));
  const TypeInfo* type = TypeRegistry::Find(typeName);
  if (!type) return NotFound(error, "unknown component type '" + typeName + "'");
  Component* c = FirstOfType(world, *type);
  if (!c) return NotFound(error, "no live object carries a " + typeName);
  if (rest.size() == typeName.size()) return c->gameObject();

  const std::string memberText = rest.substr(typeName.size() + 1);
  std::string field;
  std::vector<ScenarioMember::Step> steps;
  std::string why;
  if (!ScenarioMember::Parse(memberText, field, steps, &why)) return NotFound(error, "bad path '" + head + "': " + why);
  // The field is looked up on the found component's own type, not on the type named in the path.
  const FieldInfo* f = c->Type().FindField(field);
  if (!f) return NotFound(error, typeName + " has no field '" + field + "'");

  Object* target = nullptr;
  const bool direct = steps.empty() || (steps.size() == 1 && std::holds_alternative<std::size_t>(steps[0]));
  // A plain field asks refAt for entry 0 and "field[2]" asks for entry 2. Deeper paths, and fields
  // without refAt, go through the written value instead. An index beyond int is not passed on,
  // because the cast would change it; target then stays null and the path is reported as empty.
  if (direct && f->refAt) {
    const std::size_t index = steps.empty() ? 0 : std::get<std::size_t>(steps[0]);
    if (index <= static_cast<std::size_t>(std::numeric_limits<int>::max())) target = f->refAt(c, static_cast<int>(index));
  } else {
    // A reference inside a record or list is written as {"ref": PATH}.
    const Value whole = f->write(c);
    const Value* at = ScenarioMember::At(whole, steps);
    const Value* ref = at && at->IsObject() ? at->Find("ref") : nullptr;
    // A null value is a reference that is not set, so it passes here and ends in the "is empty"
    // message. A number, a text or a record without "ref" is no reference at all.
    if (!at || (!ref && !at->IsNull())) return NotFound(error, "'" + head + "' names no reference");
    if (ref && ref->IsString()) target = world.FindByPath(ref->AsString(), true);
  }
  if (auto* go = dynamic_cast<GameObject*>(target)) return go;
  if (auto* comp = dynamic_cast<Component*>(target); comp && comp->gameObject()) return comp->gameObject();
  return NotFound(error, "'" + head + "' is empty");
}

}  // namespace

// Works in two stages: the head is turned into an object, either by type or by scene path, and the
// child steps are then walked from its transform. Any step that fails ends the walk with null.
GameObject* ScenarioContext::ResolveObject(const std::string& path, std::string* error) const {
  World& world = engine.world();
  if (path.empty()) return NotFound(error, "an empty path");
  // The head names an object; child steps follow it.
  std::string head;
  std::vector<std::string> children;
  if (path[0] == '@') {
    const std::size_t slash = path.find('/');
    head = path.substr(0, slash);
    if (slash != std::string::npos) children = Split(path.substr(slash + 1), '/');
  } else {
    const std::vector<std::string> steps = Split(path, '/');
    std::size_t k = 0;
    while (k < steps.size() && !IsIndexStep(steps[k])) ++k;
    // Without an index step the world can look up the whole path at once.
    if (k == steps.size()) {
      GameObject* go = world.FindByPath(path, true);
      if (!go) NotFound(error, "no object at path '" + path + "'");
      return go;
    }
    if (k == 0) return NotFound(error, "'" + path + "' starts with a child step; name an object first");
    // Only the part before the first index step is looked up as a scene path.
    // "Canvas/Panel/[0]/Text" has k = 2, which gives the head "Canvas/Panel" and the children
    // "[0]" and "Text".
    for (std::size_t i = 0; i < k; ++i) head += (i ? "/" : "") + steps[i];
    children.assign(steps.begin() + static_cast<long>(k), steps.end());
  }
  GameObject* go = head[0] == '@' ? ResolveTyped(world, head, error) : world.FindByPath(head, true);
  if (!go) {
    // ResolveTyped has already set a more exact message, which must not be overwritten.
    if (head[0] != '@') NotFound(error, "no object at path '" + head + "'");
    return nullptr;
  }
  // Grows with each step taken, so an error names the object where the walk stopped and not the
  // full path.
  std::string walked = head;
  for (const std::string& step : children) {
    if (step.empty()) return NotFound(error, "an empty step in '" + path + "'");
    Transform* t = go->transform();
    Transform* next = nullptr;
    if (IsIndexStep(step)) {
      std::size_t index = 0;
      const char* first = step.data() + 1;
      const char* last = step.data() + step.size() - 1;
      auto [end, ec] = std::from_chars(first, last, index);
      // Refuses "[]", "[-1]", "[1x]" and numbers too large for size_t.
      if (first == last || ec != std::errc() || end != last)
        return NotFound(error, "'" + step + "' in '" + path + "': a child index is a whole number from 0");
      // Has to come before the lookup below, which indexes directly: with 3 children the last
      // valid step is "[2]".
      if (index >= t->children().size())
        return NotFound(error, "'" + walked + "' has " + std::to_string(t->children().size()) + " children, no " + step);
      next = t->children()[index];
    } else {
      next = t->Find(step);
      if (!next) return NotFound(error, "'" + walked + "' has no child '" + step + "'");
    }
    go = next->gameObject();
    walked += "/" + step;
  }
  return go;
}

Component* ScenarioContext::ResolveComponent(const std::string& path, const TypeInfo& type, std::string* error) const {
  // True for "@Type" alone. A dot or a slash means a member or child step follows, and those go to
  // ResolveObject.
  const bool bareType = path.size() > 1 && path[0] == '@' && path.find_first_of("./") == std::string::npos;
  if (bareType) {
    const TypeInfo* named = TypeRegistry::Find(path.substr(1));
    // The static accessor is tried only when no live object carries the type, so a component in
    // the scene takes precedence.
    if (named && !FirstOfType(engine.world(), *named))
      if (Component* record = FromStaticAccessor(*named)) {
        // The record itself may be the answer even though it has no game object.
        if (record->Type().IsA(type)) return record;
        if (!record->gameObject()) return NotFound(error, "'" + path + "' is no " + type.name);
        return record->gameObject()->GetComponent(type);
      }
  }
  GameObject* go = ResolveObject(path, error);
  if (!go) return nullptr;
  Component* comp = go->GetComponent(type);
  if (!comp) NotFound(error, "'" + path + "' has no " + type.name);
  return comp;
}

ReadContext ScenarioContext::ReadContextFor(const std::string& what) const {
  ReadContext ctx;
  ctx.path = what;
  // The lambda keeps this pointer, so the returned context must not outlive the ScenarioContext.
  // It passes no error string, so a reference that cannot be resolved shows up only as null.
  ctx.resolveObject = [this](std::string_view p) { return ResolveObject(std::string(p), nullptr); };
  return ctx;
}

}  // namespace aq
