#pragma once
// When a window's frames are swapped, if each swap waits for the next frame's drawing.
//
// A software rasteriser's swap waits on the calling thread until the whole frame is
// rasterised, and the rasteriser only starts on a frame once it is handed over. Handing a
// frame over as it ends and swapping it only when the next frame starts to draw lets the
// game's update of the next frame run while the rasteriser draws this one.

namespace aq {

/// Not deferred: every frame is swapped as it ends. Deferred: the first frame is swapped
/// as it ends, so the window shows it at once; each later one is handed to the driver as
/// it ends and swapped when the next frame starts to draw, or at the next frame's end when
/// nothing was drawn in between.
class SwapSchedule {
 public:
  explicit SwapSchedule(bool deferred = false) : deferred_(deferred) {}

  /// At a frame's end: true to swap now; false to hand the frame to the driver (its swap
  /// is then due at the next SwapBeforeDrawing).
  [[nodiscard]] bool SwapAtFrameEnd();
  /// Before a frame draws: true when the frame before waits for its swap, which then
  /// counts as done.
  [[nodiscard]] bool SwapBeforeDrawing();
  [[nodiscard]] bool Deferred() const { return deferred_; }

 private:
  bool deferred_;
  bool pending_ = false;   // a frame handed over, not swapped yet
  bool shownAny_ = false;  // the first frame has been swapped
};

}  // namespace aq
