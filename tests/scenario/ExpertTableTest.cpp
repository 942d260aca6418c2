// The expert at the table, driven by taps on the headless game: the hint lifts the card the
// expert would play and glows what it takes, plays nothing, leaves the match exactly as it
// would have gone without it and stays away from the guided first game; each level chosen on
// the options panel plays its own decisions at the table (a search level its search's card,
// Classic the rules' card, Beginner the rules' card gone easy); a resumed match keeps the
// opponent its options chose.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Random.h"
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
#include "rules/MatchRules.h"
#include "rules/OpponentLevel.h"
#include "scenario/GameFixture.h"
#include "scoring/EndPanel.h"
#include "scoring/RoundRig.h"
#include "services/RatePanel.h"
#include "session/GameControl.h"
#include "session/Option.h"
#include "settings/MPlayerPrefs.h"
#include "settings/ProfileData.h"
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

// ----------------------------------------------------------------------------- the opponent's levels

// The custom preset with `level`, stepped to on the options panel's selector from the
// Classic an empty choice shows, and confirmed.
void ChooseTheLevel(GameFixture& g, OpponentLevel level) {
    g.RunUntil([] { return !Dealer::single->sendingcard; });  // the options button waits for the deal
    g.Tap(g.Find("Canvas/TopUI/OptionBtn"));
    g.RunFor(0.4);
    const std::string body = "Canvas/OptionPanel/body/";
    g.Tap(g.Find(body + "presetBtn/btns_2"));
    int steps = static_cast<int>(level) - static_cast<int>(OpponentLevel::Classic);
    for (int i = 0; i < std::abs(steps); ++i) g.Tap(g.Find(body + (steps < 0 ? "opponentChoice/previous" : "opponentChoice/next")));
    g.Tap(g.Find(body + "done"));
    g.RunUntil([] { return !Dealer::single->sendingcard; });
}

// What the top seat is about to play, worked out just before it plays, and what it played.
struct Observed {
    CardId played;
    std::vector<CardId> expected;  // the card each way of playing it would choose
    int handSize = 0;
};

// Plays on by taps (the human's card, the capture choice, the next round or match) and watches
// the top seat's plays that follow the human's, `count` of them. `predict` is asked, between
// the human's play and the seat's, with the match as the seat will see it.
std::vector<Observed> WatchTheTopSeat(GameFixture& g, int count,
                                      const std::function<std::vector<CardId>()>& predict) {
    Dealer* d = Dealer::single;
    EndPanel* panel = EndPanel::single;
    PlayerInfo* top = d->playerAI_up.get();
    std::vector<Observed> seen;
    double end = engine::Time::time + 20000;
    while (static_cast<int>(seen.size()) < count && engine::Time::time < end) {
        if (RatePanel::single && RatePanel::single->node()->activeSelf()) {
            RatePanel::single->CloseRatePanel();
            g.RunFor(0.5);
        } else if (panel->node()->activeSelf()) {
            if (panel->nextRound->activeSelf()) g.Tap(panel->nextRound.get());
            else if (panel->nextGame->activeSelf() && panel->nextGame->alpha >= 1) g.Tap(panel->nextGame.get());
            else g.Step();
        } else if (d->choseBanner->node()->activeSelf()) {
            g.Tap(g.Find("Canvas/choseBanner/layout/group_0"));
        } else if (scenario::HumansTurn() && !d->player_main->HandCard.empty()) {
            scenario::PlayHumanCard(g);
        } else if (d->IsInvoking(Dealer::kNextPlayer) && d->match().turn == 0 && !top->state().cardlist.empty()) {
            // Between two plays, with the computer next and its cards dealt: its decision is known.
            std::vector<CardId> hand = top->state().cardlist;
            Observed o;
            o.expected = predict();
            o.handSize = static_cast<int>(hand.size());
            if (!g.RunUntil([&] { return top->state().cardlist.size() < hand.size(); }, 10)) break;
            for (CardId c : hand)
                if (std::find(top->state().cardlist.begin(), top->state().cardlist.end(), c) == top->state().cardlist.end())
                    o.played = c;
            seen.push_back(o);
        } else {
            g.Step();
        }
    }
    EXPECT_EQ(static_cast<int>(seen.size()), count) << "the table stopped";
    return seen;
}

