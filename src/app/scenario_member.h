#pragma once
// A member named in a scenario script after its type: "field", "list[2]", "list[2].m_Scale",
// "record.inner", or "enabled" (a component's enabled flag). It is read, written and
// compared through the component's reflection table.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/component.h"

namespace aq {

class ScenarioMember {
 public:
  /// One step inside a field's value: an array index or a record member.
  using Step = std::variant<std::size_t, std::string>;

  /// Splits "list[2].m_Scale" into "list" and its steps; false with *error for a malformed
  /// path (empty names, an index that is not a whole number from 0, an unclosed bracket).
  static bool Parse(std::string_view text, std::string& field, std::vector<Step>& steps, std::string* error);

  /// The member of comp; nullopt with *error when the type has no such field.
  static std::optional<ScenarioMember> Find(Component& comp, std::string_view memberPath, std::string* error);
  /// A static member of the type, reached without any object; nullopt with *error when the
  /// type has no static field of that name.
  static std::optional<ScenarioMember> FindStatic(const TypeInfo& type, std::string_view memberPath, std::string* error);

  /// The member's value now; nullopt with *error when a step leads outside the value
  /// (an index past the end of a list).
  [[nodiscard]] std::optional<Value> Read(std::string* error) const;
  /// Sets the member (converted through the field's type); false with ctx.error.
  bool Write(const Value& v, ReadContext& ctx) const;
  /// v in the form Read gives (enum names, references, rotations), for comparing.
  [[nodiscard]] std::optional<Value> Normalise(const Value& v, ReadContext& ctx) const;

  /// The value inside v at steps, or nullptr when a step leads outside it.
  static const Value* At(const Value& v, const std::vector<Step>& steps, std::size_t from = 0);

 private:
  Component* comp_ = nullptr;
  const FieldInfo* field_ = nullptr;  // nullptr: the enabled flag
  std::vector<Step> steps_;
  std::string text_;
};

}  // namespace aq
