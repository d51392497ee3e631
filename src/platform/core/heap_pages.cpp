#include "platform/core/heap_pages.h"

#include <array>
#include <cstdint>
#include <cstdlib>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace aq {

namespace {

bool Request() {
#if defined(__linux__) && defined(__GLIBC__) && defined(MADV_HUGEPAGE)
  // The heap grows by this much at a time from now on; what is not touched costs address
  // space only.
  constexpr int kReserve = 256 << 20;
  constexpr std::size_t kBlock = 64 << 10;  // under the size the allocator maps apart
  if (mallopt(M_TOP_PAD, kReserve) != 1) return false;
  void* const before = sbrk(0);
  std::array<void*, 8> blocks{};
  for (void*& b : blocks) b = std::malloc(kBlock);
  for (void* b : blocks) std::free(b);
  void* const after = sbrk(0);
  if (before == reinterpret_cast<void*>(-1) || after == reinterpret_cast<void*>(-1)) return false;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t start = (reinterpret_cast<std::uintptr_t>(before) + page - 1) / page * page;
  const auto end = reinterpret_cast<std::uintptr_t>(after);
  // Another allocator in front (a sanitizer's) leaves the heap where it was.
  if (end <= start) return false;
  return madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE) == 0;
#else
  return false;
#endif
}

}  // namespace

bool PreferLargeHeapPages() {
  static const bool requested = Request();
  return requested;
}

}  // namespace aq
