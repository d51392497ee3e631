#include "platform/core/fatal.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/log.h"

namespace aq {

void Fatal(std::string_view message) {
  LogError(message);
  // Echo may be off (tests): the reason must still reach stderr before the abort.
  std::fprintf(stderr, "fatal: %.*s\n", static_cast<int>(message.size()), message.data());
  std::abort();
}

}  // namespace aq
