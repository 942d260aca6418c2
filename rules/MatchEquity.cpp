#include "rules/MatchEquity.h"

#include <algorithm>
#include <array>

#include "rules/GameConstants.h"
#include "rules/MatchRules.h"
#include "rules/ScoreRules.h"

namespace scopa {

namespace {

// A side's points in one round, 0 to 7, as the computer's rules score them against each
// other: measured over 20,000 single rounds at each table size (`scopa --simulate 20000
// --players N --mode OneRound`, the bottom seat's score). Two sides: two players, or the
// partnerships of four; three sides: three players.
constexpr int kMostPoints = 7;
constexpr std::array<double, kMostPoints + 1> kRoundPoints2 = {0.15, 0.18, 0.21, 0.18, 0.16, 0.08, 0.03, 0.01};
constexpr std::array<double, kMostPoints + 1> kRoundPoints3 = {0.29, 0.24, 0.20, 0.135, 0.09, 0.03, 0.01, 0.005};
// In a single round only the win counts; a point more or less settles what is otherwise equal.
constexpr double kPointWorth = 0.01;

// 1 when side 0 leads alone at `toWin` or more, 0 when another does, -1 while the match goes on.
int Decided(const int* s, int n, int toWin) {
    int best = 0, ties = 1;
    for (int i = 1; i < n; ++i) {
        if (s[i] > s[best]) best = i, ties = 1;
        else if (s[i] == s[best]) ++ties;
    }
    if (ties > 1 || s[best] < toWin) return -1;
    return best == 0 ? 1 : 0;
}

// Side 0's chance to win from every score of a box whose edge is one round above the target;
// scores past the edge are taken as on it.
class ChanceTable {
public:
    ChanceTable(int sides, int toWin) : n_(sides), edge_(toWin + kMostPoints + 1) {
        size_t size = 1;
        for (int i = 0; i < n_; ++i) size *= static_cast<size_t>(edge_ + 1);
        chance_.assign(size, 0.0);
        const auto& points = sides == 2 ? kRoundPoints2 : kRoundPoints3;
        // Every state's successors score at least as much on every side: filled from the top down.
        for (size_t at = size; at-- > 0;) {
            int s[3] = {};
            Unpack(at, s);
            int d = Decided(s, n_, toWin);
            if (d >= 0) {
                chance_[at] = d;
                continue;
            }
            double sum = 0, stay = 0;
            int o[3] = {};
            for (;;) {
                double p = 1;
                int next[3] = {};
                for (int i = 0; i < n_; ++i) {
                    p *= points[static_cast<size_t>(o[i])];
                    next[i] = std::min(s[i] + o[i], edge_);
                }
                size_t to = Pack(next);
                if (to == at) stay += p;
                else sum += p * chance_[to];
                int i = 0;
                while (i < n_ && ++o[i] > kMostPoints) o[i++] = 0;
                if (i == n_) break;
            }
            // Level on the edge, where every round stays there: an even share.
            chance_[at] = stay < 1 - 1e-9 ? sum / (1 - stay) : 1.0 / n_;
        }
    }
    double At(const std::vector<int>& scores) const {
        int s[3] = {};
        for (int i = 0; i < n_; ++i) s[i] = std::clamp(scores[static_cast<size_t>(i)], 0, edge_);
        return chance_[Pack(s)];
    }

private:
    size_t Pack(const int* s) const {
        size_t at = 0;
        for (int i = 0; i < n_; ++i) at = at * static_cast<size_t>(edge_ + 1) + static_cast<size_t>(s[i]);
        return at;
    }
    void Unpack(size_t at, int* s) const {
        for (int i = n_ - 1; i >= 0; --i) {
            s[i] = static_cast<int>(at % static_cast<size_t>(edge_ + 1));
            at /= static_cast<size_t>(edge_ + 1);
        }
    }
    int n_;
    int edge_;
    std::vector<double> chance_;
};

template <int Sides, int ToWin>
const ChanceTable& Table() {
    static const ChanceTable table(Sides, ToWin);  // built the first time a match of its kind asks
    return table;
}

// Every match a table can play: to 11 or 21, reached by two or three, exceeded by four.
const ChanceTable& TableFor(int sides, int toWin) {
    constexpr int k11 = ScoreRules::kPointsTarget11, k21 = ScoreRules::kPointsTarget21;
    if (sides == 3) return toWin == k21 ? Table<3, k21>() : Table<3, k11>();
    if (toWin == k21 + 1) return Table<2, k21 + 1>();
    if (toWin == k21) return Table<2, k21>();
    if (toWin == k11 + 1) return Table<2, k11 + 1>();
    return Table<2, k11>();
}

}  // namespace

double MatchEquity::ChanceToWin(const std::vector<int>& scores, int toWin) {
    int sides = static_cast<int>(scores.size());
    if (sides < 2 || sides > 3) return 0.5;
    int d = Decided(scores.data(), sides, toWin);
    if (d >= 0) return d;
    return TableFor(sides, toWin).At(scores);
}

double MatchEquity::OfRoundEnd(const MatchState& m, int side) {
    RoundScore round = MatchRules::ScoreRound(m);
    int sides = static_cast<int>(round.awards.size());
    if (side < 0 || side >= sides) return 0;
    std::vector<int> scores;
    scores.reserve(static_cast<size_t>(sides));
    for (int i = 0; i < sides; ++i)
        scores.push_back(m.seats[static_cast<size_t>(i)].winPoint + round.awards[static_cast<size_t>(i)].points);
    if (m.Mode == GameMode::OneRound) {
        int mine = scores[static_cast<size_t>(side)], best = 0, top = 0;
        for (int i = 0; i < sides; ++i)
            if (i != side) best = std::max(best, scores[static_cast<size_t>(i)]);
        for (int s : scores) top += s == std::max(mine, best) ? 1 : 0;
        double won = mine > best ? 1 : mine == best ? 1.0 / top : 0;
        return won + kPointWorth * (mine - best);
    }
    // This side first, the others after it in seat order.
    std::rotate(scores.begin(), scores.begin() + side, scores.end());
    return ChanceToWin(scores, ScoreRules::ScoreToWin(m.Mode, m.fourPlayers()));
}

}  // namespace scopa
