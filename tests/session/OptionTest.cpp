// The options panel on the table scene, driven by taps: the three presets and their locks,
// what Done stores, the custom preset's own keys, the help bubbles, and the pause while the
// panel is open.
#include "session/Option.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "match/ChoseBanner.h"
#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "presentation/Card.h"
#include "presentation/KeyboardFocus.h"
#include "presentation/Localization.h"
#include "presentation/StepSelector.h"
#include "presentation/SwitchBtn.h"
#include "scenario/GameFixture.h"
#include "scenario/ScreenRect.h"
#include "scoring/EndPanel.h"
#include "scoring/EndScoreTitle.h"
#include "scoring/RoundRig.h"
#include "session/GameControl.h"
#include "session/OptionBtn.h"
#include "settings/MPlayerPrefs.h"

namespace scopa {
namespace {

using engine::Node;

const char* const kBody = "Canvas/OptionPanel/body/";

struct Stored {
    int players;
    std::string mode;
    bool asso, rebello, napola;
    bool operator==(const Stored&) const = default;
};

void PrintTo(const Stored& s, std::ostream* os) {
    *os << s.players << " players, " << s.mode << ", asso " << s.asso << ", rebello " << s.rebello << ", napola "
        << s.napola;
}

Stored Current() {
    return {MPlayerPrefs::GetInt("GameMode_PlayerCount"), MPlayerPrefs::GetString("GameMode_Mode"),
            MPlayerPrefs::GetBool("GameMode_Asso_Pigliatutto"), MPlayerPrefs::GetBool("GameMode_Rebello"),
            MPlayerPrefs::GetBool("GameMode_Napola")};
}

Stored Custom() {
    return {MPlayerPrefs::GetInt("GameModeCustom_PlayerCount"), MPlayerPrefs::GetString("GameModeCustom_Mode"),
            MPlayerPrefs::GetBool("GameModeCustom_Asso_Pigliatutto"), MPlayerPrefs::GetBool("GameModeCustom_Rebello"),
            MPlayerPrefs::GetBool("GameModeCustom_Napola")};
}

// What the switches show: the selected choice of each, as the options they stand for.
Stored Shown() {
    Option* o = Option::single;
    const char* modes[] = {"OneRound", "Point11", "Point21"};
    return {o->playerSwitch->trg + 2, modes[o->winModeSwitch->trg], o->assoBtn->trg == 0, o->rebelloBtn->trg == 0,
            o->napolaBtn->trg == 0};
}

class OptionPanelTest : public ::testing::Test {
protected:
    scenario::GameFixture g{21};

