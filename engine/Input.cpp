/*
 * Turns raw pointer and key events into one consistent state a frame. The backend calls only
 * append to a queue or set pending bits, and the getters read only what the last BeginFrame built,
 * so their answers hold still until the next one. BeginFrame therefore has to run before the game
 * reads its input.
 */
#include "engine/Input.h"

namespace engine {

std::deque<Input::RawEvent> Input::queue_;
std::vector<Touch> Input::touches_;
bool Input::held_ = false;
Vec2 Input::position_;
bool Input::anyKeyDown_ = false, Input::pendingAnyKey_ = false;
uint32_t Input::keysDown_ = 0, Input::pendingKeys_ = 0;
static_assert(kKeyCount <= 32, "a key is a bit of a 32-bit mask");

namespace {
uint32_t Bit(Key k) { return uint32_t{1} << static_cast<int>(k); }
}  // namespace

int Input::touchCount() { return static_cast<int>(touches_.size()); }
Touch Input::GetTouch(int i) { return touches_.at(static_cast<size_t>(i)); }
bool Input::AnyKeyDown() { return anyKeyDown_; }
bool Input::BackKeyDown() { return GetKeyDown(Key::Back); }
bool Input::GetKeyDown(Key k) { return (keysDown_ & Bit(k)) != 0; }
bool Input::PointerHeld() { return held_; }
Vec2 Input::PointerPosition() { return position_; }

void Input::PointerDown(Vec2 p) { queue_.push_back({RawEvent::Down, p}); }
void Input::PointerMove(Vec2 p) { queue_.push_back({RawEvent::Move, p}); }
void Input::PointerUp(Vec2 p) { queue_.push_back({RawEvent::Up, p}); }
void Input::KeyDown(Key k) {
    pendingAnyKey_ = true;
    pendingKeys_ |= Bit(k);
}

void Input::BeginFrame() {
    anyKeyDown_ = pendingAnyKey_;
    keysDown_ = pendingKeys_;
    pendingAnyKey_ = false;
    pendingKeys_ = 0;

    // The frame that shows Ended still reports the pointer as held; it is let go here, one frame
    // later, before the next press is looked at.
    bool wasEnded = !touches_.empty() && touches_[0].phase == TouchPhase::Ended;
    touches_.clear();
    if (wasEnded) held_ = false;

    Vec2 start = position_;
    bool moved = false;
    // Consume moves freely, but at most one press or release per frame.
    while (!queue_.empty()) {
        RawEvent ev = queue_.front();
        if (ev.type == RawEvent::Move) {
            queue_.pop_front();
            position_ = ev.p;
            // Compared with the position at the frame's start, so moving away and back still
            // counts as Moved.
            moved = moved || !(ev.p == start);
            continue;
        }
        if (ev.type == RawEvent::Down) {
            if (held_) {  // a second press without a release: treat the first as released
                queue_.pop_front();
                continue;
            }
            queue_.pop_front();
            held_ = true;
            position_ = ev.p;
            anyKeyDown_ = true;
            touches_.push_back({0, position_, TouchPhase::Began});
            // What is left in the queue waits: Down, Up, Down, Up gathered in one gap plays as
            // Began, Ended, Began, Ended over four frames.
            return;
        }
        // Up
        queue_.pop_front();
        // A release with no press before it is dropped and leaves the position alone.
        if (!held_) continue;
        position_ = ev.p;
        touches_.push_back({0, position_, TouchPhase::Ended});
        return;
    }
    if (held_) touches_.push_back({0, position_, moved ? TouchPhase::Moved : TouchPhase::Stationary});
}

void Input::Reset() {
    queue_.clear();
    touches_.clear();
    held_ = false;
    position_ = {};
    anyKeyDown_ = pendingAnyKey_ = false;
    keysDown_ = pendingKeys_ = 0;
}

}  // namespace engine
