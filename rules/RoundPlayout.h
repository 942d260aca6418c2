#pragma once
// RoundPlayout: a round played on to its end on MatchRules, as the table plays it — a card
// lays, takes or takes the chosen set; the turn passes round; every empty set of hands is
// dealt three more from the stock; the last capturer sweeps the table. The seats choose by
// the computer's rules (no random card). The expert's search plays its imagined matches out
// with it.
#include <string>

#include "rules/CaptureSet.h"
#include "rules/CardId.h"
#include "rules/MatchState.h"

namespace scopa {

class RoundPlayout {
public:
    // Plays `card` of the seat whose turn it is; `set` is taken when the card offers a choice
    // and it is one of them, else the computer's pick.
    static void Play(MatchState& m, CardId card, const CaptureSet& set = {});
    // Passes the turn on, plays every seat by the rules until hands and stock are empty,
    // then gives the table to the last capturer. The stock is dealt from its top, as the
    // table deals it: a caller that imagines a stock shuffles it first.
    static void Finish(MatchState& m);
    // The card the computer's rules play for the seat whose turn it is (leniency off).
    static int RulesCard(const MatchState& m);
};

}  // namespace scopa
