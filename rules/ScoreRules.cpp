#include "rules/ScoreRules.h"

#include <algorithm>
#include <cstdint>

namespace scopa {

namespace {
constexpr int kNapolaMinimum = 3;  // ace, two and three of coins
constexpr int kSuitSize = 10;
constexpr int kCoins = 1;  // the suit of coins in the deck order

// The side that is first and alone in a single-point category, or -1 on a tie at the top (or
// with fewer than two sides): the first of RankIndex's order when the second is lower.
int SinglePointWinner(const std::vector<SideValues>& sides, int SideValues::*field) {
    if (sides.size() < 2) return -1;
    int best = 0;
    bool shared = false;
    for (size_t i = 1; i < sides.size(); ++i) {
        int v = sides[i].*field, top = sides[static_cast<size_t>(best)].*field;
        if (v > top) best = static_cast<int>(i), shared = false;
        else if (v == top) shared = true;
    }
    return shared ? -1 : best;
}
}  // namespace

int ScoreRules::CoinCount(const std::vector<CardId>& captured) {
    return static_cast<int>(std::count_if(captured.begin(), captured.end(), [](CardId c) { return c.coins(); }));
}

int ScoreRules::NapolaValue(const std::vector<CardId>& captured) {
    // A bit mask makes the order of the pile irrelevant. Coins 1, 2, 3 and 5 give 3, since the run
    // breaks at 4; coins 1 and 2 alone give 0.
    uint64_t pile = 0;
    for (CardId c : captured) pile |= c.bit();
    int result = 0;
    for (int v = 1; v <= kSuitSize; ++v) {
        if (!(pile & CardId::Of(kCoins, v).bit())) break;
        if (v >= kNapolaMinimum) result = v;
    }
    return result;
}

std::vector<int> ScoreRules::RankIndex(const std::vector<int>& input) {
    std::vector<int> values = input;
    std::vector<int> indices(values.size());
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
    size_t n = values.size();
    // The strict comparison never swaps equal values, which keeps the lower index first: {2, 5, 5}
    // ranks as 1, 2, 0. Writing p + 1 < n instead of p < n - 1 avoids unsigned wrap-around on
    // empty input.
    for (size_t p = 0; p + 1 < n; ++p)
        for (size_t k = 0; k + 1 < n - p; ++k)
            if (values[k] < values[k + 1]) {
                std::swap(values[k], values[k + 1]);
                std::swap(indices[k], indices[k + 1]);
            }
    return indices;
}

std::vector<SideAward> ScoreRules::Award(const std::vector<SideValues>& sides) {
    std::vector<SideAward> out(sides.size());
    struct Single {
        int SideValues::*field;
        Outcome SideAward::*outcome;
    };
    const Single singles[] = {{&SideValues::coin, &SideAward::coin},
                              {&SideValues::point, &SideAward::point},
                              {&SideValues::cardcount, &SideAward::cardcount},
                              {&SideValues::stebello, &SideAward::stebello},
                              {&SideValues::rebello, &SideAward::rebello}};
    for (auto& s : singles) {
        int winner = SinglePointWinner(sides, s.field);
        for (size_t i = 0; i < out.size(); ++i) {
            bool won = static_cast<int>(i) == winner;
            out[i].*(s.outcome) = winner < 0 ? Outcome::Tied : won ? Outcome::Won : Outcome::Lost;
        }
        if (winner >= 0) out[static_cast<size_t>(winner)].points += 1;
    }
    for (size_t i = 0; i < out.size(); ++i) out[i].points += sides[i].scopa + sides[i].napola;
    return out;
}

std::vector<int> ScoreRules::WinJudgeOneRound(const std::vector<int>& s) {
    // Seat 0 is the first candidate and later seats replace or join it: {3, 7, 7} ends as {1, 2}.
    // Empty scores still return seat 0.
    std::vector<int> list{0};
    if (s.empty()) return list;
    for (size_t i = 1; i < s.size(); ++i) {
        int m = s[static_cast<size_t>(list[0])];
        if (s[i] > m) {
            list.clear();
            list.push_back(static_cast<int>(i));
        } else if (s[i] == m) {
            list.push_back(static_cast<int>(i));
        }
    }
    return list;
}

int ScoreRules::WinJudgePointMode(const std::vector<int>& s, bool fourPlayers, int target) {
    if (fourPlayers) {
        if (s.size() < 2) return -1;
        int a = s[0], b = s[1];
        // Both tests are strict: with a target of 11, 12 to 10 wins, while 11 to 10 and 12 to 12
        // play on. Only the first two entries are read, one for each partnership.
        if (a > b && a > target) return 0;
        if (b > a && b > target) return 1;
        return -1;
    }
    int best = -1, bestScore = 0, count = 0;
    // Scores under the target drop out first, then count tells how many share the best. For a
    // target of 11, {12, 13, 5} gives seat 1 and {12, 12, 5} gives -1, so a tie at the top plays
    // on.
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] < target) continue;
        if (best < 0 || s[i] > bestScore) {
            best = static_cast<int>(i);
            bestScore = s[i];
            count = 1;
        } else if (s[i] == bestScore) {
            ++count;
        }
    }
    return count == 1 ? best : -1;
}

// Any mode but "Point21" gets 11, even an unknown name.
int ScoreRules::TargetOf(const std::string& mode) { return mode == "Point21" ? kPointsTarget21 : kPointsTarget11; }

int ScoreRules::ScoreToWin(const std::string& mode, bool fourPlayers) { return TargetOf(mode) + (fourPlayers ? 1 : 0); }

Decision ScoreRules::Decide(const std::string& mode, const std::vector<int>& seatScores, bool fourPlayers) {
    Decision d;
    if (mode != "OneRound") {
        int r = WinJudgePointMode(seatScores, fourPlayers, TargetOf(mode));
        if (r < 0) {
            d.playerWin = kAnotherRound;
        } else {
            // Index 0 is the human's seat or partnership, so any other winner is a loss.
            d.playerWin = r == 0 ? 1 : -1;
            d.crown = r;
        }
        return d;
    }
    auto list = WinJudgeOneRound(seatScores);
    if (list.size() == 1) {
        d.playerWin = list[0] == 0 ? 1 : -1;
        d.crown = list[0];
    } else {
        // A shared first place is a draw only if seat 0 is in it: {8, 8, 5} gives 0, {5, 8, 8}
        // gives -1. The crown stays -1 in both cases.
        d.playerWin = std::find(list.begin(), list.end(), 0) != list.end() ? 0 : -1;
    }
    return d;
}

}  // namespace scopa
