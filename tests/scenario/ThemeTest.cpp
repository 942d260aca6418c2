// The player's look on the table scene: the avatar choice and its unlocks, the card deck and
// the table background chosen in the theme panel (the whole table changes at once, and the
// choice is still there after a restart), each of the six decks on its page, the locked decks
// and backgrounds, and the first deck choice among the free decks.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/StateDump.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/SceneManager.h"
#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "platform/PrefStore.h"
#include "presentation/KeyboardFocus.h"
#include "presentation/CardViewCtrl.h"
#include "progression/HeadBtn.h"
#include "progression/HeadPanel.h"
#include "progression/Profile.h"
#include "progression/StartTheme.h"
#include "progression/ThemePanel.h"
#include "progression/ViewSelection.h"
#include "services/AdManager.h"
#include "scenario/GameFixture.h"
#include "scoring/RoundRig.h"
#include "session/SettingPanel.h"
#include "settings/MPlayerPrefs.h"

namespace scopa {
namespace {

using engine::Node;

// ----------------------------------------------------------------------------- avatars

TEST(Avatars, ChoiceAndUnlocks) {
    scenario::GameFixture g(6);
    g.Step();  // the first-run set-up: avatar 0 free and chosen
    // Exactly one unlock flag may be true: the comparison with i == 0 expects true for avatar 0
    // and false for the rest.
    for (int i = 0; i < HeadPanel::iconCount; ++i)
        EXPECT_EQ(MPlayerPrefs::GetBool("UnlockHeadIcon_" + std::to_string(i)), i == 0) << i;
    EXPECT_EQ(MPlayerPrefs::GetInt("HeadIcon_ID"), 0);
    // Subscribed after the set-up step, so the count starts at 0 for the taps below.
    int repaints = 0;
    HeadPanel::onHeadIconChange().Subscribe([&repaints] { ++repaints; });

    Profile::single->Open();
    g.RunFor(0.4);
    g.Tap(g.Find("Canvas/ProfilePanel/body/headBtn"));
    g.RunFor(0.4);
    HeadPanel* panel = HeadPanel::single;
    ASSERT_TRUE(panel->isOpen());
    // Looks the button up again on each call, so the checks after a tap read its present state.
    auto button = [&](int i) { return panel->HeadBtns[static_cast<size_t>(i)].get(); };
    // Starts at 1 because avatar 0 is already unlocked and chosen; its green frame is checked
    // after the loop.
    for (int i = 1; i < HeadPanel::iconCount; ++i) {
        EXPECT_TRUE(button(i)->adbtn->activeSelf()) << "avatar " << i << " shows the advert badge";
        EXPECT_FALSE(button(i)->frame->activeSelf());
        EXPECT_FLOAT_EQ(button(i)->headicon->color.a, HeadBtn::kLocked);
    }
    EXPECT_EQ(button(0)->frame->sprite, button(0)->frame_green);

    // The chosen avatar does nothing; a locked one asks for an advert and stores nothing.
    g.Tap(button(0)->node());
    g.Tap(button(3)->node());
    EXPECT_EQ(repaints, 0);
    // The pay-out callback below takes no argument, so the tap has to leave the avatar's index
    // here.
    EXPECT_EQ(panel->watchID, 3);
    EXPECT_FALSE(MPlayerPrefs::GetBool("UnlockHeadIcon_3"));
    EXPECT_EQ(MPlayerPrefs::GetInt("HeadIcon_ID"), 0);

    // The advert for avatar 3 pays out: unlocked, not chosen.
    panel->UnlockHeadIcon_Callback();
    EXPECT_TRUE(MPlayerPrefs::GetBool("UnlockHeadIcon_3"));
    // An orange frame means unlocked but not chosen, a green one chosen. Avatar 3 goes from no
    // frame to orange to green, and avatar 0 drops from green to orange when it loses the choice.
    EXPECT_EQ(button(3)->frame->sprite, button(3)->frame_orange);
    EXPECT_FALSE(button(3)->adbtn->activeSelf());
    EXPECT_EQ(MPlayerPrefs::GetInt("HeadIcon_ID"), 0);

    // Chosen: stored, broadcast once, shown at the seat and in the profile's header.
    g.Tap(button(3)->node());
    EXPECT_EQ(MPlayerPrefs::GetInt("HeadIcon_ID"), 3);
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(button(3)->frame->sprite, button(3)->frame_green);
    EXPECT_EQ(button(0)->frame->sprite, button(0)->frame_orange);
    // Stored ids count from 0, picture and analytics names from 1: id 3 gives picture 4 and
    // "Female_4", id 10 gives "Male_11".
    EXPECT_EQ(Dealer::single->player_main->head->sprite.path(), "Head/头像4");
    EXPECT_EQ(g.Find("Canvas/ProfilePanel/body/header/avatar")->sprite.path(), "Head/头像4");
    EXPECT_EQ(HeadPanel::AnalyticsName(3), "Female_4");
    EXPECT_EQ(HeadPanel::AnalyticsName(0), "Male_1");
    EXPECT_EQ(HeadPanel::AnalyticsName(10), "Male_11");
}

TEST(Avatars, TheSeatWearsTheBadgeOfTheRankTier) {
    scenario::GameFixture g(6);
    // Written before the first frame is stepped, so that the badge is checked against these
    // points.
    MPlayerPrefs::SetInt("MaxRankingPoint", 23);  // tier 4
    g.Step(2);
    Node* badge = g.Find("Canvas/player_main/head/rankBadge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->sprite.path(), "UI/Rank/rank_4");
    // Tapping the avatar opens the profile.
    g.Tap(Dealer::single->player_main->head.get());
    EXPECT_TRUE(Profile::single->isOpen());
}

// ----------------------------------------------------------------------------- deck and background

// The pictures of every card and card back on the table, in the hands, the captured piles and
// on the deck pile.
std::map<std::string, int> CardFolders(scenario::GameFixture& g, const std::string& only = "") {
    std::map<std::string, int> folders;
    const auto dump = StateDump::Build(*g.world);
    for (auto& n : dump["nodes"]) {
        if (!n["activeInHierarchy"].get<bool>() || n["sprite"].is_null()) continue;
        std::string path = n["path"], sprite = n["sprite"];
        bool table = path.find("/TableCard/") != std::string::npos || path.find("/handTrans/") != std::string::npos ||
                     path.find("/BaseTrans/") != std::string::npos || path.find("/pointTrans/") != std::string::npos;
        if (!only.empty()) table = path.find(only) != std::string::npos;
        if (table && sprite.rfind("CardTexture/", 0) == 0) ++folders[sprite.substr(0, sprite.find('/', 12))];
    }
    return folders;
}

std::string BackgroundSprite(scenario::GameFixture& g) { return g.Find("Canvas/Background")->sprite.path(); }

class ThemeStore : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("scopa-theme-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        Start();
    }
    void TearDown() override {
        g_.reset();
        std::filesystem::remove_all(dir_);
    }
    // Starts the app on the store in the test's folder.
    void Start() {
        g_.reset();
        g_ = std::make_unique<scenario::GameFixture>(8, false);
        ASSERT_TRUE(PrefStore::Open(dir_.string()));
        scenario::SeedReturningPlayer();
        engine::SceneManager::LoadScene("Main");
        ASSERT_TRUE(scenario::WaitForHumansTurn(*g_));
    }
    void OpenThemePanel() {
        g_->Tap(g_->Find("Canvas/TopUI/settingBtn"));
        g_->RunFor(0.4);
        g_->Tap(g_->Find("Canvas/SettingPanel/body/changeLook"));
        g_->RunFor(0.4);
        ASSERT_TRUE(ThemePanel::single->node()->activeSelf());
    }
    // Turns the theme panel's pages by its arrow until the deck's button shows.
    void PageTo(int deck) {
        Node* button = g_->Find("Canvas/ThemePanel/body/view_" + std::to_string(deck));
        for (int turns = 0; turns < ThemePanel::kPageCount && !button->activeInHierarchy(); ++turns)
            g_->Tap(g_->Find("Canvas/ThemePanel/body/pages/nextPage"));
        ASSERT_TRUE(button->activeInHierarchy()) << deck;
    }
    // Plays the hand's first card at each of the human's turns until a seat has captured.
    void PlayUntilAPileHoldsCards() {
        for (int turn = 0; turn < 12 && CardPile(*g_) == 0; ++turn) {
            g_->Tap(g_->Find("Canvas/player_main/handTrans/*"));
            ASSERT_TRUE(scenario::WaitForHumansTurn(*g_));
        }
        ASSERT_GT(CardPile(*g_), 0);
    }
    static int CardPile(scenario::GameFixture& g) {
        int n = 0;
        for (auto& [folder, count] : CardFolders(g, "/pointTrans/")) n += count;
        return n;
    }
    void CloseAll() {
        engine::Input::KeyDown(engine::Key::Back);  // the theme panel only
        g_->RunFor(0.4);
        EXPECT_TRUE(SettingPanel::single->node()->activeSelf());
        engine::Input::KeyDown(engine::Key::Back);
        g_->RunFor(0.4);
        EXPECT_FALSE(SettingPanel::single->node()->activeSelf());
    }
    std::filesystem::path dir_;
    std::unique_ptr<scenario::GameFixture> g_;
};

TEST_F(ThemeStore, DeckAndBackgroundChangeTheWholeTableAndSurviveARestart) {
    scenario::GameFixture& g = *g_;
    EXPECT_EQ(CardFolders(g).count("CardTexture/卡牌2"), 0u);
    EXPECT_GT(CardFolders(g)["CardTexture/卡牌1"], 10);  // table, hand, the other hand's backs, the pile
    EXPECT_EQ(BackgroundSprite(g), "bg/底1");
    // Must precede the tap on bg_1: a locked background would ask for an advert instead of being
    // chosen.
    CardViewCtrl::UnlockBG(1);  // as a paid-out advert would

    OpenThemePanel();
    g.Tap(g.Find("Canvas/ThemePanel/body/view_1"));
    g.Tap(g.Find("Canvas/ThemePanel/body/bg_1"));
    EXPECT_EQ(BackgroundSprite(g), "bg/底2") << "at once, under the open panel";
    EXPECT_EQ(g.Find("Canvas/ThemePanel/body/BGs_0")->sprite.path(), "bg/底2");
    CloseAll();
    // Counted after both panels are closed, so the new deck must have reached the cards
    // themselves.
    std::map<std::string, int> after = CardFolders(g);
    EXPECT_EQ(after.count("CardTexture/卡牌1"), 0u) << "no card kept the old deck";
    EXPECT_GT(after["CardTexture/卡牌2"], 10);
    EXPECT_EQ(g.Find("Canvas/BaseTrans/pile/backImg")->sprite.path(), "CardTexture/卡牌2/Back_NewTheme0");

    // Destroys the fixture that g refers to; from here on the game is reached through *g_.
    Start();
    EXPECT_EQ(CardViewCtrl::cardview_id(), 1);
    EXPECT_EQ(BackgroundSprite(*g_), "bg/底2");
    EXPECT_EQ(CardFolders(*g_).count("CardTexture/卡牌1"), 0u);
    EXPECT_GT(CardFolders(*g_)["CardTexture/卡牌2"], 10);
}

TEST_F(ThemeStore, ALockedBackgroundOnlyAsksForAnAdvert) {
    scenario::GameFixture& g = *g_;
    OpenThemePanel();
    ThemePanel* theme = ThemePanel::single;
    EXPECT_TRUE(theme->adSfx[2]->activeSelf());
    EXPECT_TRUE(theme->lockSfx[2]->activeSelf());
    EXPECT_FALSE(theme->adSfx[0]->activeSelf());
    g.Tap(g.Find("Canvas/ThemePanel/body/bg_2"));
    // The tap on a locked background records its index and nothing more: the chosen id, the unlock
    // flag and the selection mark stay as they were.
    EXPECT_EQ(theme->watchID, 2);
    EXPECT_EQ(CardViewCtrl::background_id(), 0);
    EXPECT_FALSE(MPlayerPrefs::GetBool("UnlockBackground_2"));
    EXPECT_TRUE(theme->selectSfx[0]->activeSelf());
    EXPECT_FALSE(theme->selectSfx[2]->activeSelf());
    // Stands in for a watched advert and unlocks the background noted in watchID. Choosing it
    // takes a second tap on the same node, which now succeeds because the flag is set.
    theme->UnlockBG_Callback();
    EXPECT_TRUE(MPlayerPrefs::GetBool("UnlockBackground_2"));
    EXPECT_FALSE(theme->adSfx[2]->activeSelf());
    EXPECT_EQ(CardViewCtrl::background_id(), 0) << "unlocked, not chosen";
    EXPECT_TRUE(theme->selectSfx[0]->activeSelf());
    g.Tap(g.Find("Canvas/ThemePanel/body/bg_2"));
    EXPECT_EQ(CardViewCtrl::background_id(), 2);
    EXPECT_EQ(BackgroundSprite(g), "bg/底3");
}

// Each deck on its page, by taps: every card of the table, the hands, the captured piles and
// the deck pile shows the deck at once, and the last one chosen is there after a restart.
TEST_F(ThemeStore, EveryDeckByTapsChangesEveryCardAndSurvivesARestart) {
    scenario::GameFixture& g = *g_;
    PlayUntilAPileHoldsCards();
    for (int deck : {4, 5}) CardViewCtrl::UnlockView(deck);  // as paid-out adverts would
    OpenThemePanel();
    auto folderOf = [](int deck) { return "CardTexture/" + CardViewCtrl::cardview[static_cast<size_t>(deck)]; };
    for (int deck : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(ThemePanel::DeckName(deck));
        PageTo(deck);
        g.Tap(g.Find("Canvas/ThemePanel/body/view_" + std::to_string(deck)));
        EXPECT_EQ(CardViewCtrl::cardview_id(), deck);
        std::map<std::string, int> shown = CardFolders(g);
        EXPECT_EQ(shown.size(), 1u) << "every card changed: " << shown.begin()->first;
        EXPECT_GT(shown[folderOf(deck)], 10);
        EXPECT_GT(CardFolders(g, "/pointTrans/")[folderOf(deck)], 0) << "the captured pile";
        EXPECT_EQ(g.Find("Canvas/BaseTrans/pile/backImg")->sprite.path(), CardViewCtrl::BackPath(deck));
        EXPECT_TRUE(ThemePanel::single->viewSfx[static_cast<size_t>(deck)]->activeSelf());
    }
    CloseAll();

    Start();
    EXPECT_EQ(CardViewCtrl::cardview_id(), 5);
    std::map<std::string, int> shown = CardFolders(*g_);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_GT(shown[folderOf(5)], 10);
    EXPECT_EQ(g_->Find("Canvas/BaseTrans/pile/backImg")->sprite.path(), CardViewCtrl::BackPath(5));
    OpenThemePanel();
    EXPECT_EQ(ThemePanel::single->page, 2) << "the panel opens on the chosen deck's page";
    EXPECT_TRUE(g_->Find("Canvas/ThemePanel/body/view_5")->activeInHierarchy());
}

// The pages turn by the keys too: the arrow takes the focus and Enter, the decks of the page
// shown take the focus and those of the other pages do not.
TEST_F(ThemeStore, ThePagesOfDecksTurnByTheKeys) {
    scenario::GameFixture& g = *g_;
    OpenThemePanel();
    auto focus = [] {
        Node* n = KeyboardFocus::single ? KeyboardFocus::single->focused() : nullptr;
        return n ? n->Path() : std::string();
    };
    auto press = [&g](engine::Key k) {
        engine::Input::KeyDown(k);
        g.Step(3);
    };
    auto tabTo = [&](const std::string& path) {
        for (int i = 0; i < 30 && focus() != path; ++i) press(engine::Key::Tab);
        return focus() == path;
    };
    const std::string body = "Canvas/ThemePanel/body/";
    ASSERT_TRUE(tabTo(body + "pages/nextPage")) << focus();
    EXPECT_FALSE(tabTo(body + "view_2")) << "a deck of another page";
    ASSERT_TRUE(tabTo(body + "pages/nextPage"));
    press(engine::Key::Enter);
    EXPECT_EQ(ThemePanel::single->page, 1);
    EXPECT_EQ(focus(), body + "pages/nextPage") << "the focus stays on the arrow";
    ASSERT_TRUE(tabTo(body + "view_3"));
    press(engine::Key::Enter);
    EXPECT_EQ(CardViewCtrl::cardview_id(), 3);
    EXPECT_FALSE(tabTo(body + "view_1"));
    ASSERT_TRUE(tabTo(body + "pages/prevPage"));
    press(engine::Key::Enter);
    press(engine::Key::Enter);
    EXPECT_EQ(ThemePanel::single->page, 2) << "back from the first page to the last";
}

// Siciliane and Trevigiane wait for the reward card, as the locked backgrounds do: a tap only
// asks for it; the reward goes to what the panel asked for last, and unlocks without choosing.
TEST_F(ThemeStore, ALockedDeckOnlyAsksForTheReward) {
    scenario::GameFixture& g = *g_;
    OpenThemePanel();
    ThemePanel* theme = ThemePanel::single;
    for (int deck = 0; deck < CardViewCtrl::kDeckCount; ++deck) {
        bool locked = deck >= 4;
        EXPECT_EQ(theme->viewAdSfx[static_cast<size_t>(deck)]->activeSelf(), locked) << deck;
        EXPECT_EQ(theme->viewLockSfx[static_cast<size_t>(deck)]->activeSelf(), locked) << deck;
    }
    g.Tap(g.Find("Canvas/ThemePanel/body/view_4"));
    EXPECT_EQ(theme->watchView, -1) << "a deck on another page takes no tap";
    PageTo(4);
    g.Tap(g.Find("Canvas/ThemePanel/body/view_4"));
    EXPECT_EQ(theme->watchView, 4);
    EXPECT_EQ(CardViewCtrl::cardview_id(), 0);
    EXPECT_FALSE(MPlayerPrefs::GetBool("UnlockCardView_4"));
    EXPECT_TRUE(theme->viewSfx[0]->activeSelf());
    EXPECT_FALSE(theme->viewSfx[4]->activeSelf());
    EXPECT_EQ(CardFolders(g).count("CardTexture/卡牌5"), 0u);

    // A background asked for after the deck takes the reward; then the other deck asks again.
    g.Tap(g.Find("Canvas/ThemePanel/body/bg_2"));
    g.Tap(g.Find("Canvas/ThemePanel/body/view_5"));
    AdManager::onReward().Raise(AdManager::kBackground);
    EXPECT_TRUE(MPlayerPrefs::GetBool("UnlockCardView_5"));
    EXPECT_FALSE(MPlayerPrefs::GetBool("UnlockCardView_4"));
    EXPECT_FALSE(MPlayerPrefs::GetBool("UnlockBackground_2"));
    EXPECT_FALSE(theme->viewAdSfx[5]->activeSelf());
    EXPECT_TRUE(theme->viewAdSfx[4]->activeSelf());
    EXPECT_EQ(CardViewCtrl::cardview_id(), 0) << "unlocked, not chosen";
    g.Tap(g.Find("Canvas/ThemePanel/body/bg_2"));
    AdManager::onReward().Raise(AdManager::kBackground);
    EXPECT_TRUE(MPlayerPrefs::GetBool("UnlockBackground_2"));
    EXPECT_FALSE(MPlayerPrefs::GetBool("UnlockCardView_4"));
    g.Tap(g.Find("Canvas/ThemePanel/body/view_5"));
    EXPECT_EQ(CardViewCtrl::cardview_id(), 5);
    EXPECT_GT(CardFolders(g)["CardTexture/卡牌6"], 10);
}

TEST_F(ThemeStore, TheFirstDeckChoiceSwitchesAtOnce) {
    scenario::GameFixture& g = *g_;
    int changes = 0;
    CardViewCtrl::onViewChange().Subscribe([&changes] { ++changes; });
    StartTheme::single->Open();
    g.RunFor(0.4);
    EXPECT_TRUE(StartTheme::single->selections[0]->selected);
    EXPECT_TRUE(StartTheme::single->selections[0]->frame->activeSelf());
    EXPECT_EQ(changes, 0) << "showing the stored deck changes nothing";
    g.Tap(g.Find("Canvas/StartTheme/body/selections_1"));
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(StartTheme::single->selections[0]->frame->activeSelf());
    EXPECT_TRUE(StartTheme::single->selections[1]->selected);
    // The four free decks are offered; the reward's decks are not, before the first game.
    EXPECT_EQ(StartTheme::single->selections.size(), 4u);
    EXPECT_EQ(g.Find("Canvas/StartTheme/body/selections_4"), nullptr);
    g.Tap(g.Find("Canvas/StartTheme/body/selections_3"));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(CardViewCtrl::cardview_id(), 3);
    EXPECT_GT(CardFolders(g)["CardTexture/卡牌4"], 10);
    g.Tap(g.Find("Canvas/StartTheme/body/selections_1"));
    g.Tap(g.Find("Canvas/StartTheme/body/confirm"));
    g.RunFor(0.4);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(CardViewCtrl::cardview_id(), 1);
    EXPECT_FALSE(StartTheme::single->node()->activeSelf());
}

}  // namespace
}  // namespace scopa
