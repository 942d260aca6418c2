#pragma once
// The line --simulate prints for a round: the match and round numbers and each seat's
// captured cards, scopas and match score, as one JSON object. Both simulations, with the
// scene and on the rules alone, print it through here, so that their lines can be compared
// byte for byte.
#include <string>

#include "rules/MatchState.h"

namespace scopa {

class SimulationLine {
public:
    static void Append(std::string& out, int match, int round, const MatchState& m);
    // The closing line: what was played and how fast.
    static void AppendSummary(std::string& out, int matches, long rounds, int players, const std::string& mode,
                              double seconds);
};

}  // namespace scopa