    void SetUp() override {
        g.Step();  // the start-up deals a classical match
        ASSERT_TRUE(g.RunUntil([] { return !Dealer::single->sendingcard; }));
    }
    void Tap(const std::string& path) {
        Node* n = g.Find(kBody + path);
        ASSERT_NE(n, nullptr) << path;
        g.Tap(n);
    }
    void OpenPanel() {
        g.Tap(g.Find("Canvas/TopUI/OptionBtn"));
        g.RunFor(0.4);  // the panel slides in
        ASSERT_TRUE(Option::single->node()->activeSelf());
    }
    // Confirms and waits for the new match's deal (the options button is ignored meanwhile).
    void Done() {
        Tap("done");
        g.RunFor(0.4);
        ASSERT_TRUE(g.RunUntil([] { return !Dealer::single->sendingcard; }));
    }
};

TEST(OptionFirstStart, InitStoresTheDefaultsAndTheFirstStartDealsAClassicalMatch) {
    scenario::GameFixture g(1, false);
    engine::SceneManager::LoadScene("Main");  // created, not yet started
    EXPECT_EQ(Current(), (Stored{2, "OneRound", false, false, false}));
    for (const char* key : {"GameMode_PlayerCount", "GameMode_Asso_Pigliatutto", "GameMode_Rebello", "GameMode_Napola",
                            "GameMode_Mode"})
        EXPECT_TRUE(MPlayerPrefs::HasKey(key)) << key;
    EXPECT_FALSE(MPlayerPrefs::HasKey("GameModeCustom_Mode"));
    Option* o = Option::single;
    EXPECT_FALSE(o->isStandardMode);
    EXPECT_FALSE(o->isCustomMode);
    EXPECT_EQ(o->presetBtn->trg, 0);
    EXPECT_FALSE(o->winModeSwitch->active);

    g.Step();  // no saved match: a classical match
    EXPECT_EQ(Current(), (Stored{2, "Point11", false, false, false}));
    EXPECT_TRUE(o->isStandardMode);
    EXPECT_EQ(Dealer::single->players.size(), 2u);
    EXPECT_EQ(Dealer::single->match().Mode, "Point11");
}

// Each row: options stored before the panel opens, the taps made on it, what Done stores.
struct PresetCase {
    const char* name;
    Stored before;
    std::vector<std::string> taps;
    Stored shownAfterTaps;
    Stored stored;
};

class PresetTest : public OptionPanelTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(PresetTest, DoneStoresWhatThePresetAllows) {
    const PresetCase& c = GetParam();
    scenario::StoreOptions({c.before.players, c.before.mode, c.before.asso, c.before.rebello, c.before.napola});
    OpenPanel();
    for (auto& t : c.taps) Tap(t);
    EXPECT_EQ(Shown(), c.shownAfterTaps);
    Done();
    EXPECT_EQ(Current(), c.stored);
    EXPECT_FALSE(Option::single->node()->activeSelf());
    EXPECT_FALSE(GameControl::pause);
    // The new match is played with the stored options.
    EXPECT_EQ(static_cast<int>(Dealer::single->players.size()), c.stored.players);
    EXPECT_EQ(Dealer::single->match().Mode, c.stored.mode);
}

const std::vector<std::string> kEveryLockable = {"playerSwitch/btns_2", "winModeSwitch/btns_2", "assoBtn/btns_0",
                                                 "rebelloBtn/btns_0", "napolaBtn/btns_0"};

std::vector<std::string> Then(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const PresetCase kPresetCases[] = {
    {"ClassicalIgnoresTheLockedSwitches", {4, "Point21", true, true, true},
     Then({"presetBtn/btns_1"}, kEveryLockable), {2, "Point11", false, false, false}, {2, "Point11", false, false, false}},
    {"ClassicalWhateverWasShownBefore", {3, "OneRound", false, true, false},
     {"presetBtn/btns_0", "playerSwitch/btns_2", "napolaBtn/btns_0", "presetBtn/btns_1"},
     {2, "Point11", false, false, false}, {2, "Point11", false, false, false}},
    {"QuickIsAlwaysASingleRound", {2, "Point21", false, false, false},
     {"presetBtn/btns_0", "winModeSwitch/btns_2", "playerSwitch/btns_1", "rebelloBtn/btns_0", "assoBtn/btns_0"},
     {3, "OneRound", true, true, false}, {3, "OneRound", true, true, false}},
};
INSTANTIATE_TEST_SUITE_P(Presets, PresetTest, ::testing::ValuesIn(kPresetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A resumed match stores its options without the panel; opened in the quick preset, the
// switches show them and Done stores what they show.
TEST_F(OptionPanelTest, QuickPresetShowsAndKeepsTheStoredOptions) {
    OpenPanel();
    Tap("presetBtn/btns_0");
    Done();
    scenario::StoreOptions({4, "OneRound", false, true, true});
    OpenPanel();
    EXPECT_EQ(Shown(), (Stored{4, "OneRound", false, true, true}));
    Done();
    EXPECT_EQ(Current(), (Stored{4, "OneRound", false, true, true}));
}

// A hand-edited store: a new game falls back to 2 players and a single round, and stores them.
TEST_F(OptionPanelTest, StartGameFallsBackFromAnUnknownTableSizeOrLength) {
    struct Row {
        int players;
        std::string mode;
        int startedPlayers;
        std::string startedMode;
    };
    const Row rows[] = {{7, "Point21", 2, "Point21"},
                        {1, "OneRound", 2, "OneRound"},
                        {3, "Point99", 3, "OneRound"},
                        {0, "", 2, "OneRound"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.players) + " " + r.mode);
        MPlayerPrefs::SetInt("GameMode_PlayerCount", r.players);
        MPlayerPrefs::SetString("GameMode_Mode", r.mode);
        Option::single->StartGame();
        EXPECT_EQ(static_cast<int>(Dealer::single->players.size()), r.startedPlayers);
        EXPECT_EQ(Dealer::single->match().Mode, r.startedMode);
        EXPECT_EQ(Option::playerCount(), r.startedPlayers);
        EXPECT_EQ(Option::Mode(), r.startedMode);
        EXPECT_TRUE(Dealer::state_gaming);
    }
}

TEST_F(OptionPanelTest, TheClassicalPresetShowsItsValuesGreyAndLocked) {
    OpenPanel();  // the start-up confirmed the classical preset
    Option* o = Option::single;
    EXPECT_EQ(o->presetBtn->trg, 1);
    EXPECT_EQ(Shown(), (Stored{2, "Point11", false, false, false}));
    for (SwitchBtn* s : {o->playerSwitch.get(), o->winModeSwitch.get(), o->assoBtn.get(), o->rebelloBtn.get(),
                         o->napolaBtn.get()}) {
        EXPECT_FALSE(s->active);
        EXPECT_EQ(s->texts[static_cast<size_t>(s->trg)]->text->color, SwitchBtn::kLocked);
    }
    EXPECT_TRUE(o->presetBtn->active);
}

TEST_F(OptionPanelTest, ASwitchShowsItsChoiceWhiteOverItsHighlightAndTheOthersBeige) {
    OpenPanel();
    Tap("presetBtn/btns_0");
    Tap("playerSwitch/btns_1");
    SwitchBtn& s = *Option::single->playerSwitch;
    EXPECT_EQ(s.trg, 1);
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(s.texts[k]->text->color, k == 1 ? engine::Color::White() : SwitchBtn::kIdle);
        EXPECT_EQ(s.btns[k]->color, k == 1 ? engine::Color::White() : engine::Color::Clear());
    }
    // The match length is locked in the quick preset: grey, and a choice out of range or a
    // selection while locked changes nothing.
    SwitchBtn& length = *Option::single->winModeSwitch;
    EXPECT_EQ(length.texts[0]->text->color, SwitchBtn::kLocked);
    length.SetButtonOn(2);
    EXPECT_EQ(length.trg, 0);
    s.SetButtonOn(3);
    EXPECT_EQ(s.trg, 1);
}

TEST_F(OptionPanelTest, TheCustomPresetHasItsOwnKeysAndComesBack) {
    EXPECT_FALSE(MPlayerPrefs::HasKey("GameModeCustom_PlayerCount"));
    OpenPanel();
    Tap("presetBtn/btns_2");
    // First use: the custom keys are created with 2 players, no variants, to 11.
    EXPECT_EQ(Custom(), (Stored{2, "Point11", false, false, false}));
    EXPECT_EQ(Shown(), (Stored{2, "Point11", false, false, false}));
    EXPECT_FALSE(Option::single->preset1->activeSelf());
    Tap("playerSwitch/btns_2");
    Tap("winModeSwitch/btns_2");
    Tap("napolaBtn/btns_0");
    Done();
    const Stored chosen{4, "Point21", false, false, true};
    EXPECT_EQ(Current(), chosen);
    EXPECT_EQ(Custom(), chosen);
    EXPECT_TRUE(Option::single->isCustomMode);

    // Another preset is confirmed; the custom choice stays under its keys and comes back.
    OpenPanel();
    Tap("presetBtn/btns_0");
    Tap("playerSwitch/btns_0");
    Done();
    EXPECT_EQ(Current(), (Stored{2, "OneRound", false, false, true}));
    EXPECT_EQ(Custom(), chosen);
    OpenPanel();
    Tap("presetBtn/btns_2");
    EXPECT_EQ(Shown(), chosen);
    Done();
    EXPECT_EQ(Current(), chosen);
}

// The opponent is the custom preset's choice among the five levels, stepped by the
// selector's arrows: locked on Classic in the other two presets, stored under its own key by
// the level's name only when the custom preset is confirmed, and brought back with it.
TEST_F(OptionPanelTest, TheOpponentIsTheCustomPresetsChoiceAmongFiveLevels) {
    Option* o = Option::single;
    auto seatsPlay = [](OpponentLevel level) {
        bool all = true;
        for (auto& seat : Dealer::single->players)
            if (seat->toward != 0) all = all && seat->level == level;
        return all;
    };
    auto shown = [&] { return OpponentLevels::kAll[static_cast<size_t>(o->opponentChoice->trg)]; };
    auto caption = [&] { return o->opponentChoice->caption->text->text; };
    OpenPanel();  // the classical preset: the classic opponent, locked
    Tap("opponentChoice/next");
    EXPECT_EQ(shown(), OpponentLevel::Classic);
    EXPECT_FALSE(o->opponentChoice->active);
    Tap("presetBtn/btns_2");
    EXPECT_TRUE(o->opponentChoice->active);
    EXPECT_EQ(shown(), OpponentLevel::Classic);  // absent means the classic opponent
    EXPECT_EQ(caption(), Localization::instance().GetStringByKey("OpponentClassic"));
    // Down to the bottom of the ladder, where the previous arrow changes nothing, then up to its top.
    Tap("opponentChoice/previous");
    Tap("opponentChoice/previous");
    EXPECT_EQ(shown(), OpponentLevel::Beginner);
    for (OpponentLevel level : {OpponentLevel::Classic, OpponentLevel::Strong, OpponentLevel::Expert, OpponentLevel::Master}) {
        Tap("opponentChoice/next");
        EXPECT_EQ(shown(), level);
        EXPECT_EQ(caption(), Localization::instance().GetStringByKey(OpponentLevels::TextKey(level)));
    }
    Tap("opponentChoice/next");
    EXPECT_EQ(shown(), OpponentLevel::Master);
    EXPECT_FALSE(MPlayerPrefs::HasKey(Option::kCustomOpponentKey));  // stored only when confirmed
    Done();
    EXPECT_EQ(MPlayerPrefs::GetString(Option::kCustomOpponentKey), "Master");
    EXPECT_EQ(Option::Opponent(), OpponentLevel::Master);
    EXPECT_TRUE(seatsPlay(OpponentLevel::Master));
    EXPECT_EQ(Dealer::single->player_main->level, OpponentLevel::Classic);

    // The quick preset plays the classic rules and shows them, and leaves the custom choice stored.
    OpenPanel();
    EXPECT_EQ(shown(), OpponentLevel::Master);
    Tap("presetBtn/btns_0");
    EXPECT_EQ(shown(), OpponentLevel::Classic);
    EXPECT_FALSE(o->opponentChoice->active);
    Tap("playerSwitch/btns_1");
    Done();
    EXPECT_EQ(Option::Opponent(), OpponentLevel::Classic);
    EXPECT_TRUE(seatsPlay(OpponentLevel::Classic));
    EXPECT_EQ(MPlayerPrefs::GetString(Option::kCustomOpponentKey), "Master");

    // The custom preset brings its level back, at three players too; a step down stores the one below.
    OpenPanel();
    Tap("presetBtn/btns_2");
    EXPECT_EQ(shown(), OpponentLevel::Master);
    Tap("opponentChoice/previous");
    Done();
    EXPECT_EQ(MPlayerPrefs::GetString(Option::kCustomOpponentKey), "Expert");
    EXPECT_TRUE(seatsPlay(OpponentLevel::Expert));

    // A hand-edited value: a level's name (in either case) is that level, anything else Classic,
    // in the panel and at the table.
    struct Edited {
        const char* value;
        OpponentLevel level;
    };
    for (const Edited& e : {Edited{"Grandmaster", OpponentLevel::Classic}, Edited{"", OpponentLevel::Classic},
                            Edited{"strong", OpponentLevel::Strong}, Edited{"Beginner", OpponentLevel::Beginner}}) {
        SCOPED_TRACE(std::string("stored \"") + e.value + "\"");
        MPlayerPrefs::SetString(Option::kCustomOpponentKey, e.value);
        EXPECT_EQ(Option::Opponent(), e.level);
        OpenPanel();
        EXPECT_EQ(shown(), e.level);
        Done();
        EXPECT_TRUE(seatsPlay(e.level));
    }
}

// From the keyboard: Down from the napola row reaches the selector's arrow below it, Enter on
// an arrow steps the level; locked, the keyboard passes the arrows by.
TEST_F(OptionPanelTest, TheOpponentsSelectorStepsFromTheKeyboard) {
    auto press = [&](engine::Key k) {
        engine::Input::KeyDown(k);
        g.Step(3);
    };
    auto focus = [] {
        Node* n = KeyboardFocus::single ? KeyboardFocus::single->focused() : nullptr;
        return n ? n->Path() : std::string();
    };
    Option* o = Option::single;
    OpenPanel();  // classical: locked
    for (int i = 0; i < 30; ++i) {
        press(engine::Key::Tab);
        EXPECT_EQ(focus().find("opponentChoice"), std::string::npos) << focus();
    }
    Tap("presetBtn/btns_2");
    // Tab round to the napola row's "Off", then down to the arrow under it.
    for (int i = 0; i < 30 && focus() != kBody + std::string("napolaBtn/btns_1"); ++i) press(engine::Key::Tab);
    ASSERT_EQ(focus(), kBody + std::string("napolaBtn/btns_1"));
    press(engine::Key::Down);
    ASSERT_EQ(focus(), kBody + std::string("opponentChoice/next"));
    press(engine::Key::Enter);
    press(engine::Key::Enter);
    EXPECT_EQ(o->option_opponent, OpponentLevel::Expert);
    press(engine::Key::Left);
    ASSERT_EQ(focus(), kBody + std::string("opponentChoice/previous"));
    press(engine::Key::Enter);
    EXPECT_EQ(o->option_opponent, OpponentLevel::Strong);
    EXPECT_EQ(OpponentLevels::kAll[static_cast<size_t>(o->opponentChoice->trg)], OpponentLevel::Strong);
}

TEST_F(OptionPanelTest, SetPlayerCountWritesTheCustomKeyOnlyWhileCustomIsInForce) {
    struct Row {
        bool custom;
        int count;
        int customKeyAfter;
    };
    Option* o = Option::single;
    o->GetCustomOption();  // custom key at 2
    const Row rows[] = {{false, 4, 2}, {true, 3, 3}, {false, 2, 3}};
    for (const Row& r : rows) {
        o->isCustomMode = r.custom;
        o->SetPlayerCount(r.count);
        EXPECT_EQ(MPlayerPrefs::GetInt("GameMode_PlayerCount"), r.count);
        EXPECT_EQ(MPlayerPrefs::GetInt("GameModeCustom_PlayerCount"), r.customKeyAfter);
    }
}

TEST_F(OptionPanelTest, HelpBubblesUseTheDiamondTextsWithTheSecondDeck) {
    struct Row {
        int deck, mark;
        const char* key;
    };
    const Row rows[] = {{0, 0, "Describe_AceTakeAll"}, {0, 1, "Describe_Rebella"}, {0, 2, "Describe_Napola"},
                        {1, 0, "Describe_AceTakeAll"}, {1, 1, "Describe_Rebella_Diamond"},
                        {1, 2, "Describe_Napola_Diamond"}, {0, 3, "Describe_Opponent"}, {1, 3, "Describe_Opponent"}};
    OpenPanel();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        MPlayerPrefs::SetInt("CardView_ID", r.deck);
        std::string i = std::to_string(r.mark);
        Tap("questMark_" + i);
        Node* bubble = g.Find(kBody + std::string("msgObj_") + i);
        ASSERT_TRUE(bubble->activeSelf());
        ASSERT_TRUE(Localization::instance().Has(r.key));
        EXPECT_EQ(bubble->Find("text")->text->text, Localization::instance().GetStringByKey(r.key));
        EXPECT_TRUE(Option::single->mask->activeSelf());
        Tap("mask");
        EXPECT_FALSE(bubble->activeSelf());
        EXPECT_FALSE(Option::single->mask->activeSelf());
    }
}

// Each bubble's tail comes down to the "?" that opened it, just short of its top.
TEST_F(OptionPanelTest, HelpBubbleTailsPointAtTheirQuestionMarks) {
    OpenPanel();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        std::string n = std::to_string(i);
        Tap("questMark_" + n);
        Node* mark = g.Find(kBody + std::string("questMark_") + n);
        Node* tail = g.Find(kBody + std::string("msgObj_") + n + "/tail");
        ASSERT_TRUE(tail && tail->activeInHierarchy());
        auto m = scenario::ScreenRect::Of(mark), t = scenario::ScreenRect::Of(tail);
        EXPECT_NEAR((t.x0 + t.x1) / 2, (m.x0 + m.x1) / 2, 1);
        EXPECT_GE(t.y0, m.y1);
        EXPECT_LT(t.y0 - m.y1, 10);
        Tap("mask");
    }
}

// The quick and classical presets explain both; the custom preset has a note of its own in
// their place, so that no empty band is left.
TEST_F(OptionPanelTest, EveryPresetShowsItsNote) {
    OpenPanel();
    Option* o = Option::single;
    for (int preset : {0, 2, 1, 2, 0}) {
        SCOPED_TRACE(preset);
        Tap("presetBtn/btns_" + std::to_string(preset));
        bool custom = preset == 2;
        EXPECT_EQ(o->preset1->activeSelf(), !custom);
        EXPECT_EQ(o->preset2->activeSelf(), !custom);
        EXPECT_EQ(o->presetCustom->activeSelf(), custom);
    }
    EXPECT_FALSE(o->presetCustom->text->text.empty());
}

// Every choice's label stops well inside its pill, in the options and the settings panels, so
// that a long translation is set smaller before it touches the pill's ends.
TEST(Switches, LabelsStayInsideTheirPills) {
    scenario::GameFixture g(1);
    g.Step();
    auto switches = g.world->sceneRoot()->GetComponentsInChildren<SwitchBtn>(true);
    ASSERT_GE(switches.size(), 10u);
    for (SwitchBtn* s : switches) {
        ASSERT_EQ(s->texts.size(), s->btns.size());
        for (size_t k = 0; k < s->texts.size(); ++k) {
            SCOPED_TRACE(s->node()->name + " " + std::to_string(k));
            auto label = scenario::ScreenRect::Of(s->texts[k].get()), pill = scenario::ScreenRect::Of(s->btns[k].get());
            EXPECT_GE(label.x0 - pill.x0, 10);
            EXPECT_GE(pill.x1 - label.x1, 10);
        }
    }
    // The opponent's selector too, its name clear of the arrows on either side.
    for (StepSelector* s : g.world->sceneRoot()->GetComponentsInChildren<StepSelector>(true)) {
        SCOPED_TRACE(s->node()->name);
        auto label = scenario::ScreenRect::Of(s->caption.get()), pill = scenario::ScreenRect::Of(s->pill.get());
        EXPECT_GE(label.x0 - pill.x0, 8);
        EXPECT_GE(pill.x1 - label.x1, 8);
        EXPECT_LE(scenario::ScreenRect::Of(s->previous.get()).x1, pill.x0);
        EXPECT_GE(scenario::ScreenRect::Of(s->next.get()).x0, pill.x1);
    }
}

TEST_F(OptionPanelTest, AQuestionMarkWhileABubbleIsOpenOnlyCloses) {
    OpenPanel();
    Option* o = Option::single;
    Tap("questMark_0");
    ASSERT_TRUE(o->msgObj[0]->activeSelf());
    Tap("questMark_2");  // the press lands on the mask over the question marks
    o->OnClickQuestMark(1);
    o->OnClickQuestMark(2);
    for (auto& b : o->msgObj) EXPECT_FALSE(b->activeSelf());
    EXPECT_FALSE(o->mask->activeSelf());
}

TEST_F(OptionPanelTest, TheBackButtonAndTheBackKeyCloseWithoutStoring) {
    const Stored before = Current();
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "back button");
        OpenPanel();
        Tap("presetBtn/btns_0");
        Tap("playerSwitch/btns_2");
        Tap("questMark_1");
        EXPECT_TRUE(GameControl::pause);
        if (key) {
            engine::Input::KeyDown(engine::Key::Back);
            g.Step();
        } else {
            Tap("mask");
            Tap("back");
        }
        g.RunFor(0.4);
        EXPECT_FALSE(Option::single->node()->activeSelf());
        EXPECT_FALSE(GameControl::pause);
        EXPECT_EQ(Current(), before);
        EXPECT_FALSE(Option::single->mask->activeSelf());
        for (auto& b : Option::single->msgObj) EXPECT_FALSE(b->activeSelf());
    }
}

