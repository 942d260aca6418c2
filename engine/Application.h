#pragma once
// Application: whether the player is with the game. A backend reports the window losing its
// focus or being minimised, and a phone sending the app to the background; while the app is
// away its sound and music are muted and onPause tells the game, which holds its play.
#include "engine/Event.h"

namespace engine {

class Application {
public:
    static bool paused();
    // Fed by backends. A change mutes or unmutes Audio, then raises onPause with the new state.
    static void SetPaused(bool paused);
    static inline Event<bool> onPause;
};

}  // namespace engine
