#include "platform/core/build_once.h"

#include <sys/resource.h>
#include <unistd.h>

namespace aq {

void LowerThisThreadPriority() {
  // On Linux (and Android) a nice value set for a thread id applies to that thread alone.
  (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
}

}  // namespace aq
