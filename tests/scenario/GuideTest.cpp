// The first start and the guided first game, played by taps on the real table scene: the
// deck choice, the offer, the scripted deal, the eight steps with only their card playable,
// the end that counts nothing; declining; a cut-short first run; the offer again from the
// check panel; the banner variant of the split test.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "platform/PrefStore.h"
#include "presentation/CardViewCtrl.h"
#include "presentation/Localization.h"
#include "presentation/Panel.h"
#include "progression/HeadPanel.h"
#include "progression/HistoryData.h"
#include "progression/StartTheme.h"
#include "progression/ThemePanel.h"
#include "scenario/GameFixture.h"
#include "scenario/ScreenRect.h"
#include "scenario/TableSetup.h"
#include "scoring/EndPanel.h"
#include "scoring/RoundRig.h"
#include "session/GameControl.h"
#include "session/GameData.h"
#include "session/Option.h"
#include "settings/GameSettings.h"
#include "settings/KeptOptions.h"
#include "settings/MPlayerPrefs.h"
#include "settings/StoredOptions.h"
#include "tutorial/GuideBanner.h"
#include "tutorial/GuideCharTest.h"
#include "tutorial/GuideManager.h"

namespace scopa {
namespace {

using engine::Node;
using scenario::GameFixture;
using scenario::Names;
using scenario::ScreenRect;
using Store = std::map<std::string, PrefStore::Value>;

GuideManager* Guide() { return GuideManager::single; }
Dealer* D() { return Dealer::single; }

std::string Text(const std::string& key) { return Localization::instance().GetStringByKey(key); }

std::string BannerText() { return Guide()->guideBanner->text->text->text; }

// The step on screen: the mask is up and the banner says the step's words.
bool Shows(int step) {
    return Guide()->mask->activeSelf() && Guide()->guideBanner->node()->activeSelf() &&
           BannerText() == Guide()->GetGuideText(step);
}

// The highlight copies on show, by node name ("d6").
std::vector<std::string> Lifted() {
    std::vector<std::string> out;
    for (auto& c : Guide()->highlightTarget)
        if (c && c->activeInHierarchy()) out.push_back(c->name);
    return out;
}

Node* LiftedCard(const std::string& name) {
    for (auto& c : Guide()->highlightTarget)
        if (c && c->activeInHierarchy() && c->name == name) return c.get();
    return nullptr;
}

Names Pile(PlayerInfo* seat) { return seat->state().PointCard; }

Store Snapshot() {
    Store s;
    for (auto& e : PrefStore::Entries()) s[e.key] = e.value;
    return s;
}

bool TopBarShown(GameFixture& g) { return g.Find("Canvas/TopUI/settingBtn")->activeSelf(); }

// Runs until step n is on screen and the seats have stopped moving cards.
void WaitForStep(GameFixture& g, int n) {
    ASSERT_TRUE(g.RunUntil([n] { return Shows(n); }, 30)) << "step " << n << " never showed; step " << Guide()->step;
    g.RunFor(0.5);
}

// Plays the lifted hand card of a step; the mask, the banner and the copies go at once.
void PlayLifted(GameFixture& g, const std::string& card) {
    Node* copy = LiftedCard(card);
    ASSERT_NE(copy, nullptr) << card << " is not lifted";
    g.Tap(copy);
    EXPECT_FALSE(Guide()->mask->activeSelf());
    EXPECT_FALSE(Guide()->guideBanner->node()->activeSelf());
    EXPECT_TRUE(Lifted().empty());
}

// A first start on a store kept in a folder, so that the app can be started again on it.
class FirstStart : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("scopa-guide-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override {
        g_.reset();
        std::filesystem::remove_all(dir_);
    }
    // Starts the app on the folder's store; `before` runs on the store first.
    void Start(const std::function<void()>& before = nullptr) {
        g_.reset();
        g_ = std::make_unique<GameFixture>(21, false, scenario::Store::Empty);
        ASSERT_TRUE(PrefStore::Open(dir_.string()));
        if (before) before();
        engine::SceneManager::LoadScene("Main");
        g_->Step();
    }
    std::filesystem::path dir_;
    std::unique_ptr<GameFixture> g_;
};

TEST_F(FirstStart, TheWholeGuideByTaps) {
    Start();
    GameFixture& g = *g_;
    // The set-up of a new installation.
    EXPECT_TRUE(GameData::firstPlay);
    EXPECT_TRUE(MPlayerPrefs::HasKey("Install Version"));
    EXPECT_TRUE(MPlayerPrefs::HasKey("Install_Language"));
    for (int i = 0; i < 12; ++i) EXPECT_EQ(MPlayerPrefs::GetBool("UnlockHeadIcon_" + std::to_string(i)), i == 0) << i;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(MPlayerPrefs::GetBool("UnlockBackground_" + std::to_string(i)), i == 0) << i;
    for (int deck : {4, 5}) {
        EXPECT_TRUE(MPlayerPrefs::HasKey("UnlockCardView_" + std::to_string(deck))) << deck;
        EXPECT_FALSE(MPlayerPrefs::GetBool("UnlockCardView_" + std::to_string(deck))) << deck;
    }
    EXPECT_FALSE(GuideCharTest::hasTest()) << "drawn 0.1 s after the start";
    g.RunFor(0.1);
    ASSERT_TRUE(GuideCharTest::hasTest());
    EXPECT_GE(GuideCharTest::id(), 0);
    EXPECT_LT(GuideCharTest::id(), 3);
    EXPECT_EQ(Guide()->guideBanner.get(), Guide()->guideBanner_def.get()) << "the very first run shows the default banner";

    // The deck choice over the scripted deal, which holds back the first turn.
    EXPECT_TRUE(StartTheme::single->node()->activeSelf());
    EXPECT_TRUE(Dealer::state_guide);
    EXPECT_TRUE(GameControl::waitSelect);
    EXPECT_FALSE(TopBarShown(g));
    g.RunFor(6);
    Dealer* d = D();
    PlayerInfo* me = d->player_main.get();
    PlayerInfo* ai = d->playerAI_up.get();
    ASSERT_EQ(d->players.size(), 2u);
    EXPECT_EQ(me->state().cardlist, (Names{"c-4", "d-6", "d-9"}));
    EXPECT_EQ(ai->state().cardlist, (Names{"h-9", "h-2", "d-5"}));
    EXPECT_EQ(scenario::LiveTable(d), (Names{"h-7", "s-1", "d-3", "h-6"}));
    ASSERT_EQ(d->match().baseCard.size(), 30u);
    EXPECT_EQ(d->match().baseCard.front(), "s-5");
    EXPECT_FALSE(me->myTurn || ai->myTurn) << "nobody plays before the offer is answered";
    EXPECT_FALSE(Guide()->mask->activeSelf());

    // Confirming the deck shows the offer; yes starts step 1.
    g.Tap(g.Find("Canvas/StartTheme/body/confirm"));
    g.RunFor(0.4);
    EXPECT_FALSE(StartTheme::single->node()->activeSelf());
    EXPECT_TRUE(Guide()->mask->activeSelf());
    EXPECT_EQ(BannerText(), Text("Guide_Request"));
    ASSERT_TRUE(Guide()->guideBanner->buttons->activeSelf());
    g.Tap(Guide()->guideBanner->buttons->Find("yes"));
    EXPECT_FALSE(GameControl::waitSelect);
    EXPECT_FALSE(Guide()->guideBanner->buttons->activeSelf());

    // 1: the 6 takes the 6. A tap on another card of the hand or of the table does nothing.
    WaitForStep(g, 1);
    EXPECT_EQ(BannerText(), Text("Guide_Step1"));
    EXPECT_TRUE(me->myTurn);
    EXPECT_EQ(Lifted(), (std::vector<std::string>{"d6", "h6"}));
    g.Tap(me->HandCard[0]->node());
    g.Tap(d->TableCard->tableCards[0]->node());
    g.Tap(LiftedCard("h6"));
    EXPECT_EQ(me->HandCard.size(), 3u);
    EXPECT_TRUE(Shows(1));
    PlayLifted(g, "d6");
    EXPECT_EQ(Pile(me), (Names{"d-6", "h-6"}));

    // The computer plays its first card, h-9; 2: the 4 takes the ace and the 3 by their sum.
    WaitForStep(g, 2);
    EXPECT_EQ(Guide()->step, 1);
    EXPECT_EQ(scenario::LiveTable(d), (Names{"h-7", "s-1", "d-3", "h-9"}));
    EXPECT_EQ(Lifted(), (std::vector<std::string>{"c4", "s1", "d3"}));
    PlayLifted(g, "c4");
    EXPECT_EQ(Pile(me), (Names{"d-6", "h-6", "c-4", "s-1", "d-3"}));

    // The computer lays h-2; 3: the 9 takes the 9, not the 7 and the 2.
    WaitForStep(g, 3);
    EXPECT_EQ(scenario::LiveTable(d), (Names{"h-7", "h-9", "h-2"}));
    EXPECT_EQ(Lifted(), (std::vector<std::string>{"d9", "h7", "h9", "h2"}));
    PlayLifted(g, "d9");
    EXPECT_EQ(Pile(me).size(), 7u);
    EXPECT_EQ(scenario::LiveTable(d), (Names{"h-7", "h-2"}));

    // The computer lays d-5; 4 comes before the second deal and waits for a press.
    WaitForStep(g, 4);
    EXPECT_TRUE(Lifted().empty());
    EXPECT_EQ(d->match().baseCard.size(), 30u);
    EXPECT_EQ(scenario::LiveTable(d), (Names{"h-7", "h-2", "d-5"}));
    g.TapAt({0, 0});
    EXPECT_EQ(Guide()->step, 4);
    EXPECT_FALSE(Guide()->mask->activeSelf());
    EXPECT_EQ(d->match().baseCard.size(), 24u);

    // 5: the settebello takes the 7.
    WaitForStep(g, 5);
    EXPECT_EQ(BannerText(), Text("Guide_Step5"));
    EXPECT_EQ(me->state().cardlist, (Names{"s-5", "d-7", "c-6"}));
    EXPECT_EQ(Lifted(), (std::vector<std::string>{"d7", "h7"}));
    PlayLifted(g, "d7");
    EXPECT_EQ(scenario::LiveTable(d), (Names{"h-2", "d-5"}));

    // The computer takes h-2 with s-2; 6: the 5 sweeps the table; 7 follows its capture.
    WaitForStep(g, 6);
    EXPECT_EQ(scenario::LiveTable(d), (Names{"d-5"}));
    EXPECT_EQ(Lifted(), (std::vector<std::string>{"s5"}));
    PlayLifted(g, "s5");
    EXPECT_EQ(me->state().scopa, 1);
    EXPECT_FALSE(Shows(7)) << "not before the capture has landed";
    WaitForStep(g, 7);
    EXPECT_EQ(Guide()->step, 6);
    EXPECT_TRUE(GameControl::pause) << "the computer waits while the scopa is explained";
    EXPECT_EQ(ai->state().cardlist.size(), 2u);
    g.TapAt({0, 0});
    EXPECT_EQ(Guide()->step, 7);
    EXPECT_FALSE(Guide()->mask->activeSelf());
    EXPECT_FALSE(GameControl::pause);

    // The rest is played freely, until step 8 stops the final sweep.
    bool stopped = false;
    for (double end = engine::Time::time + 300; engine::Time::time < end && !stopped;) {
        if (Shows(8)) stopped = true;
        else if (scenario::HumansTurn() && !me->HandCard.empty()) scenario::PlayHumanCard(g);
        else g.Step();
        EXPECT_FALSE(EndPanel::single->node()->activeSelf());
    }
    ASSERT_TRUE(stopped);
    g.RunFor(0.5);
    EXPECT_TRUE(d->match().baseCard.empty());
    EXPECT_GT(d->GetTableCardCount(), 0);
    EXPECT_FALSE(d->IsInvoking(Dealer::kEndGame));
    const Store before = Snapshot();
    g.TapAt({0, 0});
    EXPECT_EQ(Guide()->step, 8);
    ASSERT_TRUE(g.RunUntil([] { return EndPanel::single->node()->activeSelf(); }, 30));
    g.RunFor(3);

    // The guide match counts nothing: only the saved record changed, and it says the match is over.
    Store after = Snapshot();
    EXPECT_NE(std::get<std::string>(after["Dealer_SaveData"]).find("\"gamestate\": \"GAME_END\""), std::string::npos)
        << std::get<std::string>(after["Dealer_SaveData"]);
    after.erase("Dealer_SaveData");
    Store expected = before;
    expected.erase("Dealer_SaveData");
    EXPECT_EQ(after, expected);
    EXPECT_TRUE(Dealer::state_guide) << "until the next game is started";
    EXPECT_FALSE(TopBarShown(g));

    // The next game is a classical one.
    ASSERT_TRUE(g.RunUntil([] { return EndPanel::single->nextGame->activeSelf() && EndPanel::single->nextGame->alpha >= 1; }));
    g.Tap(EndPanel::single->nextGame.get());
    EXPECT_FALSE(Dealer::state_guide);
    EXPECT_FALSE(Guide()->firstGuide);
    EXPECT_EQ(Option::Mode(), "Point11");
    EXPECT_EQ(Option::playerCount(), 2);
    EXPECT_EQ(d->match().Mode, "Point11");
    EXPECT_TRUE(d->isStandardMode);
    EXPECT_EQ(HistoryData::Record("2Player").gamesStart, 1);
    ASSERT_TRUE(scenario::WaitForHumansTurn(g));
    EXPECT_TRUE(TopBarShown(g));
}

TEST_F(FirstStart, TheNextStartIsNotAFirstRunAndKeepsTheGroup) {
    Start();
    g_->RunFor(0.2);
    ASSERT_TRUE(GuideCharTest::hasTest());
    const int group = GuideCharTest::id();
    MPlayerPrefs::SetInt("HeadIcon_ID", 3);  // chosen since; the defaults must not reset it
    const std::string version = MPlayerPrefs::GetString("Install Version");
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Start();
        g_->RunFor(0.2);
        EXPECT_FALSE(GameData::firstPlay);
        EXPECT_EQ(MPlayerPrefs::GetString("Install Version"), version);
        EXPECT_EQ(MPlayerPrefs::GetInt("HeadIcon_ID"), 3);
        EXPECT_EQ(GuideCharTest::id(), group);
        const GuideBanner* expected = group == 1   ? Guide()->guideBanner_3d.get()
                                      : group == 2 ? Guide()->guideBanner_head.get()
                                                   : Guide()->guideBanner_def.get();
        EXPECT_EQ(Guide()->guideBanner.get(), expected);
        EXPECT_FALSE(StartTheme::single->node()->activeSelf());
        EXPECT_FALSE(GameControl::waitSelect);
        // A guide cut short is never resumed: an ordinary match is dealt.
        EXPECT_FALSE(Dealer::state_guide);
        EXPECT_FALSE(Guide()->firstGuide);
        ASSERT_TRUE(scenario::WaitForHumansTurn(*g_));
        EXPECT_TRUE(TopBarShown(*g_));
    }
}

