#pragma once
// Value: a small JSON-like tree that carries field values between data files, scenario
// scripts, the inspector and the reflection tables, without pulling a JSON library into
// every header.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace aq {

class Value {
 public:
  enum class Kind { Null, Bool, Int, Float, String, Array, Object };

  Value() = default;
  Value(bool b) : kind_(Kind::Bool), b_(b) {}
  Value(int i) : kind_(Kind::Int), i_(i) {}
  Value(std::int64_t i) : kind_(Kind::Int), i_(i) {}
  Value(double d) : kind_(Kind::Float), d_(d) {}
  Value(float d) : kind_(Kind::Float), d_(d) {}
  Value(const char* s) : kind_(Kind::String), s_(s) {}
  Value(std::string s) : kind_(Kind::String), s_(std::move(s)) {}
  static Value Array() { Value v; v.kind_ = Kind::Array; return v; }
  static Value Object() { Value v; v.kind_ = Kind::Object; return v; }

  [[nodiscard]] Kind kind() const { return kind_; }
  [[nodiscard]] bool IsNull() const { return kind_ == Kind::Null; }
  [[nodiscard]] bool IsBool() const { return kind_ == Kind::Bool; }
  [[nodiscard]] bool IsInt() const { return kind_ == Kind::Int; }
  [[nodiscard]] bool IsNumber() const { return kind_ == Kind::Int || kind_ == Kind::Float; }
  [[nodiscard]] bool IsString() const { return kind_ == Kind::String; }
  [[nodiscard]] bool IsArray() const { return kind_ == Kind::Array; }
  [[nodiscard]] bool IsObject() const { return kind_ == Kind::Object; }

  [[nodiscard]] bool AsBool() const { return b_; }
  [[nodiscard]] std::int64_t AsInt() const { return kind_ == Kind::Float ? static_cast<std::int64_t>(d_) : i_; }
  [[nodiscard]] double AsDouble() const { return kind_ == Kind::Int ? static_cast<double>(i_) : d_; }
  [[nodiscard]] const std::string& AsString() const { return s_; }

  // Arrays
  [[nodiscard]] std::size_t size() const { return items_.size(); }
  [[nodiscard]] const Value& operator[](std::size_t i) const { return items_[i]; }
  void Push(Value v) { items_.push_back(std::move(v)); }
  [[nodiscard]] const std::vector<Value>& Items() const { return items_; }

  // Objects (member order is kept)
  [[nodiscard]] const Value* Find(std::string_view key) const;
  void Set(std::string key, Value v);
  /// Adds a member without looking for an earlier one of that key: for builders that
  /// know their keys are new (a parser that refuses duplicates, a sorted dump).
  void Append(std::string key, Value v);
  [[nodiscard]] const std::vector<std::string>& Keys() const { return keys_; }
  /// Member i of an object (in the order of Keys()).
  [[nodiscard]] const Value& Member(std::size_t i) const { return items_[i]; }

  /// Compact JSON text of the value (for logs, dumps and messages).
  [[nodiscard]] std::string ToJson() const;
  /// A short name of the kind for error messages ("a number", "a text", ...).
  [[nodiscard]] static const char* KindName(Kind k);

 private:
  Kind kind_ = Kind::Null;
  bool b_ = false;
  std::int64_t i_ = 0;
  double d_ = 0;
  std::string s_;
  std::vector<Value> items_;
  std::vector<std::string> keys_;
};

}  // namespace aq
