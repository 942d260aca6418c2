// The game from the keyboard on the real table scene: a round played with keys only, the
// capture choice included; a match started with other options and its results passed with
// keys; the focus order of the panels; keys refused where taps are; the guide by keys; and
// the ring that shows the focus while the keyboard is in use.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/SceneManager.h"
#include "match/ChoseBanner.h"
#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "platform/PrefStore.h"
#include "presentation/KeyboardFocus.h"
#include "progression/StartTheme.h"
#include "scenario/GameFixture.h"
#include "scenario/TableSetup.h"
#include "scoring/EndPanel.h"
#include "scoring/RoundRig.h"
#include "session/Option.h"
#include "session/SettingPanel.h"
#include "tutorial/GuideBanner.h"
#include "tutorial/GuideManager.h"

namespace scopa {
namespace {

using engine::Key;
using engine::Node;
using scenario::GameFixture;
using scenario::Names;

// A key, then the frames of the tap it may make (a press, then a release).
void Press(GameFixture& g, Key k) {
    engine::Input::KeyDown(k);
    g.Step(3);
}

std::string Focus() {
    Node* n = KeyboardFocus::single ? KeyboardFocus::single->focused() : nullptr;
    return n ? n->Path() : "";
}

// Presses `key` until the focus is on `path`; false after `limit` presses.
bool FocusOn(GameFixture& g, const std::string& path, Key key = Key::Tab, int limit = 40) {
    for (int i = 0; i < limit && Focus() != path; ++i) Press(g, key);
    return Focus() == path;
}

Key Digit(int n) { return static_cast<Key>(static_cast<int>(Key::Digit1) + n - 1); }

bool PanelUp(const char* path, GameFixture& g) {
    Node* n = g.Find(path);
    return n && n->activeSelf();
}

// A two-player round dealt without play, then laid out so that the human's first card offers
// a choice: the 5 takes the ace and the 4 or the 2 and the 3.
Dealer* ChoiceAtTheFirstTurn(GameFixture& g) {
    Dealer* d = scenario::DealWithoutPlay(g, 2);
    scenario::SetPosition(d, {{"c-1", "c-4", "h-2", "d-3"}, {{"s-5", "d-7", "c-9"}, {"h-10", "s-6", "d-8"}}});
    g.RunFor(0.5);  // the hands laid out
    scenario::GiveTurn(d, 0);
    return d;
}

TEST(KeyboardPlay, AWholeRoundWithKeysOnlyAndTheResultsPassed) {
    GameFixture g(3);
    Dealer* d = ChoiceAtTheFirstTurn(g);
    PlayerInfo* me = d->player_main.get();
    g.Step();
    EXPECT_EQ(Focus(), "Canvas/player_main/handTrans/s5") << "the human's turn brings the focus to the hand";

    // The 5 by its digit, and the second set by Right and Enter: the 2 and the 3.
    Press(g, Digit(1));
    ASSERT_TRUE(d->choseBanner->node()->activeSelf());
    EXPECT_EQ(Focus(), "Canvas/choseBanner/layout/group_0") << "the choice is on top, from its first set";
    Press(g, Key::Right);
    EXPECT_EQ(Focus(), "Canvas/choseBanner/layout/group_1");
    Press(g, Key::Enter);
    EXPECT_FALSE(d->choseBanner->node()->activeSelf());
    EXPECT_EQ(me->state().PointCard, (Names{"s-5", "h-2", "d-3"}));

    // The rest of the round: each turn the focus comes to the hand and Enter plays its card; a
    // choice takes its first set by 1.
    int choices = 1, plays = 1;
    EndPanel* results = EndPanel::single;
    ASSERT_TRUE(g.RunUntil(
        [&] {
            if (results->node()->activeSelf()) return true;
            if (d->choseBanner->node()->activeSelf()) {
                Press(g, Digit(1));
                ++choices;
            } else if (scenario::HumansTurn() && !me->HandCard.empty()) {
                g.Step();  // the turn began after the focus's update of that frame
                EXPECT_EQ(Focus(), me->HandCard.front()->node()->Path());
                Press(g, Key::Space);
                ++plays;
            }
            return false;
        },
        600));
    EXPECT_EQ(plays, 18) << "every card of the human's hands";
    EXPECT_GE(choices, 1);

    // The first finished match asks for a rating over the results: its focus starts on the
    // rating button; Later is one Tab away.
    ASSERT_TRUE(g.RunUntil([&] { return Focus() == "Canvas/RatePanel/body/rateBtn"; }, 10));
    ASSERT_TRUE(FocusOn(g, "Canvas/RatePanel/body/laterBtn"));
    Press(g, Key::Enter);
    g.RunFor(0.6);
    EXPECT_FALSE(PanelUp("Canvas/RatePanel", g));
    // The results: the focus comes back to the button that goes on, which Enter presses.
    ASSERT_TRUE(g.RunUntil([&] { return results->nextGame->activeSelf() && results->nextGame->alpha >= 1; }));
    g.Step();
    EXPECT_EQ(Focus(), results->nextGame->Path());
    Press(g, Key::Enter);
    EXPECT_FALSE(results->node()->activeSelf());
    EXPECT_TRUE(scenario::WaitForHumansTurn(g)) << "a new match is dealt";
}

TEST(KeyboardPlay, TheOptionsChangedByKeysStartAThreePlayerMatch) {
    GameFixture g(4);
    ASSERT_TRUE(scenario::WaitForHumansTurn(g));
    g.Step();
    // Up from the hand to the top bar, along it to the options button, which opens the panel
    // on its main button.
    ASSERT_EQ(Focus().rfind("Canvas/player_main/handTrans/", 0), 0u) << Focus();
    Press(g, Key::Up);
    EXPECT_EQ(Focus(), "Canvas/dealCode/chip") << "the bar's nearest to the hand's first card";
    Press(g, Key::Left);
    ASSERT_EQ(Focus(), "Canvas/TopUI/OptionBtn");
    Press(g, Key::Left);
    EXPECT_EQ(Focus(), "Canvas/TopUI/settingBtn") << "Left and Right go round the row";
    Press(g, Key::Right);
    Press(g, Key::Enter);
    g.RunFor(0.5);
    ASSERT_TRUE(PanelUp("Canvas/OptionPanel", g));
    EXPECT_EQ(Focus(), "Canvas/OptionPanel/body/done");
    // The classical preset locks the table size: the focus passes it by until Custom is chosen.
    EXPECT_FALSE(FocusOn(g, "Canvas/OptionPanel/body/playerSwitch/btns_1"));
    ASSERT_TRUE(FocusOn(g, "Canvas/OptionPanel/body/presetBtn/btns_2"));
    Press(g, Key::Space);
    Press(g, Key::Down);
    EXPECT_EQ(Focus(), "Canvas/OptionPanel/body/playerSwitch/btns_2") << "below Custom, the nearest choice";
    Press(g, Key::Left);
    EXPECT_EQ(Focus(), "Canvas/OptionPanel/body/playerSwitch/btns_1");
    Press(g, Key::Enter);
    ASSERT_TRUE(FocusOn(g, "Canvas/OptionPanel/body/done", Key::BackTab));
    Press(g, Key::Enter);
    g.RunFor(0.5);
    EXPECT_FALSE(PanelUp("Canvas/OptionPanel", g));
    EXPECT_EQ(Option::playerCount(), 3);
    EXPECT_EQ(Dealer::single->players.size(), 3u);
}

// Tab goes through a panel in reading order and comes round; Up and Down go to the nearest
// item of the row above or below.
TEST(KeyboardFocusOrder, SettingsAndProfilePanels) {
    GameFixture g(5);
    ASSERT_TRUE(scenario::WaitForHumansTurn(g));
    struct Case {
        const char* opener;
        const char* panel;
        std::vector<std::string> tabs;  // from where the focus starts, each Tab's place, round to the start
        std::vector<std::pair<Key, std::string>> moves;  // then, from the start
    };
    const Case cases[] = {
        {"Canvas/TopUI/settingBtn",
         "Canvas/SettingPanel",
         {"done", "soundSwitch/btns_0", "soundSwitch/btns_1", "musicSwitch/btns_0", "musicSwitch/btns_1",
          "animeSwitch/btns_0", "animeSwitch/btns_1", "langSwitch/btns_0", "langSwitch/btns_1",
          "cardSizeSwitch/btns_0", "cardSizeSwitch/btns_1", "changeLook", "rules", "privacy", "done"},
         {{Key::Up, "privacy"}, {Key::Up, "rules"}, {Key::Up, "changeLook"}, {Key::Up, "cardSizeSwitch/btns_0"},
          {Key::Right, "cardSizeSwitch/btns_1"}, {Key::Up, "langSwitch/btns_1"}, {Key::Left, "langSwitch/btns_0"},
          {Key::Down, "cardSizeSwitch/btns_0"}}},
        {"Canvas/player_main/head",
         "Canvas/ProfilePanel",
         {"close", "header/avatar", "history/tabs/B_0", "history/tabs/B_1", "history/tabs/B_2", "rankBtn", "targetBtn",
          "headBtn", "close"},
         {{Key::Down, "header/avatar"}, {Key::Down, "history/tabs/B_0"}, {Key::Right, "history/tabs/B_1"},
          {Key::Down, "headBtn"}, {Key::Up, "history/tabs/B_2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        ASSERT_TRUE(FocusOn(g, c.opener)) << Focus();
        Press(g, Key::Enter);
        g.RunFor(0.6);
        ASSERT_TRUE(PanelUp(c.panel, g));
        std::string body = std::string(c.panel) + "/body/";
        std::vector<std::string> seen = {Focus()};
        for (size_t i = 1; i < c.tabs.size(); ++i) {
            Press(g, Key::Tab);
            seen.push_back(Focus());
        }
        std::vector<std::string> expected;
        for (auto& t : c.tabs) expected.push_back(body + t);
        EXPECT_EQ(seen, expected);
        for (auto& [key, place] : c.moves) {
            Press(g, key);
            EXPECT_EQ(Focus(), body + place);
        }
        // The back key closes the panel; the focus goes back to where it was, the opener.
        Press(g, Key::Back);
        g.RunFor(0.6);
        EXPECT_FALSE(PanelUp(c.panel, g));
        EXPECT_EQ(Focus(), c.opener);
    }
}

TEST(KeyboardRefused, UnderAPanelAndAtTheComputersTurn) {
    GameFixture g(6);
    Dealer* d = ChoiceAtTheFirstTurn(g);
    PlayerInfo* me = d->player_main.get();
    g.Step();
    // Under the settings panel the digits, H and the hand's keys do nothing.
    g.Tap(g.Find("Canvas/TopUI/settingBtn"));
    g.RunFor(0.6);
    for (Key k : {Digit(1), Digit(2), Key::H}) Press(g, k);
    EXPECT_EQ(me->HandCard.size(), 3u);
    EXPECT_TRUE(me->myTurn);
    EXPECT_TRUE(PanelUp("Canvas/SettingPanel", g));
    EXPECT_EQ(Focus().rfind("Canvas/SettingPanel/", 0), 0u) << Focus();
    Press(g, Key::Back);
    g.RunFor(0.6);

    // At the computer's turn the hand is out of the focus's way and its digits play nothing.
    me->myTurn = false;
    d->playerAI_up->isAi = false;  // a seat that waits, so that the turn stays the computer's
    d->playerAI_up->myTurn = true;
    g.Step();
    for (Key k : {Digit(1), Key::Enter, Key::Left, Key::Right}) Press(g, k);
    EXPECT_EQ(me->HandCard.size(), 3u);
    EXPECT_FALSE(d->choseBanner->node()->activeSelf());
    EXPECT_EQ(Focus().find("handTrans"), std::string::npos) << Focus();
}

// The ring shows the focus from the first key until the pointer is used again.
TEST(KeyboardRing, FollowsTheFocusWhileTheKeyboardIsInUse) {
    GameFixture g(7);
    Dealer* d = ChoiceAtTheFirstTurn(g);
    g.Step();
    KeyboardFocus* focus = KeyboardFocus::single;
    EXPECT_FALSE(focus->ringShown()) << "not before a key";
    Press(g, Key::Right);
    ASSERT_TRUE(focus->ringShown());
    Node* card = d->player_main->HandCard[1]->node();
    EXPECT_EQ(focus->focused(), card);
    engine::Vec2 at = focus->ring->position().xy(), centre = card->position().xy();
    EXPECT_NEAR(at.x, centre.x, 0.5f);
    EXPECT_NEAR(at.y, centre.y, 0.5f);
    EXPECT_NEAR(focus->ring->localEulerAngles.z, card->worldRotationZ(), 0.01f);
    EXPECT_GT(focus->ring->size.x, card->size.x);
    // A tap elsewhere puts the keyboard away; the focus stays where it was.
    g.TapAt({0, 300});
    EXPECT_FALSE(focus->ringShown());
    EXPECT_EQ(focus->focused(), card);
}

// The guide by keys: Enter confirms the deck and accepts the offer; at each step the focus is
// on the card the step names, a digit of another card is refused, and any key moves the
// words on.
class KeyboardGuide : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("scopa-keys-guide-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        g_ = std::make_unique<GameFixture>(21, false, scenario::Store::Empty);
        ASSERT_TRUE(PrefStore::Open(dir_.string()));
        engine::SceneManager::LoadScene("Main");
        g_->Step();
    }
    void TearDown() override {
        g_.reset();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
    std::unique_ptr<GameFixture> g_;
};

TEST_F(KeyboardGuide, TheStepsTakeTheKeysOfTheCardTheyName) {
    GameFixture& g = *g_;
    GuideManager* guide = GuideManager::single;
    PlayerInfo* me = Dealer::single->player_main.get();
    g.RunFor(6);
    EXPECT_EQ(Focus(), "Canvas/StartTheme/body/confirm");
    Press(g, Key::Enter);
    g.RunFor(0.4);
    EXPECT_FALSE(StartTheme::single->node()->activeSelf());
    ASSERT_TRUE(guide->guideBanner->buttons->activeSelf());
    EXPECT_EQ(Focus(), guide->guideBanner->buttons->Find("yes")->Path());
    Press(g, Key::Enter);

    // 1: the 6 (the second card) takes the 6; the focus is on its lifted copy.
    ASSERT_TRUE(g.RunUntil([&] { return guide->step == 0 && !guide->highlightTarget.empty() && me->myTurn; }, 30));
    g.RunFor(0.5);
    EXPECT_EQ(Focus(), "Canvas/Guide/mask/d6");
    Press(g, Digit(1));
    Press(g, Digit(3));
    EXPECT_EQ(me->HandCard.size(), 3u) << "the digits of the cards the step does not name are refused";
    Press(g, Digit(2));
    EXPECT_EQ(me->HandCard.size(), 2u);
    EXPECT_EQ(me->state().PointCard, (Names{"d-6", "h-6"}));

    // 2 and 3 by Enter on the focused copy.
    for (int step : {1, 2}) {
        ASSERT_TRUE(g.RunUntil([&] { return guide->step == step && !guide->highlightTarget.empty() && me->myTurn; }, 30));
        g.RunFor(0.5);
        size_t before = me->HandCard.size();
        Press(g, Key::Enter);
        EXPECT_EQ(me->HandCard.size(), before - 1) << "step " << step + 1;
    }
    // 4 waits for a press before the second deal: a key is one.
    ASSERT_TRUE(g.RunUntil([&] { return guide->step == 3 && guide->mask->activeSelf(); }, 30));
    g.RunFor(0.5);
    Press(g, Key::Space);
    EXPECT_EQ(guide->step, 4);
}

}  // namespace
}  // namespace scopa