TEST(OptionButton, DoesNothingWhileCardsAreDealt) {
    scenario::GameFixture g(8);
    g.Step();
    Dealer* d = Dealer::single;
    ASSERT_TRUE(d->sendingcard);
    Node* button = g.Find("Canvas/TopUI/OptionBtn");
    g.Tap(button);
    g.RunFor(0.4);
    EXPECT_FALSE(Option::single->node()->activeSelf());
    EXPECT_FALSE(GameControl::pause);
    ASSERT_TRUE(g.RunUntil([&] { return !d->sendingcard; }));
    g.Tap(button);
    EXPECT_TRUE(Option::single->node()->activeSelf());
    EXPECT_TRUE(GameControl::pause);
}

// While it does nothing the button says so: dimmed through the deal, and a tap shakes it.
TEST(OptionButton, IsDimmedWhileCardsAreDealtAndShakesWhenTapped) {
    scenario::GameFixture g(8);
    g.Step();
    Dealer* d = Dealer::single;
    Node* button = g.Find("Canvas/TopUI/OptionBtn");
    const float rest = button->localPosition.x;
    g.RunFor(OptionBtn::kDimTime + 1.0 / 60);
    ASSERT_TRUE(d->sendingcard);
    EXPECT_FLOAT_EQ(button->alpha, OptionBtn::kLockedAlpha);

    g.Tap(button);
    float widest = 0;
    double end = engine::Time::time + OptionBtn::kShakeTime + 2.0 / 60;
    while (engine::Time::time < end) {
        widest = std::max(widest, std::fabs(button->localPosition.x - rest));
        g.Step();
    }
    ASSERT_TRUE(d->sendingcard) << "the deal must outlast the shake";
    EXPECT_GT(widest, OptionBtn::kShakeWidth / 2);
    EXPECT_LE(widest, OptionBtn::kShakeWidth);
    EXPECT_FLOAT_EQ(button->localPosition.x, rest);
    EXPECT_FALSE(Option::single->node()->activeSelf());

    ASSERT_TRUE(g.RunUntil([&] { return !d->sendingcard; }));
    g.RunFor(OptionBtn::kDimTime + 1.0 / 60);
    EXPECT_FLOAT_EQ(button->alpha, 1);
}

