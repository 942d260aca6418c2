#pragma once
// MainThread: the hand-over of work from other threads (an advertising client's reward, a
// web request's answer, an analytics service becoming ready) to the game's thread. Post may
// be called from any thread; the world runs what was posted in phase 6 of the next frame,
// before the delayed calls, in the order it was posted. Posted work has no owner: it checks
// with its own handles that what it touches still exists.
#include <functional>

namespace engine {

class MainThread {
public:
    static void Post(std::function<void()> work);
    // Runs everything posted so far (the world calls it); work posted meanwhile waits.
    static void Drain();
    static size_t Pending();
    static void Clear();
};

}  // namespace engine
