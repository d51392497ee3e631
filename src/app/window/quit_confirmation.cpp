/*
 * Asks through a modal SDL message box and reduces the answer to yes or no.
 */
#include "app/window/quit_confirmation.h"

#include <SDL.h>

namespace aq {

bool ConfirmQuit(SDL_Window* window) {
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Keep playing"},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Quit"},
  };
  const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, window, "apequake", "Quit apequake?", 2, buttons, nullptr};
  int chosen = 0;
  // A box that fails to show, or is closed without a choice (SDL gives -1), counts as keep
  // playing.
  return SDL_ShowMessageBox(&box, &chosen) == 0 && chosen == 1;
}

}  // namespace aq