// The first run was cut short after the defaults and before the version was stored: the next
// start runs the whole set-up again and ends with the very store an uninterrupted one leaves.
TEST_F(FirstStart, ACutShortFirstRunRepeatsTheSetUpAndDuplicatesNothing) {
    Start();
    g_->RunFor(3);
    const Store uninterrupted = Snapshot();
    g_.reset();
    std::filesystem::remove_all(dir_);

    Start([] {
        GameData::InitLanguage();
        HeadPanel::InitHeadData();
        CardViewCtrl::InitBGData();
    });
    EXPECT_TRUE(GameData::firstPlay);
    EXPECT_TRUE(StartTheme::single->node()->activeSelf());
    g_->RunFor(3);
    EXPECT_EQ(Snapshot(), uninterrupted);
}

// The player's own options: three players to 21 with napola, the custom preset. The guide
// plays its single round with no variants, and gives them back when it ends, also when it is
// cut short by quitting; meanwhile the top bar's buttons do nothing.
TEST_F(FirstStart, TheGuideGivesThePlayersOptionsBack) {
    auto mine = [] {
        EXPECT_EQ(StoredOptions::playerCount(), 3);
        EXPECT_EQ(StoredOptions::Mode(), "Point21");
        EXPECT_TRUE(StoredOptions::Napola());
        EXPECT_FALSE(StoredOptions::Asso_Pigliatutto());
        EXPECT_TRUE(Option::single->CustomPresetInForce());
        EXPECT_FALSE(MPlayerPrefs::HasKey(KeptOptions::kKey));
    };
    auto startGuide = [this] {
        Guide()->OpenCheckPanel();
        g_->RunFor(0.4);
        g_->Tap(g_->Find("Canvas/GuideCheckPanel/body/yes"));
        WaitForStep(*g_, 1);
        EXPECT_EQ(StoredOptions::Mode(), "OneRound");
        EXPECT_FALSE(StoredOptions::Napola());
    };
    Start([] { scenario::SeedReturningPlayer(); });
    for (const char* key : {"GameModeCustom_PlayerCount", "GameMode_PlayerCount"}) MPlayerPrefs::SetInt(key, 3);
    for (const char* key : {"GameModeCustom_Mode", "GameMode_Mode"}) MPlayerPrefs::SetString(key, "Point21");
    for (const char* key : {"GameModeCustom_Napola", "GameMode_Napola"}) MPlayerPrefs::SetBool(key, true);
    Option::single->TakeStoredPreset();
    Option::single->StartGame();
    ASSERT_TRUE(scenario::WaitForHumansTurn(*g_));
    mine();

    startGuide();
    PlayLifted(*g_, "d6");
    g_->RunFor(0.3);
    for (const char* button : {"Canvas/TopUI/OptionBtn", "Canvas/TopUI/settingBtn"}) {
        g_->Tap(g_->Find(button));
        g_->RunFor(0.5);
        EXPECT_FALSE(Option::single->node()->activeSelf()) << button;
        EXPECT_FALSE(g_->Find("Canvas/SettingPanel")->activeSelf()) << button;
        EXPECT_LT(g_->Find(button)->alpha, 0.5f) << button << " shows it is off";
    }
    // Ended as the results' new game ends it: the new match is the player's.
    Option::single->StartGame();
    mine();
    EXPECT_EQ(D()->players.size(), 3u);
    ASSERT_TRUE(scenario::WaitForHumansTurn(*g_));
    EXPECT_FLOAT_EQ(g_->Find("Canvas/TopUI/OptionBtn")->alpha, 1);

    // Cut short by quitting: the next start gives them back and deals the player's match.
    startGuide();
    Start();
    g_->RunFor(0.2);
    mine();
    EXPECT_FALSE(Dealer::state_guide);
    EXPECT_EQ(D()->players.size(), 3u);
    EXPECT_EQ(D()->match().Mode, "Point21");

    // A kept value the store has damaged changes nothing and is dropped.
    MPlayerPrefs::SetString(KeptOptions::kKey, "Point99 1 x");
    KeptOptions::PutBack();
    mine();
}