// The rules' card for the top seat, going easy or not, drawing what the table's own draw
// would: the game's generator is put back as it was, so the table then draws the same.
CardId RulesCard(bool lenient) {
    engine::Pcg32 saved = engine::Random::Game();
    const MatchState& m = Dealer::single->match();
    int i = MatchRules::ChooseComputerCard(m, 1, lenient, [](int a, int b) { return engine::Random::Range(a, b); });
    engine::Random::Game() = saved;
    const auto& hand = m.seats[1].cardlist;
    return i >= 0 && i < static_cast<int>(hand.size()) ? hand[static_cast<size_t>(i)] : CardId{};
}

class SearchLevelTest : public ::testing::TestWithParam<OpponentLevel> {};

// Each search level, chosen by taps, plays at the table the card its own search chooses; the
// plays watched include some where another level's search would have played another card.
TEST_P(SearchLevelTest, EachComputerSeatPlaysItsSearchsCard) {
    OpponentLevel level = GetParam();
    OpponentLevel other = level == OpponentLevel::Expert ? OpponentLevel::Strong : OpponentLevel::Expert;
    GameFixture g(1);  // a deal where Master and Expert part within two rounds
    g.Step();
    ChooseTheLevel(g, level);
    Dealer* d = Dealer::single;
    ASSERT_EQ(d->playerAI_up->level, level);
    EXPECT_EQ(d->player_main->level, OpponentLevel::Classic);
    auto seen = WatchTheTopSeat(g, 36, [level, other] {
        PublicView view = PublicView::Of(Dealer::single->match(), 1);
        std::vector<CardId> cards;
        for (OpponentLevel l : {level, other})
            cards.push_back(ExpertPlayer::Choose(view, ExpertPlayer::SourceFor(view), OpponentLevels::Search(l)).id);
        return cards;
    });
    int telling = 0;
    for (const Observed& o : seen) {
        EXPECT_EQ(o.played, o.expected[0]);
        telling += o.expected[0] != o.expected[1] ? 1 : 0;
    }
    EXPECT_GT(telling, 0) << "no play told " << OpponentLevels::Name(level) << " from " << OpponentLevels::Name(other);
}

INSTANTIATE_TEST_SUITE_P(Levels, SearchLevelTest,
                         ::testing::Values(OpponentLevel::Strong, OpponentLevel::Expert, OpponentLevel::Master),
                         [](const auto& info) { return std::string(OpponentLevels::Name(info.param)); });

// The two rules levels against a player whose record earns no leniency (many matches, most
// of them won): Classic plays the rules' own card every time; Beginner plays the card the
// rules give when they go easy, every time, which is a random card in about a quarter of its
// plays (ComputerPlayer::kRandomPlayPercent). A random card is seen when it differs from the
// rules' card, which for a hand of n cards it does n-1 times in n.
TEST(RulesLevels, ClassicPlaysTheRulesCardAndBeginnerARandomCardInAboutAQuarterOfPlays) {
    struct Case {
        OpponentLevel level;
        int plays;
    };
    for (const Case& c : {Case{OpponentLevel::Classic, 40}, Case{OpponentLevel::Beginner, 240}}) {
        SCOPED_TRACE(OpponentLevels::Name(c.level));
        GameFixture g(8, false);
        MPlayerPrefs::SetInt(ProfileData::Key("GamesStart", GameMode::Player2), 200);
        MPlayerPrefs::SetInt(ProfileData::Key("GamesWon", GameMode::Player2), 150);
        engine::SceneManager::LoadScene("Main");
        g.Step();
        ChooseTheLevel(g, c.level);
        ASSERT_FALSE(Dealer::single->playerAI_up->Lenient());
        auto seen = WatchTheTopSeat(g, c.plays, [] { return std::vector<CardId>{RulesCard(false), RulesCard(true)}; });
        int departures = 0;
        double chances = 0;  // the plays a random card would show in
        for (const Observed& o : seen) {
            EXPECT_EQ(o.played, c.level == OpponentLevel::Classic ? o.expected[0] : o.expected[1]);
            departures += o.played != o.expected[0] ? 1 : 0;
            chances += static_cast<double>(o.handSize - 1) / o.handSize;
        }
        if (c.level == OpponentLevel::Classic) {
            EXPECT_EQ(departures, 0);
        } else {
            double rate = departures / chances;
            EXPECT_GT(rate, 0.12) << departures << " random cards seen in " << chances;
            EXPECT_LT(rate, 0.40) << departures << " random cards seen in " << chances;
        }
    }
}

