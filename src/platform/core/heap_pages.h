#pragma once
// Large pages for the heap. A big scene reads thousands of small objects spread over tens
// of megabytes every frame; with 4 KiB pages the processor's cache of page translations
// covers a few of them, with 2 MiB pages all. Best effort and once per process: where the
// system or the allocator cannot do it, nothing changes.

namespace aq {

/// Reserves a stretch of the heap ahead of use and asks the system to back it with large
/// pages (transparent huge pages on Linux with the GNU allocator; nothing elsewhere). Call
/// before the scenes are built; later calls do nothing. True when the request was made.
bool PreferLargeHeapPages();

}  // namespace aq
