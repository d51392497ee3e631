#pragma once
// Thread count for Mesa's software rasteriser. It shares the cores with the game's own
// thread, and each of its threads waits for all the others at the start and end of every
// frame; with one thread per core, whichever thread the game's thread displaces holds the
// others up at those waits. Twice as many threads as cores keep the cores busy.
//
// Left to the kernel, those threads pile up on one core's run queue while another core
// idles for milliseconds (about a tenth of both cores' time on a two-core machine), so
// each is pinned to one of the usable cores in turn; they take their tiles from a shared
// queue, so one that runs slower only takes fewer. Pinned, they would hold the game's own
// thread, which feeds them, to a third of a core, so they run a little below its priority.
// A user who sets LP_NUM_THREADS tunes the rasteriser alone: then none of this is done.
#include <optional>
#include <span>
#include <string_view>

namespace aq {

/// Whether the GL_RENDERER string names one of Mesa's software rasterisers.
[[nodiscard]] bool IsSoftwareRasteriser(std::string_view glRenderer);

/// Rasteriser threads for that many usable cores: 0 (keep the driver's choice) below two
/// cores, else twice the cores, at most the driver's limit of 16.
[[nodiscard]] int SoftwareRasteriserThreads(int usableCores);

/// Sets the rasteriser's thread count (LP_NUM_THREADS) for the cores this process may run
/// on, unless the user has set it. Other drivers ignore it. Call before the first GL context.
/// True when the count is this process's own choice (now or at an earlier call).
bool SuggestSoftwareRasteriserThreads();

/// How far below the game thread's priority (nice) the rasteriser threads run.
constexpr int kRasteriserNice = 5;

/// The core for the thread named threadName if it is one of the rasteriser's
/// ("llvmpipe-<n>"): the n-th of cores, round robin. None for any other thread or no cores.
[[nodiscard]] std::optional<int> RasteriserThreadCore(std::string_view threadName, std::span<const int> cores);

/// Pins each of this process's rasteriser threads to its core (RasteriserThreadCore) among
/// those the calling thread may run on, when there are two or more, and sets its priority
/// kRasteriserNice below the calling thread's. Returns how many it pinned (none under
/// other drivers, or off Linux). Call once a GL context exists.
int SpreadSoftwareRasteriserThreads();

}  // namespace aq
