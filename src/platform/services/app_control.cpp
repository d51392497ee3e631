/*
 * Raises a quit flag, logging only when it was clear.
 */
#include "platform/services/app_control.h"

#include "platform/core/log.h"

namespace aq {

void AppControl::Quit() {
  if (!quitRequested_) Log("Quit requested");
  quitRequested_ = true;
}

}  // namespace aq
