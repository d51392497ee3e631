#pragma once
// One wave of the tower-defence template: which enemy, how many, how fast.
#include "platform/core/reflection.h"

namespace aq {

struct Wave {
  AQ_TYPE(Wave)
  TemplateRef enemy;
  int count = 0;
  /// Enemies spawned per second.
  float rate = 1;
};

}  // namespace aq
