#pragma once
// The game's request to end the application; the main loop reads the flag and stops.
namespace aq {

class AppControl {
 public:
  /// Asks the main loop to end after the current frame.
  void Quit();
  [[nodiscard]] bool QuitRequested() const { return quitRequested_; }

 private:
  bool quitRequested_ = false;
};

}  // namespace aq
