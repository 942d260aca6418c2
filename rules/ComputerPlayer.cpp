#include "rules/ComputerPlayer.h"

#include <algorithm>

namespace scopa {

bool ComputerPlayer::IsLenient(int gamesStart, int gamesWon) {
    if (gamesStart <= kBeginnerGames) return true;
    return static_cast<double>(gamesWon) / static_cast<double>(gamesStart) < kWeakWinRatio;
}

namespace {
int Prime(int value) { return value >= 1 && value <= 10 ? CaculateCard::kPrimePoints[value - 1] : 0; }

std::string Suit(const std::string& name) { return name.substr(0, name.find('-')); }
}  // namespace

int ComputerPlayer::ChooseCard(const View& v, const std::function<int(int, int)>& range) {
    int n = static_cast<int>(v.hand.size());
    if (n == 0) return 0;
    range(0, n);  // a first draw that no rule reads: it keeps every later draw in its place
    int r = range(0, 100);
    if (v.lenient && r < kRandomPlayPercent) return range(0, n);

    if (!v.tableNames.empty()) {
        int tableSum = CaculateCard::Sum(v.tableNames);
        bool settebelloOnTable = std::find(v.tableNames.begin(), v.tableNames.end(), "d-7") != v.tableNames.end();
        int remembered = -1, bestPrime = 0;
        for (int i = 0; i < n; ++i) {
            int val = v.handValues[static_cast<size_t>(i)];
            const std::string& name = v.hand[static_cast<size_t>(i)];
            if (tableSum == val) return i;  // takes the whole table
            if (v.asso && val == 1 && !CaculateCard::ContainsValue(v.tableSlots, 1)) return i;
            if (name == "d-7" && CaculateCard::ContainsValue(v.tableSlots, 7)) return i;
            if (settebelloOnTable && ((val >= 8 && CaculateCard::ContainsValue(v.tableSlots, val - 7)) || val == 7))
                return i;
            if (!CaculateCard::CaculateCardSum(v.tableSlots, val).empty() && Prime(val) > bestPrime) {
                remembered = i;
                bestPrime = Prime(val);
            }
        }
        if (remembered >= 0) return remembered;
    }

    // Discard: the non-coins card with the fewest primiera points, keeping sevens, sixes
    // and the settebello; failing that the last coins card within the limit, or the first.
    int limit = v.asso ? kDiscardLimitAceTakesAll : kDiscardLimit;
    int discard = -1, coinCandidate = 0;
    for (int i = 0; i < n; ++i) {
        const std::string& name = v.hand[static_cast<size_t>(i)];
        if (name == "d-7") continue;
        int p = Prime(v.handValues[static_cast<size_t>(i)]);
        if (p > limit) continue;
        if (Suit(name) != "d") {
            limit = p;
            discard = i;
        } else {
            coinCandidate = i;
        }
    }
    return discard >= 0 ? discard : coinCandidate;
}

}  // namespace scopa
