#pragma once
// The line --simulate prints for a round: the match and round numbers and each seat's
// captured cards, scopas and match score, as one JSON object. Both simulations, with the
// scene and on the rules alone, print it through here, so that their lines can be compared
// byte for byte.
#include <string>
#include <vector>

#include "rules/MatchState.h"
#include "rules/ScoreRules.h"

namespace scopa {

// The matches each seat won (each side with four players), and single rounds that ended level.
struct SimulationTally {
    std::vector<int> wins;
    int draws = 0;
    explicit SimulationTally(int players) : wins(static_cast<size_t>(players == 4 ? 2 : players), 0) {}
    void Add(const Decision& ended);
};

class SimulationLine {
public:
    static void Append(std::string& out, int match, int round, const MatchState& m);
    // The closing line: what was played, who played the bottom seat and the others, who won and how fast.
    static void AppendSummary(std::string& out, int matches, long rounds, int players, const std::string& mode,
                              const std::string& bottom, const std::string& top, const SimulationTally& tally,
                              double seconds);
};

}  // namespace scopa