TEST(FirstStartDeclined, TheDealtMatchGoesOnToElevenUnguided) {
    GameFixture g(9, true, scenario::Store::Empty);
    g.RunFor(1);
    g.Tap(g.Find("Canvas/StartTheme/body/confirm"));
    g.RunFor(0.4);
    Dealer* d = D();
    const Names hand = d->player_main->state().cardlist;
    EXPECT_EQ(hand, (Names{"c-4", "d-6", "d-9"}));
    g.Tap(Guide()->guideBanner->buttons->Find("no"));
    EXPECT_FALSE(Dealer::state_guide);
    EXPECT_FALSE(Guide()->firstGuide);
    EXPECT_FALSE(GameControl::waitSelect);
    EXPECT_FALSE(GameControl::pause);
    EXPECT_FALSE(Guide()->mask->activeSelf());
    EXPECT_FALSE(Guide()->guideBanner->node()->activeSelf());
    EXPECT_FALSE(Option::single->node()->activeSelf()) << "the match is on: no options panel";
    EXPECT_EQ(Option::Mode(), "Point11");
    EXPECT_EQ(Option::playerCount(), 2);
    EXPECT_FALSE(Option::Asso_Pigliatutto() || Option::Rebello() || Option::Napola());
    EXPECT_TRUE(Option::single->isStandardMode);
    EXPECT_EQ(d->match().Mode, "Point11");
    EXPECT_EQ(HistoryData::Record("2Player").gamesStart, 1);
    // The cards stay where they were dealt; whoever starts, the computer plays by its rules.
    EXPECT_EQ(d->player_main->state().cardlist, hand);
    ASSERT_TRUE(scenario::WaitForHumansTurn(g));
    EXPECT_TRUE(TopBarShown(g));
    scenario::PlayHumanCard(g);
    g.RunFor(4);
    EXPECT_TRUE(Lifted().empty());
    EXPECT_FALSE(Guide()->mask->activeSelf());
    EXPECT_NE(MPlayerPrefs::GetString("Dealer_SaveData").find("\"gamestate\": \"PLAYER_TURN\""), std::string::npos)
        << "an ordinary match is saved to be continued";
}

