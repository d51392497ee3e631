#pragma once
// The window's drawing, run at the frame's render step: after LateUpdate and before the
// end-of-frame destruction and scene change, so a frame shows the state its updates made.
#include <functional>
#include <utility>

#include "platform/core/world.h"

namespace aq {

class WindowRenderStep final : public System {
 public:
  explicit WindowRenderStep(std::function<void()> draw) : draw_(std::move(draw)) {}
  void Render() override {
    if (draw_) draw_();
  }

 private:
  std::function<void()> draw_;
};

}  // namespace aq
