#pragma once
// RankRules: the rank table and the functions on it. Six tiers of 13 rank levels; a level
// is reached by the best ranking total ever held (M), and the points inside it are the
// current ranking points (R) above its start. Pure arithmetic, no scene.
#include <array>
#include <vector>

namespace scopa {

class RankRules {
public:
    // By tier, the points each of its levels needs.
    static const std::array<std::vector<int>, 6>& rankTarget();
    static constexpr int kTiers = 6;
    static constexpr int kLevels = 13;     // 1 + 1 + 1 + 2 + 3 + 5
    static constexpr int maxTarget = 70;   // 1 + 3 + 6 + 2·6 + 3·6 + 5·6
    static constexpr int kTopRank = 13;    // the global level of a best total above 70

    static int GetRankLevel(int M);   // global level 0–12; 13 above 70
    static int GetIconType(int M);    // tier 0–5; 5 above 70
    static int GetIconLevel(int M);   // level inside the tier; 5 above 70
    static int GetIconTarget(int M);  // levels in the tier; 5 above 70
    static int GetMinPoint(int M);    // the running total where the level starts; 70 above 70
    static int GetLevelPoint(int R, int M) { return R - GetMinPoint(M); }
    static int GetNowTargetPoint(int lev);  // the points level `lev` needs; 6 above 12
    // The best total that first reaches `tier`: one point past every level before it
    // (0 for the first tier, which a fresh player holds; the last tier's for any above it).
    static int TierReachedAt(int tier);
    static bool IsTopRank(int M) { return M > maxTarget; }
};

}  // namespace scopa
