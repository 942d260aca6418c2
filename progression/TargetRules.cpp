/*
 * Places a count on a list of four goals by adding the goals up in order. GetRankLevel finds the
 * level, GetMinPoint sums the goals before it, and Earned uses both to tell whether a change of
 * count crossed a level or a milestone.
 */
#include "progression/TargetRules.h"

namespace scopa {

const TargetTrack TargetRules::Round{1, {20, 100, 500, 2000}};
const TargetTrack TargetRules::Win{2, {10, 50, 250, 1000}};
const TargetTrack TargetRules::Settebello{3, {10, 100, 500, 1500}};
const TargetTrack TargetRules::Scopa{4, {10, 100, 500, 2000}};

int TargetRules::GetRankLevel(int P, const std::array<int, 4>& G) {
    long sum = 0;
    for (int l = 0; l < kLevels; ++l) {
        sum += G[static_cast<size_t>(l)];
        // The comparison is strict, so a count equal to the running total has finished that level:
        // 10 wins is already level 1.
        if (sum > P) return l;
    }
    return kLevels;
}

int TargetRules::GetMinPoint(int P, const std::array<int, 4>& G) {
    int level = GetRankLevel(P, G), sum = 0;
    for (int l = 0; l < level; ++l) sum += G[static_cast<size_t>(l)];
    return sum;
}

int TargetRules::Milestone(int level, const std::array<int, 4>& G) {
    if (level < 0 || level >= kLevels) return 0;
    // The division drops the remainder: level 1 of Win has its milestone at 50 / 4 = 12.
    return G[static_cast<size_t>(level)] / kDivisor[static_cast<size_t>(level)];
}

bool TargetRules::Earned(int before, int after, const std::array<int, 4>& G) {
    int was = GetRankLevel(before, G), now = GetRankLevel(after, G);
    if (now > was) return true;
    if (now >= kLevels) return false;  // a finished track has nothing more to announce
    int m = Milestone(now, G);
    // Both counts are on the same level here unless the count fell. Going from 21 to 22 wins moves
    // from 11 to 12 points inside level 1, which earns the toast once; 22 to 23 does not.
    return GetLevelPoint(after, G) >= m && GetLevelPoint(before, G) < m;
}

}  // namespace scopa
