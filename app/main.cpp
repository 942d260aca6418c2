#include <SDL_main.h>

#include "app/App.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

// On Android SDL_main.h renames this to SDL_main, which SDL's Java activity calls.
int main(int argc, char* argv[]) {
    int status = scopa::App::Main(argc, argv);
#ifdef __EMSCRIPTEN__
    // A page keeps its program running after main returns; one that could not start ends, so
    // that the page can say so.
    if (status != 0) emscripten_force_exit(status);
#endif
    return status;
}
