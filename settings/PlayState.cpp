/*
 * Merges two independent causes of a pause, the game's request and the app being away, into the
 * one public flag; each is remembered separately, so ending one leaves the other in force.
 */
#include "settings/PlayState.h"

#include <string>

#include "engine/Log.h"

namespace scopa {

void PlayState::SetPause(bool b) {
    gamePause_ = b;
    pause = b || away_;
    engine::Log::Info(std::string("pause ") + (b ? "on" : "off") + (away_ ? " (the app is away: paused)" : ""));
}

void PlayState::SetAway(bool away) {
    // A repeated report changes nothing and logs nothing.
    if (away == away_) return;
    away_ = away;
    pause = gamePause_ || away_;
    engine::Log::Info(std::string("pause ") + (pause ? "on" : "off") + (away ? ": the app is away" : ": the app is back"));
}

void PlayState::ResetStatics() {
    pause = waitSelect = state_guide = state_gaming = TestMode = firstPlay = tripleSpeed = false;
    saving = true;
    away_ = gamePause_ = false;
    tableInPlay = nullptr;
}

}  // namespace scopa
