#pragma once
// A live screen that a rewarded video pays into (the store page, the level HUD, the
// gorilla). They are front-end and level classes, reached by their registered names and
// reflected members so the ad layer does not depend on them. A target that is not live
// reads empty and every operation on it does nothing.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/value.h"

namespace aq {

class Behaviour;
class GameObject;

class RewardTarget {
 public:
  /// The class's Instance: its cached "_instance" when that is live, else the first live
  /// object of the class; empty when there is none.
  [[nodiscard]] static RewardTarget Find(std::string_view typeName);

  [[nodiscard]] bool IsLive() const { return behaviour_ != nullptr; }
  /// Calls a reflected method with no argument; false when it is absent.
  bool Call(std::string_view method) const;
  /// Writes a reflected field; false (and one error line) when it is absent or refuses it.
  bool Set(std::string_view field, const Value& value) const;
  /// Reads a reflected field; nullopt when it is absent.
  [[nodiscard]] std::optional<Value> Get(std::string_view field) const;
  /// The object a reflected reference field points to (nullptr when empty or absent).
  [[nodiscard]] GameObject* ObjectAt(std::string_view field) const;

 private:
  explicit RewardTarget(Behaviour* behaviour) : behaviour_(behaviour) {}
  Behaviour* behaviour_ = nullptr;
};

}  // namespace aq
