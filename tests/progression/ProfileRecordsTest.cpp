// The stored records of the profile: the statistics of each table size, the profile totals and
// the ranking points, read from and written to the preference store (in memory here).
#include <gtest/gtest.h>

#include <climits>

#include "app/GameStatics.h"
#include "engine/Log.h"
#include "platform/PrefStore.h"
#include "progression/HistoryData.h"
#include "progression/Profile.h"
#include "progression/RankMenu.h"
#include "settings/MPlayerPrefs.h"
#include "settings/ProfileData.h"

namespace scopa {
namespace {

class ProfileRecords : public ::testing::Test {
protected:
    void SetUp() override {
        PrefStore::Close();
        ResetGameStatics();
        engine::Log::ClearRing();
    }
    void TearDown() override {
        ResetGameStatics();
        PrefStore::Close();
    }
    static int Stored(const std::string& key) { return MPlayerPrefs::GetInt(key); }
};

TEST_F(ProfileRecords, AFreshLoadStoresEveryDefault) {
    HistoryData::LoadRecords();
    for (const char* mode : {"2Player", "3Player", "4Player"}) {
        for (const char* field : {"GamesStart", "GamesWon", "RoundsCompleted", "TotalPoint", "MaxPointOfRounds", "Scopa",
                                  "Stebello", "Rebello", "Napola", "LastWinCount", "MaxWinCount"}) {
            ASSERT_TRUE(MPlayerPrefs::HasKey(ProfileData::Key(field, mode))) << mode << field;
            EXPECT_EQ(Stored(ProfileData::Key(field, mode)), 0);
        }
        EXPECT_EQ(Stored(ProfileData::Key("LastWin", mode)), -1);
    }
    EXPECT_EQ(ProfileData::exp(), 0);
    EXPECT_TRUE(MPlayerPrefs::HasKey("Player_EXP"));
}

TEST_F(ProfileRecords, RoundAndMatchUpdatesByTableSize) {
    // Napola 3, 2 and 5 in three two-player rounds, 4 in one three-player round.
    for (int napola : {3, 2, 5}) {
        HistoryData::AddMaxPoint(napola + 1, "2Player");
        HistoryData::AddRoundComplete("2Player");
        HistoryData::AddScopa("2Player", 2);
        HistoryData::AddStebello("2Player", 1);
        HistoryData::AddNapola("2Player", napola);
        HistoryData::AddRebello("2Player", 0);
    }
    HistoryData::AddNapola("3Player", 4);
    EXPECT_EQ(Stored("2Player_Napola"), 5);
    EXPECT_EQ(Stored("3Player_Napola"), 4);
    EXPECT_EQ(Stored("2Player_TotalPoint"), 4 + 3 + 6);
    EXPECT_EQ(Stored("2Player_MaxPointOfRounds"), 6);
    EXPECT_EQ(Stored("2Player_RoundsCompleted"), 3);
    EXPECT_EQ(Stored("2Player_Scopa"), 6);
    EXPECT_EQ(Stored("2Player_Stebello"), 3);
    EXPECT_EQ(Stored("3Player_RoundsCompleted"), 0);
    EXPECT_EQ(HistoryData::TotalRounds(), 3);

    // A mode that is no table size changes no record, but the win still counts for the rank.
    HistoryData::AddGameWon("5Player", true);
    EXPECT_EQ(HistoryData::TotalWon(), 0);
    EXPECT_EQ(RankMenu::rankpoint(), 1);
    EXPECT_EQ(ProfileData::gameWon_standMode(), 1);
    HistoryData::AddGameWon("4Player", false);  // not the standard options
    EXPECT_EQ(Stored("4Player_GamesWon"), 1);
    EXPECT_EQ(ProfileData::gameWon_standMode(), 1);
    EXPECT_EQ(RankMenu::rankpoint(), 2);
}

// A save writes only the fields that changed, yet the stored record is always the whole
// record: a field changed or damaged in the store behind its back is written again.
TEST_F(ProfileRecords, ASaveLeavesTheStoreHoldingTheWholeRecord) {
    HistoryData::LoadRecords();
    MPlayerPrefs::SetInt("2Player_GamesWon", 7);
    MPlayerPrefs::SetString("2Player_Napola", "three");
    PrefStore::DeleteKey("2Player_Rebello");
    HistoryData::AddScopa("2Player", 2);
    EXPECT_EQ(Stored("2Player_Scopa"), 2);
    EXPECT_EQ(Stored("2Player_GamesWon"), 0);
    EXPECT_EQ(PrefStore::GetInt("2Player_Napola"), 0);
    EXPECT_EQ(PrefStore::GetInt("2Player_Rebello"), 0);
}

TEST_F(ProfileRecords, RunsOfWins) {
    struct Step {
        int result;
        int lastWin, run, best;
    };
    // Two wins make a run of 2; a loss ends the run but not the best; the next win starts at 1.
    const Step steps[] = {{1, 1, 1, 1}, {1, 1, 2, 2}, {0, 0, 0, 2}, {1, 1, 1, 2}, {1, 1, 2, 2}, {1, 1, 3, 3}};
    for (const Step& s : steps) {
        HistoryData::AddLastWin(s.result, "3Player");
        EXPECT_EQ(Stored("3Player_LastWin"), s.lastWin);
        EXPECT_EQ(Stored("3Player_LastWinCount"), s.run);
        EXPECT_EQ(Stored("3Player_MaxWinCount"), s.best);
    }
    EXPECT_EQ(HistoryData::info_3P.GetLastWin(), "win");
    EXPECT_EQ(Stored("2Player_LastWin"), -1);
}

TEST_F(ProfileRecords, ExperienceAward) {
    Profile::AddExp(11, true);   // a won match with 11 points
    EXPECT_EQ(ProfileData::exp(), 21);
    Profile::AddExp(3, false);   // a lost or drawn match with 3
    EXPECT_EQ(ProfileData::exp(), 29);
    ProfileData::AddGameEnd();
    ProfileData::AddGameEnd(2);
    EXPECT_EQ(ProfileData::gameEndCount(), 3);
}

TEST_F(ProfileRecords, WinsAndLossesMoveTheRankingPoints) {
    struct Case {
        const char* why;
        int R, M;
        const char* results;  // W win, L loss
        int wantR, wantM;
    };
    const Case cases[] = {
        {"a fresh player's loss costs nothing", 0, 0, "L", 0, 0},
        {"first win fills tier 0", 0, 0, "W", 1, 1},
        {"second win opens tier 1", 0, 0, "WW", 2, 2},
        {"two losses fall back inside the level", 8, 8, "LL", 6, 8},
        {"never below the start of the level", 8, 8, "LLLLL", 4, 8},
        {"a win after falling back keeps the best", 8, 8, "LLLLW", 5, 8},
        {"the last level still costs a point", 70, 70, "L", 69, 70},
        {"the top rank costs nothing", 71, 71, "LLL", 71, 71},
        {"a new best total", 22, 22, "W", 23, 23},
    };
    for (const Case& c : cases) {
        MPlayerPrefs::SetInt("RankingPoint", c.R);
        MPlayerPrefs::SetInt("MaxRankingPoint", c.M);
        for (const char* r = c.results; *r; ++r) *r == 'W' ? RankMenu::Win() : RankMenu::Lose();
        EXPECT_EQ(RankMenu::rankpoint(), c.wantR) << c.why;
        EXPECT_EQ(RankMenu::maxPoint(), c.wantM) << c.why;
    }
}

// A hand-edited store: negative counts read as 0, an unknown result as none, a count at the
// end of the int range stays there instead of wrapping round; each is logged.
TEST_F(ProfileRecords, AHandEditedStoreNeitherCrashesNorWraps) {
    MPlayerPrefs::SetInt("2Player_GamesStart", -5);
    MPlayerPrefs::SetInt("2Player_LastWin", 7);
    MPlayerPrefs::SetInt("2Player_GamesWon", INT_MAX);
    MPlayerPrefs::SetInt("Player_EXP", -100);
    MPlayerPrefs::SetInt("RankingPoint", INT_MAX);
    MPlayerPrefs::SetInt("MaxRankingPoint", -2);
    HistoryData::LoadRecords();
    EXPECT_EQ(HistoryData::info_2P.gamesStart, 0);
    EXPECT_EQ(HistoryData::info_2P.lastWin, -1);
    HistoryData::AddGameWon("2Player", false);
    EXPECT_EQ(Stored("2Player_GamesWon"), INT_MAX);
    EXPECT_EQ(RankMenu::rankpoint(), INT_MAX);
    EXPECT_EQ(RankMenu::maxPoint(), INT_MAX);
    EXPECT_EQ(ProfileData::exp(), 0);
    Profile::AddExp(2, true);
    EXPECT_EQ(ProfileData::exp(), 12);
    EXPECT_TRUE(engine::Log::Contains("2Player_GamesStart is -5", engine::LogLevel::Warning));
    EXPECT_TRUE(engine::Log::Contains("2Player_LastWin is 7", engine::LogLevel::Warning));
}

}  // namespace
}  // namespace scopa