// ----------------------------------------------------------------------------- the offer again

// A four-player match in progress, at the human's turn.
Dealer* MatchInProgress(GameFixture& g) {
    g.Step();
    scenario::StartMatch({4, "Point11"});
    EXPECT_TRUE(scenario::WaitForHumansTurn(g));
    return D();
}

TEST(GuideOffer, FromTheCheckPanelAGuideReplacesTheMatchInProgress) {
    GameFixture g(13);
    Dealer* d = MatchInProgress(g);
    Guide()->OpenCheckPanel();
    g.RunFor(0.4);
    Node* panel = g.Find("Canvas/GuideCheckPanel");
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_EQ(panel->Find("body/text")->text->text, Text("Guide_CheckText"));
    EXPECT_FALSE(Dealer::state_guide) << "only offered";
    g.Tap(panel->Find("body/yes"));
    g.RunFor(0.4);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(Dealer::state_guide);
    EXPECT_FALSE(Guide()->firstGuide);
    EXPECT_FALSE(GameControl::pause);
    ASSERT_EQ(d->players.size(), 2u);
    EXPECT_FALSE(d->playerAI_left->node()->activeSelf());
    EXPECT_FALSE(d->playerAI_right->node()->activeSelf());
    EXPECT_EQ(d->player_main->state().cardlist, (Names{"c-4", "d-6", "d-9"}));
    EXPECT_EQ(d->playerAI_up->state().cardlist, (Names{"h-9", "h-2", "d-5"}));
    EXPECT_EQ(Option::Mode(), "OneRound");
    WaitForStep(g, 1);
    EXPECT_TRUE(TopBarShown(g)) << "only the first start hides the top bar";
    PlayLifted(g, "d6");

    // Offered and accepted again: the scripted match is dealt anew from the top.
    Guide()->OpenCheckPanel();
    g.RunFor(0.4);
    g.Tap(g.Find("Canvas/GuideCheckPanel/body/yes"));
    EXPECT_EQ(Guide()->step, 0);
    EXPECT_EQ(d->player_main->state().cardlist, (Names{"c-4", "d-6", "d-9"}));
    EXPECT_EQ(d->match().baseCard.size(), 30u);
    WaitForStep(g, 1);

    // A new game started in the middle of a step ends the guide and takes its mask away.
    Option::single->StartGame();
    EXPECT_FALSE(Dealer::state_guide);
    EXPECT_FALSE(Guide()->mask->activeSelf());
    EXPECT_FALSE(Guide()->guideBanner->node()->activeSelf());
    EXPECT_TRUE(Lifted().empty());
    ASSERT_TRUE(scenario::WaitForHumansTurn(g));
    g.RunFor(1);
    EXPECT_FALSE(Guide()->mask->activeSelf()) << "no step starts in an ordinary match";
}

