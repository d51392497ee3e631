#include "app/window/window_app.h"

#include <iostream>

#include "app/headless_runner.h"

namespace aq {

int RunWindowed(AppOptions& options) {
  // The renderer is not wired in yet: play the same game headless.
  std::cerr << "apequake: no window renderer in this build; playing headless\n";
  if (!options.seconds && !options.frames) options.seconds = 30;
  return RunHeadless(options);
}

}  // namespace aq
