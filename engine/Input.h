#pragma once
// This frame's input: touches (the pointer is touch 0) with their phases, and keys.
// A backend feeds raw events between frames; BeginFrame turns them into this frame's state,
// so that a press and release between two frames still gives a Began and then an Ended frame.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
};

// The keys the game reads; Back is Escape or the Android back key, BackTab is Shift+Tab.
enum class Key { Back, Other, Left, Right, Up, Down, Tab, BackTab, Enter, Space, Digit1, Digit2, Digit3, Digit4,
                 Digit5, Digit6, Digit7, Digit8, Digit9, H };
inline constexpr int kKeyCount = static_cast<int>(Key::H) + 1;

class Input {
public:
    // ----- read by the game -----
    static int touchCount();
    static Touch GetTouch(int i);
    static bool AnyKeyDown();   // a key, button or touch went down this frame
    static bool BackKeyDown();  // Escape, or the Android back key
    static bool GetKeyDown(Key k);  // went down this frame
    static bool PointerHeld();
    static Vec2 PointerPosition();

    // ----- fed by backends (canvas coordinates) -----
    static void PointerDown(Vec2 p);
    static void PointerMove(Vec2 p);
    static void PointerUp(Vec2 p);
    static void KeyDown(Key k);

    // Builds this frame's state from the queued events (phase 2).
    static void BeginFrame();
    static void Reset();

private:
    struct RawEvent {
        enum Type { Down, Move, Up } type;
        Vec2 p;
    };
    static std::deque<RawEvent> queue_;
    static std::vector<Touch> touches_;
    static bool held_;
    static Vec2 position_;
    static bool anyKeyDown_, pendingAnyKey_;
    static uint32_t keysDown_, pendingKeys_;  // one bit a Key
};

}  // namespace engine
