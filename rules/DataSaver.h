#pragma once
// DataSaver: the saved match — one record written as JSON text under "Dealer_SaveData" after
// every play and whenever a seat takes the turn, when a round ends and when a match ends, and
// read back at the next start. Pure: the record's text form, the check that a read record can be resumed, and
// its translation from and to a MatchState. The stored text is outside input: reading checks
// it, and a record that does not fit its state is refused.
#include <optional>
#include <string>
#include <vector>

#include "rules/MatchState.h"
#include "rules/PlayerSaveData.h"

namespace scopa {

class DataSaver {
public:
    std::string gamestate = "GAME_OPTION";
    std::string Mode;
    int turn = 0;
    int lastPlayerToward = -1;
    float roundTime = 0;
    std::string playermode;
    bool isStandardMode = false;
    bool isCustomMode = false;
    bool option_Asso = false;
    bool option_Rebello = false;
    bool option_Napola = false;
    std::vector<std::string> Cardbase;
    std::vector<std::string> tableCards;
    std::vector<std::string> usedCards;
    std::vector<std::string> baseCard;
    std::vector<PlayerSaveData> playersData;  // bottom, right, top, left

    static constexpr const char* kKey = "Dealer_SaveData";
    static constexpr const char* kBrokenKey = "Dealer_SaveData_Refused";
    static constexpr int kSeatRecords = 4;  // bottom, right, top, left

    // The record's fields, each named once, in the order they are written: the writer, the
    // reader and the tests all walk this one list.
    template <class Self, class Visit>
    static void Fields(Self& r, Visit&& visit) {
        visit("gamestate", r.gamestate);
        visit("Mode", r.Mode);
        visit("turn", r.turn);
        visit("lastPlayerToward", r.lastPlayerToward);
        visit("roundTime", r.roundTime);
        visit("playermode", r.playermode);
        visit("isStandardMode", r.isStandardMode);
        visit("isCustomMode", r.isCustomMode);
        visit("option_Asso", r.option_Asso);
        visit("option_Rebello", r.option_Rebello);
        visit("option_Napola", r.option_Napola);
        visit("Cardbase", r.Cardbase);
        visit("tableCards", r.tableCards);
        visit("usedCards", r.usedCards);
        visit("baseCard", r.baseCard);
        visit("playersData", r.playersData);
    }

    std::string ToJson() const;
    // Parses a stored text; nullopt with the reason when it is not a record. Keys missing from
    // the text keep the value of a fresh record.
    static std::optional<DataSaver> FromJson(const std::string& text, std::string& error);
    // Whether the record can be resumed in its state; the reason when it cannot.
    bool Consistent(std::string& problem) const;

    // The record of a match. What only the scene knows (the avatars, the round time, the
    // options' presets) is left at its defaults for the caller to fill.
    static DataSaver Of(const MatchState& match, const std::string& gamestate);
    // The match the record holds. A last capturer of -1 comes back as the human.
    MatchState ToMatch() const;
    // Whether a match in play survives being written in `gamestate`, read back, checked and
    // turned into a match again; what differs when it does not.
    static bool RoundTrips(const MatchState& match, const std::string& gamestate, std::string& problem);

    static int SeatCount(const std::string& playermode);  // 0 for an unknown table size
    // Where seat `seat` of a table of `seats` sits in the record (0 bottom, 1 right, 2 top,
    // 3 left), and back; -1 for a place nobody plays at that table size.
    static int TowardOf(int seats, int seat);
    static int SeatOf(int seats, int toward);

    bool operator==(const DataSaver&) const = default;
};

}  // namespace scopa
