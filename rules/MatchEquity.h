#pragma once
// MatchEquity: what the end of a round is worth to one side, from 0 (the match is lost) to
// 1 (won). The round is scored by the real categories and added to the match; a single-round
// match is then decided, and a points match is worth its decision or, while it goes on, the
// chance of winning it from the new scores. That chance comes from a model of the rounds
// still to play, each side's points drawn from the spread the computer's rules score
// against each other. The expert's search weighs its imagined rounds with it.
#include <vector>

#include "rules/MatchState.h"

namespace scopa {

class MatchEquity {
public:
    // The worth to `side` of a round that has been played out (hands and stock empty, the
    // table swept), before its points are added to the match.
    static double OfRoundEnd(const MatchState& m, int side);
    // The chance that side 0 wins a points match from these match scores (2 or 3 sides),
    // when a side needs `toWin` points and must lead alone.
    static double ChanceToWin(const std::vector<int>& scores, int toWin);
};

}  // namespace scopa
