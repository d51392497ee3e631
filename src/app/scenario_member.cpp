/*
 * Lets a script reach one part of a component's field when the reflection table only handles whole
 * values. Parse cuts the path into a field name and steps, and Find or FindStatic ties them to a
 * field. Read takes the whole field as a Value and follows the steps with At. Write and Normalise
 * rebuild that whole Value with one part exchanged by Replace, then hand it to the field. The
 * field's write produces a Value and its read takes one in, so the names run opposite to Read and
 * Write here.
 */
#include "app/scenario_member.h"

#include <charconv>

namespace aq {

namespace {

// v with the value at steps[from..] replaced by with; false when a step leads outside v.
bool Replace(const Value& v, const std::vector<ScenarioMember::Step>& steps, std::size_t from, const Value& with,
             Value& out) {
  // No steps are left, so the new value stands in for all of v. For steps {2, "m_Scale"}, depth 0
  // copies the list, depth 1 copies the record in element 2, and depth 2 ends here.
  if (from == steps.size()) {
    out = with;
    return true;
  }
  const ScenarioMember::Step& step = steps[from];
  if (const auto* index = std::get_if<std::size_t>(&step)) {
    // The element must already exist: a list of 3 accepts 0 to 2, and index 3 fails rather than
    // appending.
    if (!v.IsArray() || *index >= v.size()) return false;
    out = Value::Array();
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (i != *index) {
        out.Push(v[i]);
        continue;
      }
      Value inner;
      if (!Replace(v[i], steps, from + 1, with, inner)) return false;
      out.Push(std::move(inner));
    }
    return true;
  }
  const std::string& key = std::get<std::string>(step);
  // A missing key is refused too, so a write through a path cannot add a member to a record.
  if (!v.IsObject() || !v.Find(key)) return false;
  out = Value::Object();
  for (std::size_t i = 0; i < v.Keys().size(); ++i) {
    if (v.Keys()[i] != key) {
      out.Set(v.Keys()[i], v.Member(i));
      continue;
    }
    Value inner;
    if (!Replace(v.Member(i), steps, from + 1, with, inner)) return false;
    out.Set(key, std::move(inner));
  }
  return true;
}

bool IsNameChar(char c) { return c != '.' && c != '[' && c != ']'; }

}  // namespace

bool ScenarioMember::Parse(std::string_view text, std::string& field, std::vector<Step>& steps, std::string* error) {
  steps.clear();
  std::size_t i = 0;
  auto name = [&](std::string& out) {
    std::size_t start = i;
    while (i < text.size() && IsNameChar(text[i])) ++i;
    out.assign(text.substr(start, i - start));
    return !out.empty();
  };
  auto fail = [&](const std::string& why) {
    *error = "'" + std::string(text) + "': " + why;
    return false;
  };
  // The path has to open with a name, so "[0]" and ".x" are both refused.
  if (!name(field)) return fail("a member name is missing");
  while (i < text.size()) {
    if (text[i] == '[') {
      const std::size_t close = text.find(']', i);
      if (close == std::string_view::npos) return fail("'[' has no closing ']'");
      std::size_t index = 0;
      const char* first = text.data() + i + 1;
      const char* last = text.data() + close;
      auto [end, ec] = std::from_chars(first, last, index);
      // from_chars takes no sign or space for an unsigned type. The three tests reject "[]", a
      // number too large for size_t, and trailing text such as "[2x]".
      if (first == last || ec != std::errc() || end != last) return fail("an index is a whole number from 0");
      steps.emplace_back(index);
      i = close + 1;
    } else if (text[i] == '.') {
      ++i;
      std::string member;
      if (!name(member)) return fail("a member name is missing after '.'");
      steps.emplace_back(std::move(member));
    } else {
      // Reached by a stray ']' or by text straight after a bracket, as in "list[2]x".
      return fail("unexpected '" + std::string(1, text[i]) + "'");
    }
  }
  return true;
}

