#pragma once
// Test network whose reachability is set by the test.
#include "platform/services/network.h"

namespace aq {

class FakeNetwork final : public Network {
 public:
  explicit FakeNetwork(bool reachable = true) : reachable_(reachable) {}
  void SetReachable(bool reachable) { reachable_ = reachable; }

 protected:
  [[nodiscard]] bool QueryReachable() const override { return reachable_; }

 private:
  bool reachable_;
};

}  // namespace aq
