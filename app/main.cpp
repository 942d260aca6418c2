#include <SDL_main.h>

#include "app/App.h"

// On Android SDL_main.h renames this to SDL_main, which SDL's Java activity calls.
int main(int argc, char* argv[]) { return scopa::App::Main(argc, argv); }
