#pragma once
// Whether the machine has a network connection, as the ad and remote-configuration code
// asks before any request. Scripts and tests can force the answer.
#include <optional>

namespace aq {

class Network {
 public:
  virtual ~Network() = default;

  /// The forced answer when one is set, else the machine's answer.
  [[nodiscard]] bool IsReachable() const;
  /// Forces IsReachable to this answer; nullopt goes back to the machine's answer.
  void SetOverride(std::optional<bool> reachable) { override_ = reachable; }
  [[nodiscard]] std::optional<bool> Override() const { return override_; }

 protected:
  /// The answer without an override.
  [[nodiscard]] virtual bool QueryReachable() const = 0;

 private:
  std::optional<bool> override_;
};

}  // namespace aq
