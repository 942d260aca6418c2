/*
 * Turns repeated reports of the app's state into single changes of one shared flag.
 */
#include "engine/Application.h"

#include "engine/Audio.h"
#include "engine/Log.h"

namespace engine {

namespace {
bool& Paused() {
    static bool paused = false;
    return paused;
}
}  // namespace

bool Application::paused() { return Paused(); }

void Application::SetPaused(bool paused) {
    if (Paused() == paused) return;
    // Set before the calls below, so onPause listeners already read the new state.
    Paused() = paused;
    Log::Info(paused ? "the app went to the background" : "the app came back");
    Audio::SetPaused(paused);
    onPause.Raise(paused);
}

}  // namespace engine
