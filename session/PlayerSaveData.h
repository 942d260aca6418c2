/*
 * Holds one seat's state as plain values that own their cards, and compares two such states member
 * by member, so a different card order makes them unequal.
 */
#pragma once
// PlayerSaveData: one seat of the saved match.
#include <string>
#include <vector>

namespace scopa {

class PlayerInfo;

struct PlayerSaveData {
    int headID = -1;
    std::vector<std::string> handCards;
    std::vector<std::string> PointCards;
    std::vector<std::string> scopaCards;
    int scopa = 0;
    int stebello = 0;
    int rebello = 0;
    int winPoint = 0;

    PlayerSaveData() = default;
    explicit PlayerSaveData(const PlayerInfo& seat);

    bool operator==(const PlayerSaveData&) const = default;
};

}  // namespace scopa
