#pragma once
// The window's own "Quit apequake?" question, for scenes without an exit panel of their own.
struct SDL_Window;

namespace aq {

/// Shows the question over the window (blocking); true when the player chose to quit.
bool ConfirmQuit(SDL_Window* window);

}  // namespace aq
