#pragma once
// Thread count for Mesa's software rasteriser. It shares the cores with the game's own
// thread, and each of its threads waits for all the others at the start and end of every
// frame; with one thread per core, whichever thread the game's thread displaces holds the
// others up at those waits. Twice as many threads as cores keep the cores busy.

namespace aq {

/// Rasteriser threads for that many usable cores: 0 (keep the driver's choice) below two
/// cores, else twice the cores, at most the driver's limit of 16.
[[nodiscard]] int SoftwareRasteriserThreads(int usableCores);

/// Sets the rasteriser's thread count (LP_NUM_THREADS) for the cores this process may run
/// on, unless the user has set it. Other drivers ignore it. Call before the first GL context.
void SuggestSoftwareRasteriserThreads();

}  // namespace aq
