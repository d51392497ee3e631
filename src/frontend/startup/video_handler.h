#pragma once
#include "platform/core/behaviour.h"

namespace aq {

/// Intro-video scene: keeps the screen awake, writes the first-run defaults on the very
/// first start, and moves on to the main menu after 2 s.
class VideoHandler : public Behaviour {
  AQ_COMPONENT(VideoHandler)
  void Start() override;
  void LoadScene();
};

}  // namespace aq
