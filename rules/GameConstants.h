#pragma once
// The game's string constants: suit letters, match lengths and table sizes, saved states.
#include <string>

namespace scopa {

struct CardType {
    static inline const std::string Club = "c";
    static inline const std::string Diamond = "d";  // the coins suit (denari)
    static inline const std::string Heart = "h";
    static inline const std::string Spade = "s";
};

struct GameMode {
    static inline const std::string OneRound = "OneRound";
    static inline const std::string Point11 = "Point11";
    static inline const std::string Point21 = "Point21";
    static inline const std::string Player2 = "2Player";
    static inline const std::string Player3 = "3Player";
    static inline const std::string Player4 = "4Player";
};

struct GameState {
    static inline const std::string GAME_OPTION = "GAME_OPTION";
    static inline const std::string GAME_START = "GAME_START";  // never written
    static inline const std::string PLAYER_TURN = "PLAYER_TURN";
    static inline const std::string ROUND_END = "ROUND_END";
    static inline const std::string GAME_END = "GAME_END";
};

constexpr int kDeckSize = 40;          // 4 suits × values 1–10
constexpr int kCardsPerDeal = 3;       // each seat receives three cards a deal
constexpr int kTableCardsAtDeal = 4;   // the first deal of a round lays four on the table

}  // namespace scopa
