#pragma once
#include <string>

#include "platform/core/behaviour.h"

namespace aq {

/// A button target that opens a scene, with an optional stored level to write first;
/// stands in for screens that are still to be built.
class SceneLink : public Behaviour {
  AQ_COMPONENT(SceneLink)
  std::string sceneName;
  void Open();
  /// Stores "CurrentLevel" = level, then opens the scene.
  void OpenLevel(int level);
};

}  // namespace aq
