#pragma once
// ExactEnd: the rest of a round solved exactly once it is small enough. With the stock empty
// the cards a seat has not seen are all in the other hands: every way they can lie there is
// a world, and in each world every line of play is followed to the round's end, each seat
// choosing at its turn what is worth most to its own side (max-n; with two sides, minimax),
// on the round's real score and the match equity (MatchEquity). A search that weighs each
// play over these worlds needs no sampling: it is the same on any machine.
#include <array>
#include <vector>

#include "rules/MatchState.h"
#include "rules/PublicView.h"
#include "rules/Round.h"

namespace scopa {

class ExactEnd {
public:
    // Enough for the whole last deal at two and three players, and at four once each hand
    // is down to two cards.
    static constexpr long kMaxLines = 6000;

    // The worlds `view` can be in, each equally likely: empty while the stock holds cards or
    // while worlds times lines of play would pass `maxLines`.
    static std::vector<MatchState> Worlds(const PublicView& view, long maxLines = kMaxLines);
    // The worth to each side (0 to 1) of `round` played on to its end as above, from any phase.
    static std::array<double, 3> Solve(const Round& round);
    // The side a seat plays for: its partnership at four players, else itself.
    static int SideOf(const MatchState& m, int seat) { return m.fourPlayers() ? seat % 2 : seat; }
};

}  // namespace scopa
