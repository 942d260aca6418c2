/*
 * Turns a best total into a place in the rank table by walking the levels and adding up their
 * points. The getters from GetRankLevel to GetMinPoint each repeat that walk and return one field
 * of the Place found, so for the same M they agree with each other.
 */
#include "progression/RankRules.h"

#include <algorithm>
#include <cstddef>

namespace scopa {

namespace {

struct Place {
    int global = 0, tier = 0, inTier = 0, tierLevels = 1, start = 0;
};

// The first level whose running total reaches M; a total equal to a level's end still
// belongs to it, one point more moves on.
Place Locate(int M) {
    int global = 0, sum = 0;
    const auto& table = RankRules::rankTarget();
    for (int t = 0; t < RankRules::kTiers; ++t) {
        const auto& levels = table[static_cast<std::size_t>(t)];
        for (int l = 0; l < static_cast<int>(levels.size()); ++l) {
            // For M = 17 the totals run 1, 4, 10, 16, 22, so the walk stops at global 4, tier 3,
            // inTier 1, start 16. Zero or a negative M stops at the first level.
            if (sum + levels[static_cast<std::size_t>(l)] >= M) return {global, t, l, static_cast<int>(levels.size()), sum};
            sum += levels[static_cast<std::size_t>(l)];
            ++global;
        }
    }
    return {RankRules::kTopRank, 5, 5, 5, RankRules::maxTarget};
}

}  // namespace

const std::array<std::vector<int>, 6>& RankRules::rankTarget() {
    // The header writes out kLevels, maxTarget and kTopRank by hand, so a change to these numbers
    // must be carried over there.
    static const std::array<std::vector<int>, 6> table = {{{1}, {3}, {6}, {6, 6}, {6, 6, 6}, {6, 6, 6, 6, 6}}};
    return table;
}

int RankRules::GetRankLevel(int M) { return Locate(M).global; }
int RankRules::GetIconType(int M) { return Locate(M).tier; }
int RankRules::GetIconLevel(int M) { return Locate(M).inTier; }
int RankRules::GetIconTarget(int M) { return Locate(M).tierLevels; }
int RankRules::GetMinPoint(int M) { return Locate(M).start; }

int RankRules::GetNowTargetPoint(int lev) {
    int global = 0;
    for (const auto& levels : rankTarget())
        for (int points : levels)
            if (global++ == lev) return points;
    return lev < 0 ? rankTarget()[0][0] : rankTarget()[5].back();
}

int RankRules::TierReachedAt(int tier) {
    if (tier <= 0) return 0;
    int sum = 0;
    // Tier 3 adds 1 + 3 + 6 and answers 11; the cap makes tier 5 and above answer 41.
    for (int t = 0; t < std::min(tier, kTiers - 1); ++t)
        for (int points : rankTarget()[static_cast<std::size_t>(t)]) sum += points;
    return sum + 1;
}

}  // namespace scopa
