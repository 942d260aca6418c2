#pragma once
// StoredOptions: the game options the player last confirmed, as the preference store holds
// them (table size, match length, the three variants, the custom preset's opponent), read
// on every call. The options panel (Option) stores them and answers under the same names;
// the table, the results and the guide read them here. Which preset is in force is the
// panel's to say (OptionsPanel).
#include <string>

#include "rules/OpponentLevel.h"

namespace scopa {

class StoredOptions {
public:
    static int playerCount();
    static bool Asso_Pigliatutto();
    static bool Rebello();
    static bool Napola();
    static std::string Mode();
    static void SetPlayerCount(int i);
    static void SetMode(const std::string& mode);
    static void SetAsso(bool b);
    static void SetRebello(bool b);
    static void SetNapola(bool b);
    // The level the computer seats play: the custom preset's choice while it is in force,
    // Classic otherwise.
    static OpponentLevel Opponent();
    // The custom preset's stored choice; absent or unknown (a hand-edited store) is Classic.
    static OpponentLevel CustomOpponent();

    static constexpr const char* kPlayerCountKey = "GameMode_PlayerCount";
    static constexpr const char* kAssoKey = "GameMode_Asso_Pigliatutto";
    static constexpr const char* kRebelloKey = "GameMode_Rebello";
    static constexpr const char* kNapolaKey = "GameMode_Napola";
    static constexpr const char* kModeKey = "GameMode_Mode";
    static constexpr const char* kCustomOpponentKey = "GameModeCustom_Opponent";  // a level's name (OpponentLevels::Name)
};

}  // namespace scopa
