/*
 * Walks the loaded shared objects and pins those whose path contains "_dri.so".
 */
#include "app/window/gl_driver_pin.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace aq {

void PinGlDriver() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        // RTLD_NOLOAD loads nothing new; it lets RTLD_NODELETE be set on the library already in
        // memory.
        if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
          (void)dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        // Zero continues the walk; any other value would end it.
        return 0;
      },
      nullptr);
}

}  // namespace aq
