#pragma once
// TargetRules: the four target tracks and the level functions on their goal lists. Each
// track has four levels; a goal counts from the end of the level before. Pure arithmetic.
#include <array>
#include <string>

namespace scopa {

struct TargetTrack {
    int type;                 // 1 rounds, 2 wins, 3 settebello, 4 scopa (the text and badge number)
    std::array<int, 4> goal;  // the points each level needs
};

class TargetRules {
public:
    static constexpr int kLevels = 4;
    static constexpr std::array<int, 4> kDivisor = {2, 4, 5, 10};  // a level's milestone is goal / divisor
    static const TargetTrack Round, Win, Settebello, Scopa;

    // The level in progress at count P: the first whose running total exceeds P; 4 when all are done.
    static int GetRankLevel(int P, const std::array<int, 4>& G);
    // The running total of the levels completed before that one.
    static int GetMinPoint(int P, const std::array<int, 4>& G);
    static int GetLevelPoint(int P, const std::array<int, 4>& G) { return P - GetMinPoint(P, G); }
    static int Milestone(int level, const std::array<int, 4>& G);

    // Whether moving from count `before` to `after` earns a toast: a new level, or the
    // milestone of the level reached for the first time.
    static bool Earned(int before, int after, const std::array<int, 4>& G);
};

}  // namespace scopa
