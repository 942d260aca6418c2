#pragma once
// StatsPage: the texts of the statistics page for one table-size record. Pure formatting,
// no scene: HistoryData puts these strings on its labels, with the words of the player's
// language for the last result and the opponent it was against.
#include <string>

#include "settings/ProfileData.h"

namespace scopa {

struct StatsPage {
    std::string gamesWon, roundsComplete, avePoint, maxPoint, scopa, stebello, rebello, napola;
    std::string lastWin, lastWinCount, maxWinCount;

    // What the last result reads as ("StatLastWon", "StatLastLost" in the text tables), and
    // with the name of the opponent it was against when one is known ("StatLastAgainst",
    // "{0} against {1}": the result, then the name).
    struct ResultWords {
        std::string won, lost;
        std::string against, opponent;
    };

    // `matchInProgressHere`: a match at this table size is being played, so the match it
    // started is left out of the won percentage.
    static StatsPage Of(const ProfileData& record, bool matchInProgressHere, const ResultWords& words);

    // "3(37.5%)": the won matches and their share of `finished`; "-" when none finished.
    static std::string WonText(int won, int finished);
    // The average cut to two decimals, in its shortest form: 3.456 → "3.45", 2.5 → "2.5".
    static std::string AverageText(float average);
};

}  // namespace scopa
