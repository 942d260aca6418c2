// The player's look on the table scene: the avatar choice and its unlocks, the card deck and
// the table background chosen in the theme panel (the whole table changes at once, and the
// choice is still there after a restart), the locked backgrounds, and the first deck choice.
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
#include "presentation/CardViewCtrl.h"
#include "progression/HeadBtn.h"
#include "progression/HeadPanel.h"
#include "progression/Profile.h"
#include "progression/StartTheme.h"
#include "progression/ThemePanel.h"
#include "progression/ViewSelection.h"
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
    for (int i = 0; i < HeadPanel::iconCount; ++i)
        EXPECT_EQ(MPlayerPrefs::GetBool("UnlockHeadIcon_" + std::to_string(i)), i == 0) << i;
    EXPECT_EQ(MPlayerPrefs::GetInt("HeadIcon_ID"), 0);
    int repaints = 0;
    HeadPanel::onHeadIconChange().Subscribe([&repaints] { ++repaints; });

    Profile::single->Open();
    g.RunFor(0.4);
    g.Tap(g.Find("Canvas/ProfilePanel/body/headBtn"));
    g.RunFor(0.4);
    HeadPanel* panel = HeadPanel::single;
    ASSERT_TRUE(panel->isOpen());
    auto button = [&](int i) { return panel->HeadBtns[static_cast<size_t>(i)].get(); };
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
    EXPECT_EQ(panel->watchID, 3);
    EXPECT_FALSE(MPlayerPrefs::GetBool("UnlockHeadIcon_3"));
    EXPECT_EQ(MPlayerPrefs::GetInt("HeadIcon_ID"), 0);

    // The advert for avatar 3 pays out: unlocked, not chosen.
    panel->UnlockHeadIcon_Callback();
    EXPECT_TRUE(MPlayerPrefs::GetBool("UnlockHeadIcon_3"));
    EXPECT_EQ(button(3)->frame->sprite, button(3)->frame_orange);
    EXPECT_FALSE(button(3)->adbtn->activeSelf());
    EXPECT_EQ(MPlayerPrefs::GetInt("HeadIcon_ID"), 0);

    // Chosen: stored, broadcast once, shown at the seat and in the profile's header.
    g.Tap(button(3)->node());
    EXPECT_EQ(MPlayerPrefs::GetInt("HeadIcon_ID"), 3);
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(button(3)->frame->sprite, button(3)->frame_green);
    EXPECT_EQ(button(0)->frame->sprite, button(0)->frame_orange);
    EXPECT_EQ(Dealer::single->player_main->head->sprite.path(), "Head/头像4");
    EXPECT_EQ(g.Find("Canvas/ProfilePanel/body/header/avatar")->sprite.path(), "Head/头像4");
    EXPECT_EQ(HeadPanel::AnalyticsName(3), "Female_4");
    EXPECT_EQ(HeadPanel::AnalyticsName(0), "Male_1");
    EXPECT_EQ(HeadPanel::AnalyticsName(10), "Male_11");
}

TEST(Avatars, TheSeatWearsTheBadgeOfTheRankTier) {
    scenario::GameFixture g(6);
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

// The pictures of every card and card back on the table, in the hands and on the deck pile.
std::map<std::string, int> CardFolders(scenario::GameFixture& g) {
    std::map<std::string, int> folders;
    const auto dump = StateDump::Build(*g.world);
    for (auto& n : dump["nodes"]) {
        if (!n["activeInHierarchy"].get<bool>() || n["sprite"].is_null()) continue;
        std::string path = n["path"], sprite = n["sprite"];
        bool table = path.find("/TableCard/") != std::string::npos || path.find("/handTrans/") != std::string::npos ||
                     path.find("/BaseTrans/") != std::string::npos;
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
    CardViewCtrl::UnlockBG(1);  // as a paid-out advert would

    OpenThemePanel();
    g.Tap(g.Find("Canvas/ThemePanel/body/view_1"));
    g.Tap(g.Find("Canvas/ThemePanel/body/bg_1"));
    EXPECT_EQ(BackgroundSprite(g), "bg/底2") << "at once, under the open panel";
    EXPECT_EQ(g.Find("Canvas/ThemePanel/body/BGs_0")->sprite.path(), "bg/底2");
    CloseAll();
    std::map<std::string, int> after = CardFolders(g);
    EXPECT_EQ(after.count("CardTexture/卡牌1"), 0u) << "no card kept the old deck";
    EXPECT_GT(after["CardTexture/卡牌2"], 10);
    EXPECT_EQ(g.Find("Canvas/BaseTrans/pile/backImg")->sprite.path(), "CardTexture/卡牌2/Back_NewTheme0");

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
    EXPECT_EQ(theme->watchID, 2);
    EXPECT_EQ(CardViewCtrl::background_id(), 0);
    EXPECT_FALSE(MPlayerPrefs::GetBool("UnlockBackground_2"));
    EXPECT_TRUE(theme->selectSfx[0]->activeSelf());
    EXPECT_FALSE(theme->selectSfx[2]->activeSelf());
    theme->UnlockBG_Callback();
    EXPECT_TRUE(MPlayerPrefs::GetBool("UnlockBackground_2"));
    EXPECT_FALSE(theme->adSfx[2]->activeSelf());
    EXPECT_EQ(CardViewCtrl::background_id(), 0) << "unlocked, not chosen";
    EXPECT_TRUE(theme->selectSfx[0]->activeSelf());
    g.Tap(g.Find("Canvas/ThemePanel/body/bg_2"));
    EXPECT_EQ(CardViewCtrl::background_id(), 2);
    EXPECT_EQ(BackgroundSprite(g), "bg/底3");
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
    g.Tap(g.Find("Canvas/StartTheme/body/confirm"));
    g.RunFor(0.4);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(CardViewCtrl::cardview_id(), 1);
    EXPECT_FALSE(StartTheme::single->node()->activeSelf());
}

}  // namespace
}  // namespace scopa
