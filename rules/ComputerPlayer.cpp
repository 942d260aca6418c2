#include "rules/ComputerPlayer.h"

#include <array>

#include "rules/CaculateCard.h"

namespace scopa {

bool ComputerPlayer::IsLenient(int gamesStart, int gamesWon) {
    if (gamesStart <= kBeginnerGames) return true;
    return static_cast<double>(gamesWon) / static_cast<double>(gamesStart) < kWeakWinRatio;
}

namespace {
constexpr CardId kSettebello{"d-7"};

// Primiera points by value, 0 for none's value 0: a card's value is always 0–10.
constexpr auto kPrimeOf = [] {
    std::array<int, 11> t{};
    for (int v = 1; v <= 10; ++v) t[static_cast<size_t>(v)] = CaculateCard::kPrimePoints[v - 1];
    return t;
}();

int Prime(int value) { return kPrimeOf[static_cast<size_t>(value)]; }
}  // namespace

int ComputerPlayer::ChooseCard(const View& v, const std::function<int(int, int)>& range) {
    int n = static_cast<int>(v.hand.size());
    if (n == 0) return 0;
    range(0, n);  // a first draw that no rule reads: it keeps every later draw in its place
    int r = range(0, 100);
    if (v.lenient && r < kRandomPlayPercent) return range(0, n);
    return RulesCard(v);
}

int ComputerPlayer::RulesCard(const View& v) {
    int n = static_cast<int>(v.hand.size());
    if (n == 0) return 0;
    if (!v.table.empty()) {
        // The table read once: its sum, the values on it (bit v) and the sums of 1–10 its
        // cards can make (bit s), so that each card of the hand is judged in a few steps.
        int tableSum = 0;
        unsigned values = 0, sums = 1;
        bool settebelloOnTable = false;
        for (CardId c : v.table) {
            int val = c.value();  // 0 for a hole, which adds nothing (no rule asks for bit 0)
            tableSum += val;
            values |= 1u << val;
            sums = (sums | sums << val) & 0x7ffu;
            settebelloOnTable = settebelloOnTable || c == kSettebello;
        }
        auto onTable = [&](int val) { return (values >> val & 1u) != 0; };
        int remembered = -1, bestPrime = 0;
        for (int i = 0; i < n; ++i) {
            CardId card = v.hand[static_cast<size_t>(i)];
            int val = card.value();
            // Played at once when it takes the whole table, sweeps as the ace, takes a seven
            // as the settebello, or takes the settebello; judged together, then acted on.
            bool wholeTable = tableSum == val;
            bool aceSweeps = v.asso && val == 1 && !onTable(1);
            bool settebelloTakes = card == kSettebello && onTable(7);
            bool takesSettebello = settebelloOnTable && ((val >= 8 && onTable(val - 7)) || val == 7);
            if (wholeTable | aceSweeps | settebelloTakes | takesSettebello) return i;
            if (val >= 1 && (sums >> val & 1u) && Prime(val) > bestPrime) {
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
        CardId card = v.hand[static_cast<size_t>(i)];
        if (card == kSettebello) continue;
        int p = Prime(card.value());
        if (p > limit) continue;
        if (!card.coins()) {
            limit = p;
            discard = i;
        } else {
            coinCandidate = i;
        }
    }
    return discard >= 0 ? discard : coinCandidate;
}

}  // namespace scopa