TEST(GuideOffer, DecliningLeavesTheMatchOrOpensTheOptions) {
    GameFixture g(13);
    Dealer* d = MatchInProgress(g);
    const Names hand = d->player_main->state().cardlist;
    const std::string mode = Option::Mode();
    Guide()->OpenCheckPanel();
    g.RunFor(0.4);
    g.Tap(g.Find("Canvas/GuideCheckPanel/body/no"));
    g.RunFor(0.4);
    EXPECT_FALSE(g.Find("Canvas/GuideCheckPanel")->activeSelf());
    EXPECT_FALSE(Dealer::state_guide);
    EXPECT_EQ(d->player_main->state().cardlist, hand);
    EXPECT_EQ(d->players.size(), 4u);
    EXPECT_EQ(Option::Mode(), mode) << "declining changes no option";
    EXPECT_FALSE(Option::single->node()->activeSelf());

    Dealer::state_gaming = false;  // as between two matches
    Guide()->OpenCheckPanel();
    g.RunFor(0.4);
    g.Tap(g.Find("Canvas/GuideCheckPanel/body/no"));
    g.RunFor(0.4);
    EXPECT_TRUE(Option::single->node()->activeSelf());
}

// ----------------------------------------------------------------------------- the split test

struct VariantCase {
    const char* name;
    std::optional<int> group;  // stored under "TestGuideCharacter"; none: never drawn
    const char* type;
    const char* banner;
};