// While the panel is open a computer seat whose turn comes waits; the back key resumes it.
TEST(OptionPause, ComputerSeatsWaitWhileThePanelIsOpen) {
    scenario::GameFixture g(6);
    g.Step();
    ASSERT_TRUE(scenario::WaitForHumansTurn(g));
    Dealer* d = Dealer::single;
    PlayerInfo* next = d->players[1].get();
    ASSERT_EQ(next->state().cardlist.size(), 3u);
    g.Tap(d->player_main->HandCard[0]->node());
    ASSERT_FALSE(d->player_main->myTurn);
    ASSERT_FALSE(d->choseBanner->node()->activeSelf()) << "this deal offers a capture choice; pick another seed";
    g.Tap(g.Find("Canvas/TopUI/OptionBtn"));  // during the play's animation
    ASSERT_TRUE(GameControl::pause);
    g.RunFor(10);
    EXPECT_EQ(d->match().turn, 1);
    EXPECT_TRUE(next->myTurn);
    EXPECT_EQ(next->state().cardlist.size(), 3u);

    engine::Input::KeyDown(engine::Key::Back);
    g.Step();
    ASSERT_TRUE(g.RunUntil([] { return !GameControl::pause; }, 1));
    EXPECT_TRUE(g.RunUntil([&] { return next->state().cardlist.size() == 2; }, 0.1));
}

// The coins title names the suit of the chosen deck.
TEST(ResultsTitle, CoinsTitleFollowsTheDeck) {
    for (int deck : {0, 1}) {
        scenario::GameFixture g(1, false);
        MPlayerPrefs::SetInt("CardView_ID", deck);
        engine::SceneManager::LoadScene("Main");
        g.Step();
        EndPanel::single->node()->SetActive(true);
        const char* key = deck ? "Diamonds" : "Coins";
        EXPECT_EQ(EndPanel::single->dataTitle->text_coin->text->text, Localization::instance().GetStringByKey(key));
    }
}

}  // namespace
}  // namespace scopa
