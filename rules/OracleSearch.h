#pragma once
// OracleSearch: the ceiling of the simulation's measurements, never a player of the game. It
// reads the whole match — every hand and the order of the stock — so it needs no imagined
// deals: each of its plays is answered by the other side's best reply and the round played
// on by the computer's rules, and once the stock is empty the rest is solved exactly. How far
// the public-view searches fall short of it is how much hidden cards cost them.
#include "rules/ExpertPlayer.h"
#include "rules/MatchState.h"

namespace scopa {

class OracleSearch {
public:
    static ExpertChoice Choose(const MatchState& match, int seat);
};

}  // namespace scopa
