// The arithmetic of the profile: the level table, the rank table, the target tracks and the
// texts of the statistics page, each as a table of boundary cases.
#include <gtest/gtest.h>

#include <climits>

#include "engine/Log.h"
#include "progression/ExpBar.h"
#include "progression/RankRules.h"
#include "progression/StatsPage.h"
#include "progression/TargetRules.h"

namespace scopa {
namespace {

// ----------------------------------------------------------------------------- levels

struct LevelCase {
    // Experience is a float because the banner counts through fractions. Whole totals up to the
    // top level's 6336196 are below 2^24, so a float holds them exactly.
    float total;
    // progress is counted from the start of the level and needed is the level's full length: a
    // total of 41 is 41 - 10 = 31 of 32 in level 2. At level 99 both are 0, however large the
    // total, so code that divides by needed must treat the top apart.
    int level, progress, needed;
};

TEST(Levels, BoundariesOfTheLevelTable) {
    // Level 2 starts at 10, level 3 at 42, level 5 at 177, 11 at 1312, 21 at 7156, the top at 6336196.
    const LevelCase cases[] = {
        {0, 1, 0, 10},       {9, 1, 9, 10},        {10, 2, 0, 32},      {41, 2, 31, 32},   {42, 3, 0, 55},
        {176, 4, 79, 80},    {177, 5, 0, 107},     {1312, 11, 0, 323},  {7156, 21, 0, 998},
        {6336195, 98, 471224, 471225},             {6336196, 99, 0, 0}, {1e12f, 99, 0, 0},
        // A hand-edited negative total is no experience at all.
        {-50, 1, 0, 10},
    };
    for (const LevelCase& c : cases) {
        ExpLevel l = ExpBar::LevelOf(c.total);
        EXPECT_EQ(l.level, c.level) << c.total;
        EXPECT_EQ(l.progress, c.progress) << c.total;
        EXPECT_EQ(l.needed, c.needed) << c.total;
    }
    // The tiers must add up to the start of the top level. This catches a changed entry between
    // the boundaries sampled above.
    long sum = 0;
    for (int t : ExpBar::expTier) sum += t;
    EXPECT_EQ(sum, 6336196);
}

// The banner counts 40.0 up to 45.0: the text counts whole points while the fill moves smoothly.
TEST(Levels, BannerRunFromFortyToFortyFive) {
    // The run crosses a level: level 2 covers 10 up to 42, so 40 is 30 points into it, while 45 is
    // 3 points into level 3.
    ExpLevel start = ExpBar::LevelOf(40.0f), end = ExpBar::LevelOf(45.0f), mid = ExpBar::LevelOf(41.9f);
    EXPECT_EQ(start.level, 2);
    EXPECT_EQ(start.progress, 30);
    EXPECT_EQ(end.level, 3);
    EXPECT_EQ(end.progress, 3);
    EXPECT_EQ(end.needed, 55);
    EXPECT_EQ(mid.progress, 31);  // truncated
    // The fill uses the uncut 41.9 - 10 = 31.9, though progress shows 31.
    EXPECT_NEAR(mid.fill, 31.9f / 32, 1e-5);
    float last = -1;
    // Stops short of 42, where level 3 begins and the fill drops back to 0, which would break the
    // rising order. The bound of 41.99 leaves room for rounding in the repeated additions.
    for (float e = 40; e < 41.99f; e += 0.05f) {
        float f = ExpBar::LevelOf(e).fill;
        EXPECT_GT(f, last) << e;
        last = f;
    }
}

// ----------------------------------------------------------------------------- ranks

struct RankCase {
    int M;
    // global counts levels across all tiers, inTier counts from 0 within one, and start is the
    // total at which the previous level ended. For 17, the levels before it end at 1, 4, 10 and
    // 16, so it is global level 4, the second of two in tier 3, with start 16. From 71 on, inTier
    // is 5 and equals tierLevels, one past the last index.
    int global, tier, inTier, tierLevels, start;
};

TEST(Ranks, LevelOfEveryBestTotal) {
    // A best total equal to the end of a level still belongs to it; one more moves on.
    const RankCase cases[] = {
        {0, 0, 0, 0, 1, 0},   {1, 0, 0, 0, 1, 0},   {2, 1, 1, 0, 1, 1},   {4, 1, 1, 0, 1, 1},
        {5, 2, 2, 0, 1, 4},   {10, 2, 2, 0, 1, 4},  {11, 3, 3, 0, 2, 10}, {16, 3, 3, 0, 2, 10},
        {17, 4, 3, 1, 2, 16}, {22, 4, 3, 1, 2, 16}, {23, 5, 4, 0, 3, 22}, {40, 7, 4, 2, 3, 34},
        {41, 8, 5, 0, 5, 40}, {70, 12, 5, 4, 5, 64}, {71, 13, 5, 5, 5, 70}, {INT_MAX, 13, 5, 5, 5, 70},
        {-3, 0, 0, 0, 1, 0},
    };
    for (const RankCase& c : cases) {
        EXPECT_EQ(RankRules::GetRankLevel(c.M), c.global) << c.M;
        EXPECT_EQ(RankRules::GetIconType(c.M), c.tier) << c.M;
        EXPECT_EQ(RankRules::GetIconLevel(c.M), c.inTier) << c.M;
        EXPECT_EQ(RankRules::GetIconTarget(c.M), c.tierLevels) << c.M;
        EXPECT_EQ(RankRules::GetMinPoint(c.M), c.start) << c.M;
    }
    // These are the distances between level ends: 1, then 4 - 1 = 3, then 10 - 4 = 6. Numbers past
    // the last level, 13, are still answered with 6.
    const int needed[] = {1, 3, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6};
    for (int lev = 0; lev < 15; ++lev) EXPECT_EQ(RankRules::GetNowTargetPoint(lev), needed[lev]) << lev;
    EXPECT_EQ(RankRules::GetLevelPoint(6, 8), 2);
}

// The best total a locked badge of the rank list names: the first that reaches its tier, so
// one point less still belongs to the tier before.
TEST(Ranks, TheBestTotalThatReachesEachTier) {
    const int reachedAt[RankRules::kTiers] = {0, 2, 5, 11, 23, 41};
    for (int tier = 0; tier < RankRules::kTiers; ++tier) {
        EXPECT_EQ(RankRules::TierReachedAt(tier), reachedAt[tier]) << tier;
        EXPECT_EQ(RankRules::GetIconType(reachedAt[tier]), tier) << tier;
        if (tier > 0) EXPECT_EQ(RankRules::GetIconType(reachedAt[tier] - 1), tier - 1) << tier;
    }
}

// ----------------------------------------------------------------------------- targets

TEST(Targets, LevelFunctionsAtTheGoals) {
    const auto& wins = TargetRules::Win.goal;  // 10, 50, 250, 1000: totals 10, 60, 310, 1310
    struct Case {
        int count, level, start;
    };
    const Case cases[] = {{0, 0, 0},     {9, 0, 0},     {10, 1, 10},      {59, 1, 10},     {60, 2, 60},
                          {309, 2, 60},  {310, 3, 310}, {1309, 3, 310},   {1310, 4, 1310}, {5000, 4, 1310}};
    // Unlike a rank, a target moves on as soon as its total is reached: 10 wins are already level
    // 1. After the last goal the level stays at 4, the number of goals, so it must not be used as
    // an index into them.
    for (const Case& c : cases) {
        EXPECT_EQ(TargetRules::GetRankLevel(c.count, wins), c.level) << c.count;
        EXPECT_EQ(TargetRules::GetMinPoint(c.count, wins), c.start) << c.count;
    }
    EXPECT_EQ(TargetRules::Milestone(0, TargetRules::Round.goal), 10);
    // Level 1 has a goal of 50 and its milestone is 12, while level 0 has 5 of 10, so the
    // milestone is not one fixed share of the goal.
    EXPECT_EQ(TargetRules::Milestone(1, TargetRules::Win.goal), 12);
    EXPECT_EQ(TargetRules::Milestone(3, TargetRules::Settebello.goal), 150);
    EXPECT_EQ(TargetRules::Milestone(2, TargetRules::Scopa.goal), 100);
}

TEST(Targets, ToastAtANewLevelAndOnceAtTheMilestone) {
    const auto& wins = TargetRules::Win.goal;
    struct Case {
        const char* why;
        int before, after;
        bool toast;
    };
    const Case cases[] = {
        {"fifth win reaches the milestone 5 of 10", 4, 5, true},
        {"sixth win: the milestone was passed already", 5, 6, false},
        {"tenth win: level 1 at 0/50", 9, 10, true},
        {"22nd win: 12 of 50, the milestone of level 1", 21, 22, true},
        {"no change", 22, 22, false},
        {"the track completes", 1309, 1310, true},
        {"past the end, nothing more", 1310, 1311, false},
        {"several points at once cross the milestone", 2, 7, true},
    };
    // Earned compares the totals on both sides of a change, so it has to look for a crossing and
    // not for an exact hit: 2 to 7 passes the milestone at 5 without landing on it. In 21 to 22,
    // the 10 wins of level 0 come off first, leaving 12 of 50.
    for (const Case& c : cases) EXPECT_EQ(TargetRules::Earned(c.before, c.after, wins), c.toast) << c.why;
}

// ----------------------------------------------------------------------------- statistics page

TEST(StatsPage, WonShareAndAverage) {
    struct Case {
        int won, finished;
        const char* text;
    };
    // The share is rounded with halves going up: 1/16 is exactly 6.25% and shows as 6.3%, where
    // rounding halves to even would give 6.2%. With no finished match, or a negative number of
    // them, a dash replaces the division.
    const Case won[] = {{3, 8, "3(37.5%)"}, {1, 3, "1(33.3%)"}, {2, 3, "2(66.7%)"}, {1, 1, "1(100.0%)"},
                        {0, 4, "0(0.0%)"},  {1, 16, "1(6.3%)"},  {0, 0, "-"},        {5, -1, "-"}};
    for (const Case& c : won) EXPECT_EQ(StatsPage::WonText(c.won, c.finished), c.text) << c.won << "/" << c.finished;

    struct Average {
        float value;
        const char* text;
    };
    // Averages are cut after two decimals, not rounded as the won share is, so 3.456 gives 3.45.
    // Trailing zeros go too, and the point with them when nothing follows it.
    const Average averages[] = {{3.456f, "3.45"}, {2.5f, "2.5"}, {2.0f, "2"}, {7.0f / 3, "2.33"},
                                {0.05f, "0.05"},  {0, "0"},      {12.1f, "12.1"}};
    for (const Average& a : averages) EXPECT_EQ(StatsPage::AverageText(a.value), a.text) << a.value;
}

const StatsPage::ResultWords kWords{"Vinta", "Persa"};

TEST(StatsPage, DashesForAFreshRecordAndTheMatchBeingPlayed) {
    ProfileData fresh;
    StatsPage p = StatsPage::Of(fresh, false, kWords);
    for (const std::string* s : {&p.gamesWon, &p.roundsComplete, &p.avePoint, &p.maxPoint, &p.scopa, &p.stebello,
                                 &p.rebello, &p.napola, &p.lastWin, &p.lastWinCount, &p.maxWinCount})
        EXPECT_EQ(*s, "-");

    // The first match is being played: one started, none finished.
    ProfileData first;
    first.gamesStart = 1;
    EXPECT_EQ(StatsPage::Of(first, true, kWords).gamesWon, "-");
    EXPECT_EQ(StatsPage::Of(first, true, kWords).roundsComplete, "0");
    EXPECT_EQ(StatsPage::Of(first, true, kWords).avePoint, "-");
    first.gamesWon = 1;
    first.roundsCompleted = 3;
    first.totalPoint = 11;
    first.lastWin = 1;
    EXPECT_EQ(StatsPage::Of(first, false, kWords).gamesWon, "1(100.0%)");
    EXPECT_EQ(StatsPage::Of(first, false, kWords).avePoint, "3.66");
    EXPECT_EQ(StatsPage::Of(first, false, kWords).lastWin, "Vinta");
}

// The last result in the words it is given; the stored -1 (none yet) stays a dash, and so does
// a value no match leaves.
TEST(StatsPage, TheLastResultInTheGivenWords) {
    struct Case {
        int lastWin;
        const char* text;
    };
    const Case cases[] = {{1, "Vinta"}, {0, "Persa"}, {-1, "-"}, {7, "-"}};
    for (const Case& c : cases) {
        ProfileData r;
        r.gamesStart = 4;
        r.lastWin = c.lastWin;
        EXPECT_EQ(StatsPage::Of(r, false, kWords).lastWin, c.text) << c.lastWin;
    }
}

TEST(StatsPage, AHandEditedRecordStaysReadable) {
    engine::Log::ClearRing();
    ProfileData odd;
    odd.gamesStart = 2;
    odd.gamesWon = 9;                  // more wins than matches
    odd.roundsCompleted = 1;
    odd.totalPoint = INT_MAX;          // an average that would overflow a cast to int
    StatsPage p = StatsPage::Of(odd, false, kWords);
    EXPECT_EQ(p.gamesWon, "9(100.0%)");
    EXPECT_TRUE(engine::Log::Contains("shown as 100%", engine::LogLevel::Warning));
    EXPECT_EQ(p.avePoint.find("nan"), std::string::npos);
    EXPECT_EQ(p.avePoint.find('-'), std::string::npos);
}

}  // namespace
}  // namespace scopa
