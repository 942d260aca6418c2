#pragma once
// TestObj: the debug panel's state that the game-speed factor reads (triple speed).
// The panel itself is not built yet; the flag stays off.
namespace scopa {

class TestObj {
public:
    static inline bool time3 = false;
    static void ResetStatics() { time3 = false; }
};

}  // namespace scopa
