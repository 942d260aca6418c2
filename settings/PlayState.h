#pragma once
// PlayState: the state of play that every layer of the game reads — the pause, the first deal
// held for a choice, whether a match or the guided game is on, whether matches are saved, the
// debug switches. It sits at the bottom so that the table, its widgets and the panels can read
// what the components above them set; those components name the same variables as their own
// (GameControl::pause, Dealer::state_guide, GameData::TestMode, ...).
#include <functional>
#include <string>

namespace scopa {

class PlayState {
public:
    static inline bool pause = false;         // play waits: a panel is open, or the app is away
    static inline bool waitSelect = false;    // the first deal waits for the player's choice
    static inline bool state_guide = false;   // the guided first game runs
    static inline bool state_gaming = false;  // a match is in progress
    static inline bool saving = true;         // matches are saved, for a player to continue
    static inline bool TestMode = false;      // the debug test mode
    static inline bool firstPlay = false;     // this process ran the first-run set-up
    static inline bool tripleSpeed = false;   // the debug panel's triple speed, for this process

    // The game's own pause (a panel is open). While the app is away `pause` stays set whatever
    // the game asks, so that a panel closing then cannot resume play.
    static void SetPause(bool b);
    // The app went away (the window lost its focus, the phone went to the background) or came back.
    static void SetAway(bool away);
    // The table size ("2Player", ...) of the match in progress, "" with none: the dealer says it.
    static std::string TableInPlay() { return state_gaming && tableInPlay ? tableInPlay() : std::string(); }
    static inline std::function<std::string()> tableInPlay;

    static void ResetStatics();

private:
    static inline bool away_ = false;
    static inline bool gamePause_ = false;  // as SetPause last asked
};

}  // namespace scopa
