#pragma once
// DataSaver: the saved match — one record written as JSON text under "Dealer_SaveData" when
// the turn comes to the human, when a round ends and when a match ends, and read back at the
// next start. The stored text is outside input: reading bounds its size, depth, lists and
// names by what a real record holds and checks its types, and a record that does not fit its
// state is refused. The text side lives in DataSaverJson.cpp.
#include <optional>
#include <string>
#include <vector>

#include "session/PlayerSaveData.h"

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

    // Fills the record from the live match and stores it.
    void SaveDataMethod(const std::string& state);
    static std::optional<DataSaver> GetSaveData();
    static bool HasSaveData();

    std::string ToJson() const;
    // Parses a stored text; nullopt with the reason when it is not a record. Keys missing from
    // the text keep the value of a fresh record.
    static std::optional<DataSaver> FromJson(const std::string& text, std::string& error);
    // Whether the record can be resumed in its state; the reason when it cannot.
    bool Consistent(std::string& problem) const;

    static int SeatCount(const std::string& playermode);  // 0 for an unknown table size

    bool operator==(const DataSaver&) const = default;
};

}  // namespace scopa
