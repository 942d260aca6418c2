// The expert at the table, driven by taps on the headless game: the hint lifts the card the
// expert would play and glows what it takes, plays nothing, leaves the match exactly as it
// would have gone without it and stays away from the guided first game; a computer seat that
// plays the expert plays the search's card; a resumed match keeps the opponent its options chose.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "match/ChoseBanner.h"
#include "match/Dealer.h"
#include "match/ExpertHint.h"
#include "match/ExpertTurn.h"
#include "match/PlayerInfo.h"
#include "presentation/Card.h"
#include "rules/DataSaver.h"
#include "rules/ExpertPlayer.h"
#include "rules/GameConstants.h"
#include "scenario/GameFixture.h"
#include "scoring/RoundRig.h"
#include "session/GameControl.h"
#include "session/Option.h"
#include "settings/MPlayerPrefs.h"
#include "tutorial/GuideBanner.h"
#include "tutorial/GuideManager.h"

namespace scopa {
namespace {

using engine::Node;
using scenario::GameFixture;

constexpr const char* kHintButton = "Canvas/hint_expert/hintBtn";
// Long enough for the expert on the slowest machine the suite runs on: each frame gives it a
// few milliseconds of the machine's time, so a slower machine takes more frames.
constexpr double kThinking = 60;

// The decision the expert makes for `seat` in the match as it stands, as the table seeds it.
ExpertChoice Expected(int seat) {
    PublicView view = PublicView::Of(Dealer::single->match(), seat);
    return ExpertPlayer::Choose(view, ExpertPlayer::SourceFor(view));
}

// The glows the hint lays, one for each card it points at.
int Glows(GameFixture& g) {
    int n = 0;
    Node* layer = g.Find("Canvas/hintGlows");
    for (int i = 0; i < layer->childCount(); ++i) n += layer->child(i)->activeSelf() ? 1 : 0;
    return n;
}

Card* InHand(const std::string& name) {
    for (auto& c : Dealer::single->player_main->HandCard)
        if (c && c->card_name == name) return c.get();
    return nullptr;
}

TEST(ExpertHint, LiftsTheExpertsCardGlowsWhatItTakesAndPlaysNothing) {
    GameFixture g(12);
    g.Step();  // a classical match against the classic opponent; the hint is the expert's anyway
    Dealer* d = Dealer::single;
    ASSERT_TRUE(scenario::WaitForHumansTurn(g));
    g.Step();
    Node* button = g.Find(kHintButton);
    ASSERT_TRUE(button->activeInHierarchy());
    MatchState before = d->match();
    ExpertChoice advice = Expected(0);
    ASSERT_FALSE(advice.id.none());

    g.Tap(button);
    auto* hint = g.world->sceneRoot()->GetComponentInChildren<ExpertHint>(true);
    ASSERT_TRUE(g.RunUntil([&] { return hint->showing; }, kThinking));
    g.RunFor(0.3);
    Card* lifted = InHand(advice.id.name());
    ASSERT_NE(lifted, nullptr);
    for (auto& c : d->player_main->HandCard)
        if (c.get() != lifted)
            EXPECT_GT(lifted->node()->localPosition.y, c->node()->localPosition.y + ExpertHint::kLift / 2);
    EXPECT_EQ(Glows(g), 1 + static_cast<int>(advice.taken.size()));
    // Nothing was played: the same match, still the human's turn, nothing scheduled.
    EXPECT_EQ(d->match(), before);
    EXPECT_TRUE(d->player_main->myTurn);
    EXPECT_FALSE(d->IsInvoking(Dealer::kNextPlayer));

    // A second tap puts the card back and the glows out.
    float lifted_y = lifted->node()->localPosition.y;
    g.Tap(button);
    g.RunFor(0.3);
    EXPECT_FALSE(hint->showing);
    EXPECT_EQ(Glows(g), 0);
    EXPECT_LT(lifted->node()->localPosition.y, lifted_y - ExpertHint::kLift / 2);
    EXPECT_EQ(d->match(), before);

    // A panel that pauses play puts the hint away, card and all; the button comes back after it.
    g.Tap(button);
    ASSERT_TRUE(g.RunUntil([&] { return hint->showing; }, kThinking));
    g.Tap(g.Find("Canvas/TopUI/OptionBtn"));
    g.RunFor(0.4);
    EXPECT_FALSE(hint->showing);
    EXPECT_FALSE(button->activeInHierarchy());
    EXPECT_EQ(Glows(g), 0);
    EXPECT_LT(lifted->node()->localPosition.y, lifted_y - ExpertHint::kLift / 2);
    g.Tap(g.Find("Canvas/OptionPanel/body/back"));
    g.RunFor(0.4);
    EXPECT_TRUE(button->activeInHierarchy());
    EXPECT_EQ(d->match(), before);

    // Shown again and the advised card played: it leaves the hand as any tapped card does.
    g.Tap(button);
    ASSERT_TRUE(g.RunUntil([&] { return hint->showing; }, kThinking));
    g.Tap(lifted->node());
    if (d->choseBanner->isOpen()) g.Tap(g.Find("Canvas/choseBanner/layout/group_0"));
    EXPECT_EQ(InHand(advice.id.name()), nullptr);
    g.Step();
    EXPECT_FALSE(hint->showing);
    EXPECT_FALSE(button->activeInHierarchy());
    EXPECT_EQ(Glows(g), 0);
}

// After a pause of the player's the button calls: a short beat, then a rest in which it stays
// still, so that the waiting table has nothing to draw most of the time.
TEST(ExpertHint, TheCallBeatsThenRests) {
    GameFixture g(12);
    g.Step();
    ASSERT_TRUE(scenario::WaitForHumansTurn(g));
    Node* button = g.Find(kHintButton);
    auto* hint = g.world->sceneRoot()->GetComponentInChildren<ExpertHint>(true);
    g.RunFor(ExpertHint::kNudgeSeconds + kThinking / 10);
    ASSERT_FALSE(hint->showing);
    int frames = 0, still = 0;
    float largest = 1;
    for (; frames < 600; ++frames) {  // ten seconds
        g.Step();
        still += button->localScale.x == 1.0f ? 1 : 0;
        largest = std::max(largest, button->localScale.x);
    }
    EXPECT_GT(largest, 1.1f) << "it beats";
    EXPECT_GT(still, frames * 3 / 4) << "and rests most of the time";
    EXPECT_TRUE(scenario::WaitForHumansTurn(g)) << "still the human's turn";
}

TEST(ExpertHint, IsOffInTheGuidedFirstGame) {
    GameFixture g(21, true, scenario::Store::Empty);
    g.Step();
    g.RunFor(0.2);
    g.Tap(g.Find("Canvas/StartTheme/body/confirm"));
    g.RunFor(0.4);
    g.Tap(GuideManager::single->guideBanner->buttons->Find("yes"));
    ASSERT_TRUE(Dealer::state_guide);
    bool humansTurn = false;
    for (double end = engine::Time::time + 12; engine::Time::time < end && Dealer::state_guide; g.Step()) {
        humansTurn = humansTurn || Dealer::single->player_main->myTurn;
        ASSERT_FALSE(g.Find(kHintButton)->activeInHierarchy());
    }
    EXPECT_TRUE(humansTurn);
}

// One round of the start-up's match, the human playing its first card one second into each
// turn; with `askHints`, the hint is shown and put away first, however long the expert takes
// to think (a turn that lasts longer must change nothing either).
struct Played {
    std::vector<MatchState> turns;  // the match at the start of each of the human's turns
    int hintsShown = 0;
};


Played PlayARound(bool askHints) {
    GameFixture g(31);
    bool over = false;
    Dealer::afterRound = [&] { over = true; };
    g.Step();
    Dealer* d = Dealer::single;
    auto* hint = g.world->sceneRoot()->GetComponentInChildren<ExpertHint>(true);
    Played p;
    while (!over && engine::Time::time < 600) {
        if (!scenario::HumansTurn() || d->player_main->HandCard.empty()) {
            g.Step();
            continue;
        }
        p.turns.push_back(d->match());
        double start = engine::Time::time;
        if (askHints) {
            g.RunUntil([&] { return g.Find(kHintButton)->activeInHierarchy(); }, 0.2);
            g.Tap(g.Find(kHintButton));
            g.RunUntil([&] { return hint->showing; }, kThinking);
            p.hintsShown += hint->showing ? 1 : 0;
            g.Tap(g.Find(kHintButton));
        }
        g.RunUntil([&] { return engine::Time::time >= start + 1.0; });
        g.Tap(d->player_main->HandCard.front()->node());
        if (d->choseBanner->isOpen()) g.Tap(g.Find("Canvas/choseBanner/layout/group_0"));
    }
    p.turns.push_back(d->match());
    Dealer::afterRound = nullptr;
    return p;
}

TEST(ExpertHint, NeverChangesTheMatch) {
    Played plain = PlayARound(false);
    Played hinted = PlayARound(true);
    ASSERT_GE(plain.turns.size(), 10u);
    EXPECT_EQ(hinted.hintsShown, static_cast<int>(hinted.turns.size()) - 1);
    ASSERT_EQ(hinted.turns.size(), plain.turns.size());
    for (size_t i = 0; i < plain.turns.size(); ++i) {
        SCOPED_TRACE("turn " + std::to_string(i));
        EXPECT_EQ(hinted.turns[i], plain.turns[i]);
    }
}

// ----------------------------------------------------------------------------- the expert opponent

// The custom preset with the expert, confirmed on the options panel.
void ChooseTheExpert(GameFixture& g) {
    g.RunUntil([] { return !Dealer::single->sendingcard; });  // the options button waits for the deal
    g.Tap(g.Find("Canvas/TopUI/OptionBtn"));
    g.RunFor(0.4);
    for (const char* path : {"presetBtn/btns_2", "opponentSwitch/btns_1", "done"})
        g.Tap(g.Find(std::string("Canvas/OptionPanel/body/") + path));
    g.RunUntil([] { return !Dealer::single->sendingcard; });
}

TEST(ExpertOpponent, EachComputerSeatPlaysTheSearchsCard) {
    GameFixture g(5);
    g.Step();
    ChooseTheExpert(g);
    Dealer* d = Dealer::single;
    ASSERT_TRUE(d->playerAI_up->expert);
    EXPECT_FALSE(d->player_main->expert);
    int checked = 0;
    while (checked < 4 && engine::Time::time < 600) {
        if (scenario::HumansTurn()) {
            scenario::PlayHumanCard(g);
            continue;
        }
        // Between two plays, with the computer next and its cards dealt: its decision is known.
        PlayerInfo* top = d->playerAI_up.get();
        bool next = d->IsInvoking(Dealer::kNextPlayer) && d->match().turn == 0 && !top->state().cardlist.empty();
        if (!next) {
            g.Step();
            continue;
        }
        ExpertChoice expected = Expected(1);
        size_t held = top->state().cardlist.size();
        ASSERT_TRUE(g.RunUntil([&] { return top->state().cardlist.size() < held; }, 5));
        auto holds = [&](const std::vector<CardId>& v) { return std::find(v.begin(), v.end(), expected.id) != v.end(); };
        bool laid = holds(d->match().tableCards), taken = holds(d->match().seats[1].PointCard);
        EXPECT_TRUE(laid || taken) << expected.id << " was not played";
        ++checked;
    }
    EXPECT_EQ(checked, 4);
}

// The app closed at the human's turn and started again on the same store.
std::unique_ptr<GameFixture> Restart(std::unique_ptr<GameFixture> old) {
    std::string record = MPlayerPrefs::GetString(DataSaver::kKey);
    std::string opponent = MPlayerPrefs::GetString(Option::kCustomOpponentKey);
    old.reset();
    auto g = std::make_unique<GameFixture>(99, false);
    MPlayerPrefs::SetString(DataSaver::kKey, record);
    MPlayerPrefs::SetString(Option::kCustomOpponentKey, opponent);
    engine::SceneManager::LoadScene("Main");
    g->Step();
    return g;
}

TEST(ExpertOpponent, AResumedMatchKeepsItsOpponent) {
    auto g = std::make_unique<GameFixture>(6);
    g->Step();
    ChooseTheExpert(*g);
    ASSERT_TRUE(scenario::WaitForHumansTurn(*g));
    g = Restart(std::move(g));
    Dealer* d = Dealer::single;
    ASSERT_EQ(GameControl::saver.gamestate, GameState::PLAYER_TURN);
    EXPECT_TRUE(Option::ExpertOpponent());
    EXPECT_TRUE(d->playerAI_up->expert);

    // Back to the quick preset: the next match and its resumption are against the classic rules.
    g->RunUntil([] { return !Dealer::single->sendingcard; });
    g->Tap(g->Find("Canvas/TopUI/OptionBtn"));
    g->RunFor(0.4);
    for (const char* path : {"presetBtn/btns_0", "done"}) g->Tap(g->Find(std::string("Canvas/OptionPanel/body/") + path));
    ASSERT_TRUE(scenario::WaitForHumansTurn(*g));
    EXPECT_FALSE(Dealer::single->playerAI_up->expert);
    g = Restart(std::move(g));
    EXPECT_FALSE(Option::ExpertOpponent());
    EXPECT_FALSE(Dealer::single->playerAI_up->expert);
    EXPECT_EQ(MPlayerPrefs::GetString(Option::kCustomOpponentKey), Option::kOpponentExpert);  // kept for the custom preset
}

}  // namespace
}  // namespace scopa
