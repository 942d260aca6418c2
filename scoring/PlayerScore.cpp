/*
 * Stores one side's category values and ranks the sides in each category. The RankIndex functions
 * only name a field; RankBy collects it from the sides and leaves the ranking to ScoreRules.
 */
#include "scoring/PlayerScore.h"

#include "match/PlayerInfo.h"

namespace scopa {

PlayerScore::PlayerScore(PlayerInfo* p) : player(p) {}

// Replaces the seven category values only. lastPoint, winPoint and roundPoint are left alone, as
// the totals have to last from round to round.
void PlayerScore::SetData(int coin_, int point_, int cardcount_, int stebello_, int scopa_, int rebello_, int napola_) {
    coin = coin_, point = point_, cardcount = cardcount_, stebello = stebello_, scopa = scopa_, rebello = rebello_,
    napola = napola_;
}

namespace {
// The member pointer selects the column. Values keep the order of the sides, so coins of 6 and 4
// give {6, 4}.
std::vector<int> RankBy(const std::vector<PlayerScore>& sides, int PlayerScore::*field) {
    std::vector<int> v;
    for (auto& s : sides) v.push_back(s.*field);
    return ScoreRules::RankIndex(v);
}
}  // namespace

std::vector<int> PlayerScore::RankIndex_Coin(const std::vector<PlayerScore>& s) { return RankBy(s, &PlayerScore::coin); }
std::vector<int> PlayerScore::RankIndex_point(const std::vector<PlayerScore>& s) { return RankBy(s, &PlayerScore::point); }
std::vector<int> PlayerScore::RankIndex_cardcount(const std::vector<PlayerScore>& s) {
    return RankBy(s, &PlayerScore::cardcount);
}
std::vector<int> PlayerScore::RankIndex_stebello(const std::vector<PlayerScore>& s) {
    return RankBy(s, &PlayerScore::stebello);
}
std::vector<int> PlayerScore::RankIndex_scopa(const std::vector<PlayerScore>& s) { return RankBy(s, &PlayerScore::scopa); }
std::vector<int> PlayerScore::RankIndex_rebello(const std::vector<PlayerScore>& s) {
    return RankBy(s, &PlayerScore::rebello);
}
std::vector<int> PlayerScore::RankIndex_napola(const std::vector<PlayerScore>& s) {
    return RankBy(s, &PlayerScore::napola);
}

}  // namespace scopa
