#pragma once
// PlayerSaveData: one seat of the saved match, in the record's order bottom, right, top, left.
#include <string>
#include <vector>

namespace scopa {

struct PlayerSaveData {
    int headID = -1;
    std::vector<std::string> handCards;
    std::vector<std::string> PointCards;
    std::vector<std::string> scopaCards;
    int scopa = 0;
    int stebello = 0;
    int rebello = 0;
    int winPoint = 0;

    // The record's fields, each named once: `visit(name, member)` for every one, in order.
    template <class Self, class Visit>
    static void Fields(Self& p, Visit&& visit) {
        visit("headID", p.headID);
        visit("handCards", p.handCards);
        visit("PointCards", p.PointCards);
        visit("scopaCards", p.scopaCards);
        visit("scopa", p.scopa);
        visit("stebello", p.stebello);
        visit("rebello", p.rebello);
        visit("winPoint", p.winPoint);
    }

    bool operator==(const PlayerSaveData&) const = default;
};

}  // namespace scopa