// A single round against Strong, chosen by taps: the results name the opponent, and the
// match's result is stored with it for the profile.
TEST(OpponentShown, TheResultsAndTheRecordNameTheMatchsOpponent) {
    GameFixture g(4);
    g.Step();
    g.RunUntil([] { return !Dealer::single->sendingcard; });
    g.Tap(g.Find("Canvas/TopUI/OptionBtn"));
    g.RunFor(0.4);
    for (const char* path : {"presetBtn/btns_2", "winModeSwitch/btns_0", "opponentChoice/next", "done"})
        g.Tap(g.Find(std::string("Canvas/OptionPanel/body/") + path));
    ASSERT_EQ(Dealer::single->playerAI_up->level, OpponentLevel::Strong);
    EndPanel* panel = EndPanel::single;
    double end = engine::Time::time + 600;
    while (!(panel->node()->activeSelf() && panel->nextGame->activeSelf()) && engine::Time::time < end) {
        if (Dealer::single->choseBanner->node()->activeSelf()) g.Tap(g.Find("Canvas/choseBanner/layout/group_0"));
        else if (scenario::HumansTurn() && !Dealer::single->player_main->HandCard.empty()) scenario::PlayHumanCard(g);
        else g.Step();
    }
    ASSERT_TRUE(panel->nextGame->activeSelf()) << "the round did not end";
    EXPECT_TRUE(panel->opponentText->activeInHierarchy());
    EXPECT_EQ(panel->opponentText->text->text, "Opponent: Strong");
    ASSERT_NE(panel->playerWin, 0) << "a drawn match leaves the last result as it was; another seed";
    EXPECT_EQ(MPlayerPrefs::GetString("2Player_LastOpponent"), "Strong");
    EXPECT_EQ(MPlayerPrefs::GetInt("2Player_LastWin"), panel->playerWin == 1 ? 1 : 0);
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

class ResumedLevelTest : public ::testing::TestWithParam<OpponentLevel> {};

TEST_P(ResumedLevelTest, AResumedMatchKeepsItsOpponent) {
    OpponentLevel level = GetParam();
    auto g = std::make_unique<GameFixture>(6);
    g->Step();
    ChooseTheLevel(*g, level);
    ASSERT_TRUE(scenario::WaitForHumansTurn(*g));
    g = Restart(std::move(g));
    Dealer* d = Dealer::single;
    ASSERT_EQ(GameControl::saver.gamestate, GameState::PLAYER_TURN);
    EXPECT_EQ(Option::Opponent(), level);
    EXPECT_EQ(d->playerAI_up->level, level);
    EXPECT_EQ(MPlayerPrefs::GetString(Option::kCustomOpponentKey), OpponentLevels::Name(level));

    // Back to the quick preset: the next match and its resumption are against the classic rules.
    g->RunUntil([] { return !Dealer::single->sendingcard; });
    g->Tap(g->Find("Canvas/TopUI/OptionBtn"));
    g->RunFor(0.4);
    for (const char* path : {"presetBtn/btns_0", "done"}) g->Tap(g->Find(std::string("Canvas/OptionPanel/body/") + path));
    ASSERT_TRUE(scenario::WaitForHumansTurn(*g));
    EXPECT_EQ(Dealer::single->playerAI_up->level, OpponentLevel::Classic);
    g = Restart(std::move(g));
    EXPECT_EQ(Option::Opponent(), OpponentLevel::Classic);
    EXPECT_EQ(Dealer::single->playerAI_up->level, OpponentLevel::Classic);
    EXPECT_EQ(MPlayerPrefs::GetString(Option::kCustomOpponentKey), OpponentLevels::Name(level));  // kept for the custom preset
}

INSTANTIATE_TEST_SUITE_P(Levels, ResumedLevelTest, ::testing::ValuesIn(OpponentLevels::kAll),
                         [](const auto& info) { return std::string(OpponentLevels::Name(info.param)); });

}  // namespace
}  // namespace scopa
