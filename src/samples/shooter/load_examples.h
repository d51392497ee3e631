#pragma once
// The demonstration scenes' launcher buttons: loads a scene by name at once.
#include <string>

#include "platform/core/behaviour.h"

namespace aq {

class LoadExamples : public Behaviour {
  AQ_COMPONENT(LoadExamples)
  void LoadExample(const std::string& level);
};

}  // namespace aq
