/*
 * Hands the command line and the windowed runner to RunGame.
 */
#include "app/game_app.h"
#include "app/window/window_app.h"

int main(int argc, char** argv) { return aq::RunGame(argc, argv, aq::RunWindowed); }