std::optional<ScenarioMember> ScenarioMember::Find(Component& comp, std::string_view memberPath, std::string* error) {
  ScenarioMember m;
  m.comp_ = &comp;
  m.text_ = memberPath;
  std::string field;
  if (!Parse(memberPath, field, m.steps_, error)) return std::nullopt;
  m.field_ = comp.Type().FindField(field);
  // A real field named "enabled" wins over the flag. The null field_ is what the other methods
  // test to pick the flag.
  if (!m.field_ && field == "enabled" && m.steps_.empty()) return m;  // every component's flag
  if (!m.field_) {
    *error = comp.Type().name + " has no field '" + field + "'";
    return std::nullopt;
  }
  return m;
}

// comp_ stays null here, so the field's accessors are called with a null object.
std::optional<ScenarioMember> ScenarioMember::FindStatic(const TypeInfo& type, std::string_view memberPath,
                                                         std::string* error) {
  ScenarioMember m;
  m.text_ = memberPath;
  std::string field;
  if (!Parse(memberPath, field, m.steps_, error)) return std::nullopt;
  m.field_ = type.FindField(field);
  if (!m.field_ || !m.field_->isStatic) {
    *error = type.name + " has no static field '" + field + "'";
    return std::nullopt;
  }
  return m;
}

// The result points into v and lives only as long as v does, which is why Read returns a copy.
const Value* ScenarioMember::At(const Value& v, const std::vector<Step>& steps, std::size_t from) {
  const Value* at = &v;
  for (std::size_t s = from; s < steps.size(); ++s) {
    if (const auto* index = std::get_if<std::size_t>(&steps[s])) {
      if (!at->IsArray() || *index >= at->size()) return nullptr;
      at = &(*at)[*index];
    } else {
      at = at->IsObject() ? at->Find(std::get<std::string>(steps[s])) : nullptr;
      if (!at) return nullptr;
    }
  }
  return at;
}

std::optional<Value> ScenarioMember::Read(std::string* error) const {
  if (!field_) return Value(comp_->enabled());
  const Value whole = field_->write(comp_);
  const Value* at = At(whole, steps_);
  if (!at) {
    *error = "'" + text_ + "' leads outside the value " + whole.ToJson();
    return std::nullopt;
  }
  return *at;
}

bool ScenarioMember::Write(const Value& v, ReadContext& ctx) const {
  if (!field_) {
    // Only a true boolean passes; 1 or the text "true" is refused.
    if (!v.IsBool()) return ctx.Fail("true or false", v);
    comp_->SetEnabled(v.AsBool());
    return true;
  }
  if (steps_.empty()) return field_->read(comp_, v, ctx);
  Value whole;
  // The rest of the field goes back in with its current content, so the field's read also runs
  // over the parts that were not named.
  if (!Replace(field_->write(comp_), steps_, 0, v, whole))
    return ctx.FailText("'" + text_ + "' leads outside the value");
  return field_->read(comp_, whole, ctx);
}

std::optional<Value> ScenarioMember::Normalise(const Value& v, ReadContext& ctx) const {
  if (!field_) {
    if (!v.IsBool()) {
      ctx.Fail("true or false", v);
      return std::nullopt;
    }
    return v;
  }
  if (steps_.empty()) return field_->normalise(v, ctx);
  // Inside a list or record the value is put in place and read back through the field,
  // so it takes the same form as the stored one.
  Value whole;
  if (!Replace(field_->write(comp_), steps_, 0, v, whole)) {
    ctx.FailText("'" + text_ + "' leads outside the value");
    return std::nullopt;
  }
  auto normal = field_->normalise(whole, ctx);
  if (!normal) return std::nullopt;
  const Value* at = At(*normal, steps_);
  // Normalising may change the shape of the whole so that the steps no longer fit; v is then
  // returned as given.
  if (!at) return v;
  return *at;
}

}  // namespace aq