class GuideVariant : public ::testing::TestWithParam<VariantCase> {};

TEST_P(GuideVariant, TheStoredGroupPicksTheBanner) {
    const VariantCase& c = GetParam();
    GameFixture g(3, false);
    if (c.group) MPlayerPrefs::SetInt(GuideCharTest::key, *c.group);
    engine::SceneManager::LoadScene("Main");
    g.Step();
    EXPECT_EQ(GuideCharTest::GetType(), c.type);
    EXPECT_EQ(Guide()->guideBanner->node()->name, c.banner);
    // Drawn once per installation: with a group stored, the draw changes nothing; a draw
    // made now shows from the next start on.
    GuideCharTest::InitTest();
    EXPECT_TRUE(GuideCharTest::hasTest());
    if (c.group) EXPECT_EQ(MPlayerPrefs::GetInt(GuideCharTest::key), *c.group);
    EXPECT_EQ(Guide()->guideBanner->node()->name, c.banner);

    // The offer's answers sit inside the backing, under the words; without them it shrinks back.
    Node* banner = Guide()->guideBanner->node();
    Node* backing = banner->Find("frame") ? banner->Find("frame") : banner->Find("bubble");
    const float restHeight = backing->size.y;
    Guide()->CheckGuide();
    g.Step();
    const ScreenRect inside = ScreenRect::Of(backing), words = ScreenRect::Of(Guide()->guideBanner->text.get());
    for (const char* answer : {"buttons/no", "buttons/yes"}) {
        ScreenRect r = ScreenRect::Of(banner->Find(answer));
        EXPECT_TRUE(inside.Contains(r)) << answer << " " << r << " outside " << inside;
        EXPECT_LE(r.y1, words.y0) << answer << " under the words";
    }
    Guide()->guideBanner->HideButton();
    EXPECT_FLOAT_EQ(backing->size.y, restHeight);
}

