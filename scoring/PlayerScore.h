#pragma once
// PlayerScore: one scoring side of the match — a seat, or in the four-player game a
// partnership (seat 0 with 2, seat 1 with 3) — with the round's seven category values
// and the match totals.
#include <vector>

#include "engine/Object.h"
#include "rules/ScoreRules.h"

namespace scopa {

class PlayerInfo;

class PlayerScore {
public:
    engine::Ref<PlayerInfo> player;
    int coin = 0, point = 0, cardcount = 0, stebello = 0, scopa = 0, rebello = 0, napola = 0;
    int lastPoint = 0;
    int winPoint = 0;
    int roundPoint = 0;

    explicit PlayerScore(PlayerInfo* p = nullptr);
    void SetData(int coin, int point, int cardcount, int stebello, int scopa, int rebello = 0, int napola = 0);
    void AddWinPoint(int p) { winPoint += p; }
    SideValues values() const { return {coin, point, cardcount, stebello, scopa, rebello, napola}; }

    static std::vector<int> RankIndex_Coin(const std::vector<PlayerScore>& sides);
    static std::vector<int> RankIndex_point(const std::vector<PlayerScore>& sides);
    static std::vector<int> RankIndex_cardcount(const std::vector<PlayerScore>& sides);
    static std::vector<int> RankIndex_stebello(const std::vector<PlayerScore>& sides);
    static std::vector<int> RankIndex_scopa(const std::vector<PlayerScore>& sides);
    static std::vector<int> RankIndex_rebello(const std::vector<PlayerScore>& sides);
    static std::vector<int> RankIndex_napola(const std::vector<PlayerScore>& sides);
};

}  // namespace scopa
