#pragma once
// BrowserLoop: the game's frames in a web page. The browser calls one frame at each refresh
// of the screen, and after a frame that changed the player's store the page is asked to copy
// the data folder to IndexedDB. The run lasts as long as the page: a page is never quit by
// the game, the browser ends it. For the page's tests, scopa_state() returns the state dump.
#include <memory>

#include "app/GameRun.h"

namespace scopa {

class BrowserLoop {
public:
    static void Start(std::unique_ptr<GameRun> run);
};

}  // namespace scopa