INSTANTIATE_TEST_SUITE_P(Groups, GuideVariant,
                         ::testing::Values(VariantCase{"None", std::nullopt, "Default", "guideBanner_def"},
                                           VariantCase{"Default", 0, "Default", "guideBanner_def"},
                                           VariantCase{"FullFigure", 1, "3DGirl", "guideBanner_3d"},
                                           VariantCase{"Head", 2, "3DGirl_Head", "guideBanner_head"},
                                           VariantCase{"OutOfRange", 7, "Default", "guideBanner_def"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ----------------------------------------------------------------------------- edges of the steps

// A returning player's table with the guide started by hand and its deal done.
Dealer* GuideDealt(GameFixture& g, int completedSteps) {
    g.Step();
    Guide()->StartGuide();
    Guide()->PrepareGuide();
    GameControl::SetPause(false);
    Guide()->step = completedSteps;
    g.RunUntil([] { return !D()->sendingcard; });
    g.RunFor(0.5);
    return D();
}

TEST(GuideSteps, AStepOutOfTurnDoesNothing) {
    GameFixture g(4);
    GuideDealt(g, 3);
    for (auto step : {&GuideManager::Step1, &GuideManager::Step2, &GuideManager::Step5, &GuideManager::Step8}) {
        (Guide()->*step)();
        EXPECT_FALSE(Guide()->mask->activeSelf());
        EXPECT_TRUE(Lifted().empty());
        EXPECT_EQ(Guide()->step, 3);
    }
    EXPECT_EQ(Guide()->GetGuideText(9), "");
    EXPECT_EQ(Guide()->GetGuideText(0), "");
}

TEST(GuideSteps, APressInTheFrameAStepStartsContinuesIt) {
    GameFixture g(4);
    GuideDealt(g, 6);
    // The press is this frame's input; the step starts later in the same frame.
    engine::Input::PointerDown({0, 0});
    Guide()->Invoke("step 7", 0, [] { Guide()->Step7(); });
    g.Step();
    EXPECT_EQ(Guide()->step, 7);
    EXPECT_FALSE(Guide()->mask->activeSelf());
    EXPECT_FALSE(GameControl::pause);
    engine::Input::PointerUp({0, 0});
    g.Step();
}

TEST(GuideSteps, TheDeckAndTheLanguageChangeTheTexts) {
    GameFixture g(4);
    GuideDealt(g, 0);
    ASSERT_TRUE(Shows(1));
    const std::vector<std::string> english = Guide()->GuideText;
    EXPECT_EQ(english[4], Text("Guide_Step5"));

    auto sprite = [&g](const char* path) { return g.Find(path)->sprite.path(); };
    const char* teacher = "Canvas/Guide/guideBanner_3d/teacher";
    const char* emblem = "Canvas/Guide/guideBanner_def/emblem";
    const char* logo = "Canvas/RewardCard/body/emblem";
    for (const char* shownOnce : {"Canvas/Guide/guideBanner_3d", "Canvas/RewardCard"}) {
        g.Find(shownOnce)->SetActive(true);
        g.Step();
        g.Find(shownOnce)->SetActive(false);
    }
    EXPECT_EQ(sprite(teacher), "Guide/teacher");
    EXPECT_EQ(sprite(emblem), "Guide/emblem");
    EXPECT_EQ(sprite(logo), "UI/logo");

    // The French deck: the steps that name cards name them as it shows them (the ace as A,
    // the 9 as Q, the coins as diamonds); the teacher's settebello and the logos follow it.
    CardViewCtrl::SetViewID(1);
    std::vector<std::string> french = english;
    for (int step : {2, 3, 5}) french[static_cast<size_t>(step - 1)] = Text("Guide_Step" + std::to_string(step) + "_Diamond");
    EXPECT_EQ(Guide()->GuideText, french);
    EXPECT_NE(french[2].find("(Q)"), std::string::npos);
    EXPECT_EQ(sprite(teacher), "Guide/teacher_french");
    EXPECT_EQ(sprite(emblem), "Guide/emblem_french");
    EXPECT_EQ(sprite(logo), "UI/logo_french");

    // Another language replaces every step; the banner keeps its words until the next step.
    const std::string shown = BannerText();
    GameSettings::ChangeLanguage();
    for (int i = 0; i < 8; ++i) EXPECT_NE(Guide()->GuideText[static_cast<size_t>(i)], french[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(Guide()->GuideText[4], Text("Guide_Step5_Diamond"));
    EXPECT_EQ(BannerText(), shown);
    PlayLifted(g, "d6");
    WaitForStep(g, 2);
    EXPECT_EQ(BannerText(), Text("Guide_Step2_Diamond"));
    CardViewCtrl::SetViewID(0);
    EXPECT_EQ(sprite(teacher), "Guide/teacher");
}

// The regional decks are Italian-suited: the coins stay coins, and the step that names a
// figure names it as their players do (the cavallo counts 9, the fante 8, the re 10), with the
// Siciliane's fante a woman, the donna ("Maid" in English). In both languages.
TEST(GuideSteps, TheRegionalDecksNameTheirFigures) {
    GameFixture g(4);
    GuideDealt(g, 0);
    ASSERT_TRUE(Shows(1));
    for (int language = 0; language < 2; ++language) {
        CardViewCtrl::SetViewID(0);
        const std::vector<std::string> italian = Guide()->GuideText;
        const bool english = GameSettings::language() == "English";
        struct Row {
            int deck;
            const char* step3;
            const char* eight;  // how step 3 names the 8
        };
        const Row rows[] = {{2, "Guide_Step3_Regional", english ? "fante" : "il fante"},
                            {3, "Guide_Step3_Regional", english ? "fante" : "il fante"},
                            {4, "Guide_Step3_Siciliane", english ? "Maid" : "la donna"},
                            {5, "Guide_Step3_Regional", english ? "fante" : "il fante"}};
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(ThemePanel::DeckName(r.deck)) + " in " + GameSettings::language());
            CardViewCtrl::SetViewID(r.deck);
            std::vector<std::string> expected = italian;
            expected[2] = Text(r.step3);
            EXPECT_EQ(Guide()->GuideText, expected) << "the other steps as with the Italian deck";
            EXPECT_NE(expected[2].find("cavallo"), std::string::npos);
            EXPECT_NE(expected[2].find(r.eight), std::string::npos);
            EXPECT_EQ(expected[2].find("(Q)"), std::string::npos);
        }
        GameSettings::ChangeLanguage();
    }
    CardViewCtrl::SetViewID(0);
}

// Step 8 waits for a table to sweep; with the table empty the round ends as usual.
TEST(GuideSteps, WithTheTableEmptyAtTheEndThereIsNoStepEight) {
    GameFixture g(4);
    Dealer* d = GuideDealt(g, 7);
    // The human lays the 5; the computer's 6 takes the ace and the 5, the last cards of the round.
    scenario::SetPosition(d, {{"c-1"}, {{"h-5"}, {"d-6"}}, 0});
    scenario::GiveTurn(d, 0);
    scenario::TapHandCard(g, "player_main", "h-5");
    ASSERT_TRUE(g.RunUntil([] { return EndPanel::single->node()->activeSelf() || Shows(8); }, 30));
    EXPECT_TRUE(EndPanel::single->node()->activeSelf());
    EXPECT_EQ(Guide()->step, 7);
    EXPECT_TRUE(scenario::LiveTable(d).empty());
}

// ----------------------------------------------------------------------------- the debug panel

TEST(DebugPanel, TripleSpeedOpenHandsAndAForcedWinInTheTestMode) {
    GameFixture g(6, false);
    GameData::TestMode = true;
    engine::SceneManager::LoadScene("Main");
    ASSERT_TRUE(scenario::WaitForHumansTurn(g));
    Node* panel = g.Find("Canvas/TestObj");
    ASSERT_TRUE(panel->activeInHierarchy());
    Node* speed = panel->Find("time3/label");
    EXPECT_EQ(speed->text->text, "3X:OFF");
    g.Tap(panel->Find("time3"));
    EXPECT_EQ(speed->text->text, "3X:ON");
    EXPECT_FLOAT_EQ(GameSettings::sec(), 0.33f);
    g.Tap(panel->Find("time3"));
    EXPECT_EQ(speed->text->text, "3X:OFF");
    EXPECT_FLOAT_EQ(GameSettings::sec(), 1.0f);

    g.Tap(panel->Find("showCard"));
    g.RunFor(1);
    for (auto& c : D()->playerAI_up->HandCard) EXPECT_TRUE(c->showingFace()) << c->card_name;

    const int won = HistoryData::Record("2Player").gamesWon;
    g.Tap(panel->Find("win"));
    ASSERT_TRUE(g.RunUntil([] { return EndPanel::single->node()->activeSelf(); }, 10));
    EXPECT_EQ(EndPanel::single->playerWin, 1);
    EXPECT_EQ(HistoryData::Record("2Player").gamesWon, won + 1);
    g.RunFor(5);
    EXPECT_FALSE(D()->playerAI_up->myTurn) << "nobody plays on under the results";

    // With no match in progress the buttons end nothing.
    EndPanel::single->Close();
    Dealer::state_gaming = false;
    const std::string saved = MPlayerPrefs::GetString("Dealer_SaveData");
    g.Tap(panel->Find("lose"));
    g.RunFor(4);
    EXPECT_FALSE(EndPanel::single->node()->activeSelf());
    EXPECT_EQ(MPlayerPrefs::GetString("Dealer_SaveData"), saved);
}

}  // namespace
}  // namespace scopa
