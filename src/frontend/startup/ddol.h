#pragma once
#include "platform/core/behaviour.h"

namespace aq {

/// Keeps its object alive across scene loads.
class DDOL : public Behaviour {
  AQ_COMPONENT(DDOL)
  void Awake() override;
};

}  // namespace aq
