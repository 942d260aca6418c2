// The profile on the table scene: a whole match played by taps feeds the statistics, the
// experience and the ranking points, and the profile panel opened from the avatar shows them
// in both languages; the rank list and the rank animation; the target toasts; the computer's
// leniency read from the stored record.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "match/ChoseBanner.h"
#include "match/Dealer.h"
#include "match/FinishAnim.h"
#include "match/PlayerInfo.h"
#include "presentation/SliderControl.h"
#include "presentation/ToastManager.h"
#include "progression/ExpBar.h"
#include "progression/HistoryData.h"
#include "progression/Profile.h"
#include "progression/RankIcon.h"
#include "progression/RankMenu.h"
#include "progression/RankUpAnim.h"
#include "progression/lightSpot.h"
#include "scenario/GameFixture.h"
#include "scenario/PlayMatch.h"
#include "scoring/EndPanel.h"
#include "scoring/RoundRig.h"
#include "services/RatePanel.h"
#include "session/GameControl.h"
#include "settings/GameSettings.h"
#include "settings/MPlayerPrefs.h"

namespace scopa {
namespace {

using engine::Node;

constexpr double kFrame = 1.0 / 60.0 + 1e-6;
const std::string kStats = "Canvas/ProfilePanel/body/history/";

std::string TextOf(scenario::GameFixture& g, const std::string& path) {
    Node* n = g.Find(path);
    EXPECT_NE(n, nullptr) << path;
    return n && n->text ? n->text->text : "<none>";
}

std::string StatValue(scenario::GameFixture& g, const std::string& row) { return TextOf(g, kStats + "row_" + row + "/value"); }

int Stored(const std::string& key) { return MPlayerPrefs::GetInt(key); }

TEST(ProfileScenario, AFirstMatchToElevenFeedsTheProfile) {
    scenario::GameFixture g(5);
    int expBefore = -1;
    std::vector<scenario::RoundRecord> rounds = scenario::PlayFirstMatch(g, expBefore);
    ASSERT_FALSE(rounds.empty());
    ASSERT_EQ(expBefore, 0);
    const scenario::RoundRecord& last = rounds.back();
    const bool won = last.playerWin == 1;
    ASSERT_TRUE(won || last.playerWin == -1) << "a match to 11 has a winner";

    int total = 0, best = 0, scopas = 0, settebellos = 0, rebello = 0;
    for (auto& r : rounds) {
        total += r.roundPoint;
        best = std::max(best, r.roundPoint);
        scopas += r.scopa;
        settebellos += r.stebello;
        rebello += r.rebello;
    }
    EXPECT_EQ(Stored("2Player_GamesStart"), 1);
    EXPECT_EQ(Stored("2Player_GamesWon"), won ? 1 : 0);
    EXPECT_EQ(Stored("2Player_RoundsCompleted"), static_cast<int>(rounds.size()));
    EXPECT_EQ(Stored("2Player_TotalPoint"), total);
    EXPECT_EQ(Stored("2Player_TotalPoint"), last.winPoint);  // every point of the match came from a round
    EXPECT_EQ(Stored("2Player_MaxPointOfRounds"), best);
    EXPECT_EQ(Stored("2Player_Scopa"), scopas);
    EXPECT_EQ(Stored("2Player_Stebello"), settebellos);
    EXPECT_EQ(Stored("2Player_Rebello"), rebello);
    EXPECT_EQ(Stored("2Player_Napola"), 0);  // the classical match plays without napola
    EXPECT_EQ(Stored("2Player_LastWin"), won ? 1 : 0);
    EXPECT_EQ(Stored("2Player_LastWinCount"), won ? 1 : 0);
    EXPECT_EQ(Stored("2Player_MaxWinCount"), won ? 1 : 0);
    EXPECT_EQ(Stored("3Player_GamesStart"), 0);
    EXPECT_EQ(Stored("GameEnd_Count"), 1);
    EXPECT_EQ(Stored("GameWon_Standard"), won ? 1 : 0);
    const int gained = last.winPoint + (won ? 10 : 5);
    EXPECT_EQ(Stored("Player_EXP"), gained);
    EXPECT_EQ(Stored("RankingPoint"), won ? 1 : 0);
    EXPECT_EQ(Stored("MaxRankingPoint"), won ? 1 : 0);
    EXPECT_EQ(TextOf(g, "Canvas/finishAnim/expText"), "+" + std::to_string(gained));

    // The banner runs the bar up to the new total before the results open.
    EndPanel* panel = EndPanel::single;
    ASSERT_TRUE(g.RunUntil([&] { return panel->node()->activeSelf(); }, 10));
    ExpLevel level = ExpBar::LevelOf(static_cast<float>(gained));
    EXPECT_EQ(TextOf(g, "Canvas/finishAnim/expBar/levelText"), "Lv. " + std::to_string(level.level));

    // A new match, then the profile from the avatar: the match being played is not counted.
    ASSERT_TRUE(g.RunUntil([&] { return panel->nextGame->activeSelf() && panel->nextGame->alpha >= 1; }, 20));
    // The first finished match asks for a rating, over the results; not now.
    g.RunFor(0.4);
    ASSERT_TRUE(RatePanel::single->node()->activeSelf());
    g.Tap(RatePanel::single->laterBtn.get());
    g.RunFor(0.4);
    g.Tap(panel->nextGame.get());
    ASSERT_TRUE(scenario::WaitForHumansTurn(g));
    EXPECT_EQ(Stored("2Player_GamesStart"), 2);
    g.Tap(g.Find("Canvas/player_main/head"));
    g.RunFor(0.5);
    ASSERT_TRUE(Profile::single->isOpen());
    EXPECT_TRUE(GameControl::pause);
    EXPECT_EQ(TextOf(g, kStats + "title"), "2 Players");
    EXPECT_EQ(StatValue(g, "StatGamesWon"), won ? "1(100.0%)" : "0(0.0%)");
    EXPECT_EQ(StatValue(g, "StatRounds"), std::to_string(rounds.size()));
    EXPECT_EQ(StatValue(g, "StatBestRound"), std::to_string(best));
    // Against the classic opponent of the classical preset, stored with the result.
    EXPECT_EQ(StatValue(g, "StatLastResult"), won ? "Won against Classic" : "Lost against Classic");
    EXPECT_EQ(MPlayerPrefs::GetString("2Player_LastOpponent"), "Classic");
    EXPECT_EQ(StatValue(g, "StatBestRun"), won ? "1" : "0");
    const std::string header = "Canvas/ProfilePanel/body/header/expBar/";
    EXPECT_EQ(TextOf(g, header + "levelText"), "Lv " + std::to_string(level.level));
    EXPECT_EQ(TextOf(g, header + "expbarText"), std::to_string(level.progress) + "/" + std::to_string(level.needed));
    EXPECT_EQ(TextOf(g, header + "rankName"), "Bronze");

    // The other table sizes have no record yet.
    g.Tap(g.Find(kStats + "tabs/B_1"));
    EXPECT_EQ(TextOf(g, kStats + "title"), "3 Players");
    EXPECT_EQ(StatValue(g, "StatGamesWon"), "-");
    EXPECT_EQ(StatValue(g, "StatAverage"), "-");

    // In Italian; reopened, the page shows the table being played again.
    engine::Input::KeyDown(engine::Key::Back);
    g.RunFor(0.5);
    EXPECT_FALSE(Profile::single->isOpen());
    EXPECT_FALSE(GameControl::pause);
    GameSettings::ChangeLanguage();
    g.Tap(g.Find("Canvas/player_main/head"));
    g.RunFor(0.5);
    EXPECT_EQ(TextOf(g, kStats + "title"), "2 giocatori");
    EXPECT_EQ(TextOf(g, kStats + "row_StatGamesWon/caption"), "Partite vinte");
    EXPECT_EQ(StatValue(g, "StatLastResult"), won ? "Vinta contro Classico" : "Persa contro Classico");
    EXPECT_EQ(Stored("2Player_LastWin"), won ? 1 : 0) << "only its words change";
    EXPECT_EQ(TextOf(g, "Canvas/ProfilePanel/body/title"), "Profilo");
}

// The last result of every table size reads in the player's language with the opponent it was
// against, "-" before the first finished match; an opponent no match stores (a hand-edited
// one) is left out. What is stored stays what the results wrote.
TEST(ProfileScenario, TheLastResultOfEveryTabReadsInThePlayersLanguage) {
    struct Tab {
        const char* mode;
        int lastWin;           // as the results store it: 1 won, 0 lost, -1 none yet
        const char* opponent;  // stored beside it
    };
    const Tab tabs[] = {{"2Player", 1, "Master"}, {"3Player", 0, "Grandmaster"}, {"4Player", -1, "Strong"}};
    struct Language {
        const char* name;
        const char* shown[3];  // by tab
    };
    const Language languages[] = {{"English", {"Won against Master", "Lost", "-"}},
                                  {"Italian", {"Vinta contro Maestro", "Persa", "-"}}};
    for (const Language& language : languages) {
        SCOPED_TRACE(language.name);
        scenario::GameFixture g(2, false);
        MPlayerPrefs::SetString("Language", language.name);
        for (const Tab& t : tabs) {
            MPlayerPrefs::SetInt(std::string(t.mode) + "_GamesStart", 3);
            MPlayerPrefs::SetInt(std::string(t.mode) + "_LastWin", t.lastWin);
            MPlayerPrefs::SetString(std::string(t.mode) + "_LastOpponent", t.opponent);
        }
        engine::SceneManager::LoadScene("Main");
        g.Step(2);
        Profile::single->Open();
        g.RunFor(0.5);
        for (int i = 0; i < 3; ++i) {
            g.Tap(g.Find(kStats + "tabs/B_" + std::to_string(i)));
            EXPECT_EQ(StatValue(g, "StatLastResult"), language.shown[i]) << tabs[i].mode;
            EXPECT_EQ(Stored(std::string(tabs[i].mode) + "_LastWin"), tabs[i].lastWin) << tabs[i].mode;
        }
    }
}

// ----------------------------------------------------------------------------- rank list

struct BadgeCase {
    const char* name;
    int R, M;
    int tier;           // the badge drawn as current
    int spots, lit;     // point spots of the current badge, and how many are lit
    int gemsShown, gemsLit;
    bool special;
};

class RankListTest : public ::testing::TestWithParam<BadgeCase> {};

TEST_P(RankListTest, BadgesSpotsAndGems) {
    const BadgeCase& c = GetParam();
    scenario::GameFixture g(2);
    g.Step();
    MPlayerPrefs::SetInt("RankingPoint", c.R);
    MPlayerPrefs::SetInt("MaxRankingPoint", c.M);
    Profile::single->Open();
    g.RunFor(0.4);
    g.Tap(g.Find("Canvas/ProfilePanel/body/rankBtn"));
    g.RunFor(1.5);
    RankMenu* menu = Profile::single->rankMenu.get();
    ASSERT_TRUE(menu->isOpen());
    for (int t = 0; t < RankRules::kTiers; ++t) {
        RankIcon* icon = menu->icons[static_cast<size_t>(t)].get();
        engine::Color col = icon->icon->color;
        if (t <= c.tier) EXPECT_FLOAT_EQ(col.a, 1) << "tier " << t << " is reached";
        else EXPECT_FLOAT_EQ(col.a, RankIcon::kLocked) << "tier " << t << " is locked";
        if (t == c.tier) continue;
        for (auto& s : icon->spot) EXPECT_FALSE(s->node()->activeSelf()) << "a spot on tier " << t;
        for (auto& s : icon->iconSp) EXPECT_FALSE(s->node()->activeSelf()) << "a gem on tier " << t;
    }
    RankIcon* current = menu->icons[static_cast<size_t>(c.tier)].get();
    int shown = 0, lit = 0;
    float xs = 0;
    for (auto& s : current->spot) {
        if (!s->node()->activeSelf()) continue;
        ++shown;
        lit += s->lit();
        xs += s->node()->localPosition.x;
        EXPECT_LT(s->node()->localPosition.y, 0) << "spots hang below the badge";
        EXPECT_EQ(s->spot->sprite.path() == "UI/Rank/gem_special", c.special);
    }
    EXPECT_EQ(shown, c.spots);
    EXPECT_EQ(lit, c.lit);
    EXPECT_NEAR(xs, 0, 1e-3) << "the arc is centred under the badge";
    int gems = 0, gemsLit = 0;
    for (auto& s : current->iconSp) {
        if (!s->node()->activeSelf()) continue;
        ++gems;
        gemsLit += s->lit();
        EXPECT_GT(s->node()->localPosition.y, 0) << "gems sit above the badge";
    }
    EXPECT_EQ(gems, c.gemsShown);
    EXPECT_EQ(gemsLit, c.gemsLit);
    // A locked badge names the best total that reaches it.
    const char* reachedAt[] = {"0", "2", "5", "11", "23", "41"};
    for (int t = c.tier + 1; t < RankRules::kTiers; ++t)
        EXPECT_EQ(menu->tierDetails[static_cast<size_t>(t)]->text->text, std::string("Unlocks at ") + reachedAt[t] + " points")
            << "tier " << t;
    // The list scrolls to the current tier.
    EXPECT_EQ(menu->slider->page, c.tier + 1);
    EXPECT_NEAR(menu->slider->value, static_cast<float>(c.tier) / (RankRules::kTiers - 1), 1e-3);
}

const BadgeCase kBadges[] = {
    {"Fresh", 0, 0, 0, 1, 0, 0, 0, false},
    {"FirstWin", 1, 1, 0, 1, 1, 0, 0, false},
    {"SecondWin", 2, 2, 1, 3, 1, 0, 0, false},
    {"FourOfSix", 8, 8, 2, 6, 4, 0, 0, false},
    {"FallenBack", 6, 8, 2, 6, 2, 0, 0, false},
    {"SecondLevelOfPlatinum", 20, 20, 3, 6, 4, 2, 1, false},
    {"ThirdLevelOfDiamond", 40, 40, 4, 6, 6, 3, 2, false},
    {"LastLevel", 70, 70, 5, 6, 6, 5, 4, false},
    {"TopRank", 71, 71, 5, 6, 6, 5, 5, true},
};
INSTANTIATE_TEST_SUITE_P(Ranks, RankListTest, ::testing::ValuesIn(kBadges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RankList, TheLockedBadgesInItalian) {
    scenario::GameFixture g(2, false);
    MPlayerPrefs::SetString("Language", "Italian");
    MPlayerPrefs::SetInt("RankingPoint", 3);
    MPlayerPrefs::SetInt("MaxRankingPoint", 4);  // Silver, its 3 points held at best
    engine::SceneManager::LoadScene("Main");
    g.Step(2);
    Profile::single->Open();
    g.RunFor(0.4);
    g.Tap(g.Find("Canvas/ProfilePanel/body/rankBtn"));
    g.RunFor(1.5);
    const RankMenu* menu = Profile::single->rankMenu.get();
    ASSERT_TRUE(menu->isOpen());
    const std::vector<std::string> details = {"Raggiunto",           "2/3 punti",            "Si sblocca a 5 punti",
                                              "Si sblocca a 11 punti", "Si sblocca a 23 punti", "Si sblocca a 41 punti"};
    for (size_t t = 0; t < details.size(); ++t) EXPECT_EQ(menu->tierDetails[t]->text->text, details[t]) << "tier " << t;
}

// ----------------------------------------------------------------------------- rank animation

// A round won at the human's first turn, with the ranking points set before it.
double WinARound(scenario::GameFixture& g, int R, int M) {
    g.Step();
    scenario::StartMatch({2, "OneRound"});
    EXPECT_TRUE(scenario::WaitForHumansTurn(g));
    MPlayerPrefs::SetInt("RankingPoint", R);
    MPlayerPrefs::SetInt("MaxRankingPoint", M);
    double scored = -1;
    Dealer::afterRound = [&scored] { scored = engine::Time::time; };
    scenario::EndRoundWith(scenario::TwoSeatsEven({"c-10"}));  // a scopa wins it 2–1
    EXPECT_TRUE(g.RunUntil([&] { return scored >= 0; }, 10));
    Dealer::afterRound = nullptr;
    EXPECT_EQ(EndPanel::single->playerWin, 1);
    return scored;
}

TEST(RankAnimation, ANewTierSlidesTheNewBadgeIn) {
    scenario::GameFixture g(11);
    double scored = WinARound(g, 1, 1);  // tier 0 full; the win opens tier 1
    RankUpAnim* anim = EndPanel::single->rankupAnim.get();
    EXPECT_EQ(anim->temp_type, 0);
    EXPECT_EQ(anim->now_type, 1);
    Node* panel = anim->node();
    g.RunFor(scored + 4.5 - engine::Time::time - kFrame);
    EXPECT_FALSE(panel->activeSelf()) << "4.5 s after the round was scored, not before";
    g.RunFor(2 * kFrame);
    EXPECT_TRUE(panel->activeSelf());
    g.RunFor(0.3);
    EXPECT_FLOAT_EQ(panel->alpha, 1);
    EXPECT_FLOAT_EQ(anim->icon_up->node()->localPosition.y, 250);
    g.RunFor(0.5 + 0.4 + kFrame);
    EXPECT_FLOAT_EQ(anim->icon_up->node()->localPosition.y, 0);
    EXPECT_FLOAT_EQ(anim->icon_up->node()->alpha, 1);
    EXPECT_FLOAT_EQ(anim->icon_temp->node()->localPosition.y, -250);
    EXPECT_FLOAT_EQ(anim->icon_temp->node()->alpha, 0);
    EXPECT_EQ(TextOf(g, "Canvas/EndPanel/rankupAnim/caption"), "New rank: Silver!");
    g.RunFor(1.5 - 0.9 + 0.3 + kFrame);
    EXPECT_FALSE(panel->activeSelf());
}

TEST(RankAnimation, APointInsideTheLevelPopsIntoTheBadge) {
    scenario::GameFixture g(11);
    double scored = WinARound(g, 2, 2);  // tier 1, 1 of 3: the win makes it 2 of 3
    RankUpAnim* anim = EndPanel::single->rankupAnim.get();
    EXPECT_EQ(anim->temp_rankLev, anim->now_rankLev);
    g.RunFor(scored + 4.5 + 0.3 - engine::Time::time + kFrame);
    lightSpot* newPoint = anim->icon_temp->spot[1].get();
    EXPECT_TRUE(newPoint->lit());
    EXPECT_LT(newPoint->spot->localScale.x, 0.5f) << "the new point starts from nothing";
    // It grows to twice its size in 0.3 s and settles back in 0.2 s.
    float biggest = 0;
    for (int f = 0; f < 33; ++f) {
        g.Step();
        biggest = std::max(biggest, newPoint->spot->localScale.x);
    }
    EXPECT_NEAR(biggest, 2, 0.01);
    EXPECT_FLOAT_EQ(newPoint->spot->localScale.x, 1);
    g.RunFor(0.5);
    EXPECT_FLOAT_EQ(anim->icon_temp->node()->localPosition.y, 150);
    EXPECT_FLOAT_EQ(anim->icon_temp->node()->alpha, 0);
    g.RunFor(0.3 + kFrame);
    EXPECT_FALSE(anim->node()->activeSelf()) << "nothing is left to see";
}

// ----------------------------------------------------------------------------- targets

TEST(TargetToasts, OneRoundCanAnnounceFourTracks) {
    scenario::GameFixture g(11);
    // Just below a milestone or a level on every track (counted over all table sizes).
    MPlayerPrefs::SetInt("2Player_RoundsCompleted", 5);
    MPlayerPrefs::SetInt("3Player_RoundsCompleted", 4);  // 9 rounds: the 10th is the milestone
    MPlayerPrefs::SetInt("4Player_GamesWon", 9);          // the 10th win is level 1
    MPlayerPrefs::SetInt("2Player_Scopa", 4);             // the 5th scopa is the milestone
    MPlayerPrefs::SetInt("2Player_Stebello", 4);          // so is the 5th settebello
    WinARound(g, 0, 0);  // one scopa and the settebello
    ToastManager* toasts = ToastManager::single;
    ASSERT_EQ(toasts->setups.size(), 4u);
    EXPECT_EQ(toasts->setups[0].title, "Newcomer");
    EXPECT_EQ(toasts->setups[0].point, 10);
    EXPECT_EQ(toasts->setups[1].title, "First Sweeps");  // the scopas are counted before the settebellos
    EXPECT_EQ(toasts->setups[2].title, "Lucky Seven");
    EXPECT_EQ(toasts->setups[2].point, 5);
    EXPECT_EQ(toasts->setups[3].title, "Winner");
    EXPECT_EQ(toasts->setups[3].shuoming, "Win 50 matches");
    EXPECT_EQ(toasts->setups[3].point, 0);
    EXPECT_EQ(toasts->setups[3].target, 50);
}

// ----------------------------------------------------------------------------- leniency

TEST(Leniency, FollowsTheStoredRecord) {
    struct Case {
        const char* why;
        int started, won;
        bool lenient;
    };
    const Case cases[] = {{"a new player", 0, 0, true},
                          {"an experienced winner", 100, 60, false},
                          {"an experienced loser", 100, 20, true},
                          {"a hand-edited negative record reads as new", -40, -3, true}};
    for (const Case& c : cases) {
        scenario::GameFixture g(4);
        MPlayerPrefs::SetInt("2Player_GamesStart", c.started);
        MPlayerPrefs::SetInt("2Player_GamesWon", c.won);
        g.Step(2);  // the records load when the scene starts; the classical match begins
        EXPECT_EQ(Dealer::single->playerAI_up->Lenient(), c.lenient) << c.why;
    }
}

}  // namespace
}  // namespace scopa
