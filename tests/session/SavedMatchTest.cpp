// The saved match: a match is saved as it is played, the app is closed, and a new process
// (a new world whose store holds only the saved record) continues it — mid-round at the
// human's turn, at a round's results, or with a new match of the same options.
#include "rules/DataSaver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "match/ChoseBanner.h"
#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "match/RoundSeed.h"
#include "match/TableCards.h"
#include "match/TimeScript.h"
#include "presentation/Card.h"
#include "presentation/CardBase.h"
#include "rules/GameConstants.h"
#include "scenario/GameFixture.h"
#include "scenario/TableSetup.h"
#include "scoring/EndPanel.h"
#include "scoring/PlayerScoreUI.h"
#include "scoring/RoundRig.h"
#include "session/GameControl.h"
#include "session/Option.h"
#include "session/Restart.h"
#include "settings/MPlayerPrefs.h"

namespace scopa {
namespace {

using engine::Node;
using nlohmann::ordered_json;
using scenario::GameFixture;
using Names = std::vector<CardId>;

// Sixty frames a second. Tests on the round clock allow one or two frames of this, so 2 * kFrame
// is about 0.033 s: enough for a frame that runs between a reset and the reading, far too little
// to hide a clock that started from the wrong value.
constexpr double kFrame = 1.0 / 60.0;

// Returns a copy of the stored text, so a record taken from one world can be held while that world
// is destroyed and handed to the next one.
std::string Record() { return MPlayerPrefs::GetString(DataSaver::kKey); }

using scenario::Restart;

// Names the four seat positions whether or not they play, unlike Dealer::players, which holds only
// the seats of the match. The raw pointers belong to the current dealer and die with its world.
std::vector<PlayerInfo*> SeatsBottomRightTopLeft() {
    Dealer* d = Dealer::single;
    return {d->player_main.get(), d->playerAI_right.get(), d->playerAI_up.get(), d->playerAI_left.get()};
}

// ----------------------------------------------------------------------------- the human's turn

struct FanCard {
    // One scopa card as it lies in its pile: the position and angle are local to the pile's node,
    // so they compare across two worlds without regard to where the pile itself stands.
    std::string name;
    float x, y, angle;
    bool face;
};

// What the player sees of a round in progress, for the seats that play, in seat order.
struct TableView {
    // The outer index is the index into Dealer::players, not the seat position: with three players
    // the left seat is entry 2 here although its position is 3.
    std::vector<Names> hands, piles, scopaCards;
    std::vector<int> scopas, scores, avatars;
    std::vector<std::string> badges;  // the scopa count beside the pile, "" while hidden
    std::vector<std::vector<FanCard>> fans;
    Names table, stock;
    // Take overwrites it with a seat position, or with -1 when nobody has captured, so -9 is left
    // only in a view that was never filled.
    int lastToward = -9;
    // One entry per scoring side, so with four players there are two of these against four entries
    // in the per-seat lists.
    std::vector<int> sideTotals;

    // Copies values and keeps no pointers, which lets a view taken before a restart be compared
    // with one taken after it. While reading, it also checks that the cards on screen agree with
    // the match state, so a call whose result is dropped is still a test.
    static TableView Take() {
        TableView v;
        Dealer* d = Dealer::single;
        for (auto& seat : d->players) {
            PlayerInfo* s = seat.get();
            Names shown;
            for (auto& c : s->HandCard) shown.push_back(CardId(c->card_name));
            EXPECT_EQ(shown, s->state().cardlist) << "seat " << s->toward << ": the hand on screen";
            v.hands.push_back(s->state().cardlist);
            v.piles.push_back(s->state().PointCard);
            v.scopaCards.push_back(s->state().scopaCards);
            v.scopas.push_back(s->state().scopa);
            v.scores.push_back(s->state().winPoint);
            // The human's entry is a fixed -1, so only the computer seats' avatars have to survive
            // the restart.
            v.avatars.push_back(s->isAi ? s->headid : -1);
            Node* badge = s->pointCardCount.get();
            // Visibility is read from the badge's parent. An inactive parent gives "" whatever
            // text the node still holds, so a leftover count on a hidden badge makes no
            // difference.
            v.badges.push_back(badge->parent()->activeSelf() ? badge->text->text : "");
            std::vector<FanCard> fan;
            for (auto& c : s->PointCardList) {
                // PointCardList holds the whole pile. Only cards also listed as scopas are
                // recorded, so the poses of the ordinary captured cards are never compared.
                if (std::find(s->state().scopaCards.begin(), s->state().scopaCards.end(), CardId(c->card_name)) == s->state().scopaCards.end()) continue;
                Node* n = c->node();
                EXPECT_EQ(n->parent(), s->pointTrans.get());
                // Brings equal rotations to one number from 0 up to 360: -15 becomes 705 and then
                // 345, and 345 becomes 1065 and then 345 again. Without the added turns fmod would
                // keep the minus sign and the two would differ.
                float a = std::fmod(n->localEulerAngles.z + 720.0f, 360.0f);
                fan.push_back({c->card_name, n->localPosition.x, n->localPosition.y, a, c->showingFace()});
            }
            v.fans.push_back(fan);
        }
        // The table keeps empty slots. Skipping them compares the cards and their order only, so a
        // table rebuilt without the gaps still counts as the same one.
        for (CardId n : d->match().tableCards)
            if (!n.none()) v.table.push_back(n);
        Names shown;
        for (auto& c : d->TableCard->tableCards)
            if (c && c->cardenable) shown.push_back(CardId(c->card_name));
        EXPECT_EQ(shown, v.table) << "the table on screen";
        // The stock is compared card by card in its order, not just by size, since that order
        // decides what the rest of the round deals. The counter on the card base is checked
        // against its length.
        v.stock = d->match().baseCard;
        EXPECT_EQ(d->CardBase->count, static_cast<int>(d->match().baseCard.size()));
        v.lastToward = d->lastPointPlayer() ? d->lastPointPlayer()->toward : -1;
        for (auto& side : EndPanel::single->Datalist) v.sideTotals.push_back(side.winPoint);
        return v;
    }
};

// The ASSERTs return from this helper alone, not from the test that called it. They guard the
// indexing below: with lists of different length the loops would read past the end of b.
void ExpectSame(const TableView& a, const TableView& b) {
    EXPECT_EQ(a.hands, b.hands);
    EXPECT_EQ(a.piles, b.piles);
    EXPECT_EQ(a.scopaCards, b.scopaCards);
    EXPECT_EQ(a.scopas, b.scopas);
    EXPECT_EQ(a.scores, b.scores);
    EXPECT_EQ(a.avatars, b.avatars);
    EXPECT_EQ(a.badges, b.badges);
    EXPECT_EQ(a.table, b.table);
    EXPECT_EQ(a.stock, b.stock);
    EXPECT_EQ(a.lastToward, b.lastToward);
    EXPECT_EQ(a.sideTotals, b.sideTotals);
    ASSERT_EQ(a.fans.size(), b.fans.size());
    for (size_t s = 0; s < a.fans.size(); ++s) {
        ASSERT_EQ(a.fans[s].size(), b.fans[s].size()) << "seat " << s;
        for (size_t k = 0; k < a.fans[s].size(); ++k) {
            SCOPED_TRACE("seat " + std::to_string(s) + ", scopa card " + a.fans[s][k].name);
            const FanCard &x = a.fans[s][k], &y = b.fans[s][k];
            EXPECT_EQ(x.name, y.name);
            EXPECT_NEAR(x.x, y.x, 0.01);
            EXPECT_NEAR(x.y, y.y, 0.01);
            EXPECT_NEAR(x.angle, y.angle, 0.01);
            // Both must show their face. Comparing the two flags with each other would accept a
            // fan that is face down before and after.
            EXPECT_TRUE(x.face && y.face);
        }
    }
}

struct TurnCase {
    const char* name;
    int players;
    const char* mode;
    // Goes to the fixture's world. The seed of the round in play is a separate value, read from
    // Dealer::roundSeed in the test.
    uint64_t seed;
    int fan;  // scopas wanted in one pile
};

class ResumeAtTurnTest : public ::testing::TestWithParam<TurnCase> {};

// Plays to a rich position, takes the screen and the record, replaces the world with one started
// from that record, and compares. The last part plays on, because a position can look right and
// still be stuck, for example with no turn pending.
TEST_P(ResumeAtTurnTest, TheNextStartShowsTheSameRoundAtTheHumansTurn) {
    const TurnCase& c = GetParam();
    auto g = std::make_unique<GameFixture>(c.seed);
    g->Step();
    // The flags after the mode are asso, rebello and napola, in that order. Giving asso a value
    // different from the other two makes a restart that mixes it up with one of them fail below.
    scenario::StartMatch({c.players, c.mode, false, true, true});
    Dealer* d = Dealer::single;
    // Play until a later round, mid-deal, with scopas in some pile and a last capturer.
    ASSERT_TRUE(scenario::PlayUntil(*g, [&] {
        // A seat has winPoint above zero only once an earlier round has been scored, so this
        // condition rules out the first round. The scopa test needs c.fan scopas in a single
        // seat's pile; scopas spread over several seats do not add up.
        bool scores = false, scopa = false;
        for (auto& s : d->players) scores |= s->state().winPoint > 0, scopa |= s->state().scopa >= c.fan;
        return scores && scopa && !d->match().baseCard.empty() && d->lastPointPlayer() && d->GetTableCardCount() > 0;
    }));
    g->RunFor(0.5);  // the last fan settles
    ASSERT_TRUE(d->player_main->myTurn);
    const TableView before = TableView::Take();
    const std::string record = Record();
    ASSERT_EQ(ordered_json::parse(record)["gamestate"], "PLAYER_TURN");
    // Must be above zero, or the comparison after the restart could not tell a restored clock from
    // one that simply began again.
    const float savedTime = ordered_json::parse(record)["roundTime"].get<float>();
    ASSERT_GT(savedTime, 0);
    // Copied out before the restart, because the dealer that d points to does not outlive the
    // fixture.
    const std::optional<uint64_t> seed = d->roundSeed;
    ASSERT_TRUE(seed);

    // Gives up the old fixture, so d and every seat or card pointer taken from it are dead from
    // here. Dealer::single then names the new world's dealer, which is why d is read again before
    // use.
    g = Restart(std::move(g), record);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
    // Has to come before the half second below: the clock runs every frame, and 0.5 s is far
    // outside the tolerance of 0.033 s.
    EXPECT_NEAR(TimeScript::GetRoundTime(), savedTime, 2 * kFrame);
    g->RunFor(0.5);  // the fans of the rebuilt piles
    d = Dealer::single;
    ExpectSame(TableView::Take(), before);
    EXPECT_EQ(d->roundSeed, seed) << "the resumed round keeps the seed it was dealt from";
    EXPECT_EQ(static_cast<int>(d->players.size()), c.players);
    EXPECT_EQ(d->match().Mode, c.mode);
    EXPECT_EQ(Option::playerCount(), c.players);
    EXPECT_EQ(Option::Mode(), c.mode);
    EXPECT_TRUE(Option::Rebello());
    EXPECT_TRUE(Option::Napola());
    EXPECT_FALSE(Option::Asso_Pigliatutto());
    EXPECT_TRUE(Dealer::state_gaming);
    EXPECT_EQ(d->match().turn, 0);
    EXPECT_TRUE(d->player_main->myTurn);
    // The human's cards must lie face up and the computers' face down. The views compare hands by
    // name only, so a rebuilt hand turned the wrong way would pass ExpectSame.
    for (auto& card : d->player_main->HandCard) EXPECT_TRUE(card->showingFace()) << card->card_name;
    for (auto& seat : d->players)
        if (seat->isAi)
            for (auto& card : seat->HandCard) EXPECT_FALSE(card->showingFace()) << card->card_name;
    std::string problem;
    EXPECT_TRUE(d->CheckCardAccounting(problem)) << problem;

    // And the round goes on from there: the human plays, the others answer, the turn comes back.
    size_t hand = d->player_main->state().cardlist.size();
    scenario::PlayHumanCard(*g);
    EXPECT_EQ(d->player_main->state().cardlist.size(), hand - 1);
    // The predicate accepts any position, so this waits only for play to come round to the human
    // again, with 60 as the limit.
    EXPECT_TRUE(scenario::PlayUntil(*g, [] { return true; }, 60));
    EXPECT_TRUE(d->CheckCardAccounting(problem)) << problem;
}

const TurnCase kTurnCases[] = {
    {"TwoPlayersToEleven", 2, "Point11", 12, 1},
    {"ThreePlayersToEleven", 3, "Point11", 5, 2},
    {"FourPlayersToTwentyOne", 4, "Point21", 3, 1},
};
// GoogleTest builds the test's name from this string, so each case name has to be unique within
// its table and use only letters, digits and underscores. A space or a hyphen in a new row would
// be rejected.
INSTANTIATE_TEST_SUITE_P(TableSizes, ResumeAtTurnTest, ::testing::ValuesIn(kTurnCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ----------------------------------------------------------------------------- a round's results

struct PanelView {
    // One inner list per visible column of the results panel, its entries in the fixed order that
    // Take reads them; colours runs parallel to it, so the same indices name the same text node.
    std::vector<std::vector<std::string>> texts;
    std::vector<std::vector<engine::Color>> colours;
    std::vector<int> totals;
    // 100 means that the match goes on. Any other value means it is decided; 1 is what the bottom
    // seat's win gives in the tests below.
    int playerWin;

    static PanelView Take() {
        PanelView v;
        EndPanel* p = EndPanel::single;
        v.playerWin = p->playerWin;
        for (auto& view : p->dataInterfaces) {
            // Hidden columns are left out, so a restart that shows too many or too few of them
            // changes the length of texts and fails the comparison.
            if (!view->node()->activeSelf()) continue;
            std::vector<std::string> t;
            std::vector<engine::Color> c;
            for (Node* n : {view->text_coin.get(), view->text_point.get(), view->text_cardcount.get(),
                            view->text_stebello.get(), view->text_scopa.get(), view->text_rebello.get(),
                            view->text_napola.get(), view->text_roundPoint.get(), view->text_lastPoint.get(),
                            view->winPoint.get()}) {
                t.push_back(n->text->text);
                c.push_back(n->text->color);
            }
            v.texts.push_back(t);
            v.colours.push_back(c);
        }
        for (auto& side : p->Datalist) v.totals.push_back(side.winPoint);
        return v;
    }
};

struct EndCase {
    const char* name;
    scenario::MatchOptions options;
    // Plain function pointers, called when the round is about to be ended. The lambdas in the
    // table must therefore capture nothing.
    scenario::Piles (*first)();
    scenario::Piles (*second)();
    std::vector<int> totals;  // per side, after the two rounds
};

class ResumeAtRoundEndTest : public ::testing::TestWithParam<EndCase> {};

// Two rounds are needed: the totals after the second hold points carried over from the first and
// points of the round being resumed. For two players {0, 6} and then {1, 1} give {1, 7}; adding
// the resumed round twice would give {2, 8}, and losing the first would give {1, 1}.
TEST_P(ResumeAtRoundEndTest, TheSameResultsWithTheNextRoundButtonAndThePointsAddedOnce) {
    const EndCase& c = GetParam();
    auto g = std::make_unique<GameFixture>(17);
    g->Step();
    scenario::StartMatch(c.options);
    for (int round = 0; round < 2; ++round) {
        // StartMatch has already begun the first round, so the button is tapped only ahead of the
        // second.
        if (round) g->Tap(EndPanel::single->nextRound.get());
        ASSERT_TRUE(scenario::WaitForHumansTurn(*g));
        scenario::EndRoundWith(round ? c.second() : c.first());
        ASSERT_TRUE(g->RunUntil([] { return EndPanel::single->node()->activeSelf(); }, 10));
        // Both rounds must leave the match open, so the totals of a case have to stay below its
        // target: 7 of 11 for two players, 7 of 21 for three.
        ASSERT_EQ(EndPanel::single->playerWin, 100);
    }
    // The texts and colours read next are the reference for the restarted panel, so the panel gets
    // three seconds to reach its final look first.
    g->RunFor(3);
    const PanelView before = PanelView::Take();
    ASSERT_EQ(before.totals, c.totals);
    const std::string record = Record();
    ASSERT_EQ(ordered_json::parse(record)["gamestate"], "ROUND_END");

    g = Restart(std::move(g), record);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
    g->RunFor(1);
    EndPanel* panel = EndPanel::single;
    Dealer* d = Dealer::single;
    // An ASSERT, since a hidden panel would make the view and the tap on its button meaningless.
    ASSERT_TRUE(panel->node()->activeSelf());
    const PanelView after = PanelView::Take();
    EXPECT_EQ(after.playerWin, 100);
    EXPECT_EQ(after.texts, before.texts);
    EXPECT_EQ(after.colours, before.colours);
    EXPECT_EQ(after.totals, c.totals);
    EXPECT_TRUE(panel->nextRound->activeSelf());
    EXPECT_FALSE(panel->nextGame->activeSelf());
    EXPECT_TRUE(Dealer::state_gaming) << "the match goes on";
    for (PlayerInfo* s : SeatsBottomRightTopLeft()) EXPECT_FALSE(s->node()->activeSelf());

    // The next round starts from the totals shown.
    g->Tap(panel->nextRound.get());
    ASSERT_TRUE(scenario::WaitForHumansTurn(*g));
    EXPECT_EQ(static_cast<int>(d->players.size()), c.options.players);
    std::vector<int> totals, seats;
    for (auto& side : panel->Datalist) totals.push_back(side.winPoint);
    // Runs over the sides, not the seats. With four players only seats 0 and 1 are read, one from
    // each side, and they must carry 3 and 6.
    for (size_t i = 0; i < totals.size(); ++i) seats.push_back(d->players[i]->state().winPoint);
    EXPECT_EQ(totals, c.totals);
    EXPECT_EQ(seats, c.totals);
    std::string problem;
    EXPECT_TRUE(d->CheckCardAccounting(problem)) << problem;
}

// Different totals per side, so that a side restored from another seat's record shows.
const EndCase kEndCases[] = {
    // The top seat sweeps with two scopas (6), then 1 each.
    {"TwoPlayers", {2, "Point11"}, [] { return scenario::Sweep(2, 1, 2); }, [] { return scenario::TwoSeatsEven(); },
     {1, 7}},
    // The left seat sweeps with one scopa (5), then 2 each.
    {"ThreePlayers", {3, "Point21"}, [] { return scenario::Sweep(3, 2, 1); }, scenario::ThreeSeats, {2, 2, 7}},
    // Side B sweeps at the right seat with re bello (5), then 3 and 1.
    {"FourPlayers", {4, "Point11", false, true, false}, [] { return scenario::Sweep(4, 1, 0); }, scenario::FourSeats,
     {3, 6}},
};
INSTANTIATE_TEST_SUITE_P(TableSizes, ResumeAtRoundEndTest, ::testing::ValuesIn(kEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A record of a round's end is resumed whether or not that round decided the match (a round
// end is saved before it is scored): the panel offers the one button that applies.
TEST(ResumeAtRoundEnd, OnlyTheButtonThatApplies) {
    struct Row {
        const char* name;
        scenario::Piles (*deal)();
        int playerWin;
    };
    // The bottom seat sweeps with eight scopas: 4 + 8 = 12 ends a match to 11; 1 each goes on.
    const Row rows[] = {{"decided", [] { return scenario::Sweep(2, 0, 8); }, 1},
                        {"goes on", [] { return scenario::TwoSeatsEven(); }, 100}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto g = std::make_unique<GameFixture>(17);
        g->Step();
        scenario::StartMatch({2, "Point11"});
        ASSERT_TRUE(scenario::WaitForHumansTurn(*g));
        scenario::EndRoundWith(r.deal());
        // Saved with no frame run since the round was ended, so the old world never shows its
        // results. Whatever the panel shows below comes from scoring the restored piles.
        GameControl::SaveData(GameState::ROUND_END);
        g = Restart(std::move(g), Record());
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
        g->RunFor(3);
        EndPanel* panel = EndPanel::single;
        ASSERT_TRUE(panel->node()->activeSelf());
        EXPECT_EQ(panel->playerWin, r.playerWin);
        // The two buttons exclude each other: 100 offers the next round, any other value a new
        // match. Checking both catches a panel that shows the pair together or neither.
        EXPECT_EQ(panel->nextGame->activeSelf(), r.playerWin != 100);
        EXPECT_EQ(panel->nextRound->activeSelf(), r.playerWin == 100);
    }
}

// ----------------------------------------------------------------------------- a new match

struct NewMatchCase {
    const char* name;
    // The gamestate expected in the record, which also picks the path of the test: GAME_END plays
    // a round to a decided match first, GAME_OPTION uses the record as StartMatch leaves it.
    const char* state;
    scenario::MatchOptions options;
    bool standard, custom;
};

class ResumeNewMatchTest : public ::testing::TestWithParam<NewMatchCase> {};

// Both kinds of record lead to a fresh deal, not to the old table. What has to survive is the
// choice of players, mode, rules and the two mode flags; what must not survive is the score.
TEST_P(ResumeNewMatchTest, DealsANewMatchWithTheSameOptions) {
    const NewMatchCase& c = GetParam();
    auto g = std::make_unique<GameFixture>(23);
    g->Step();
    // Set before StartMatch, because the match takes isStandardMode over from the options and the
    // record is written from there on. Flags set later would be missing from the record tested
    // here.
    Option::single->isStandardMode = c.standard;
    Option::single->isCustomMode = c.custom;
    scenario::StartMatch(c.options);
    if (std::string(c.state) == "GAME_END") {
        ASSERT_TRUE(scenario::WaitForHumansTurn(*g));
        scenario::EndRoundWith(scenario::Sweep(c.options.players, 0, 10));  // 14 points or more
        ASSERT_TRUE(g->RunUntil([] { return EndPanel::single->node()->activeSelf(); }, 10));
        ASSERT_EQ(EndPanel::single->playerWin, 1);
    }
    const std::string record = Record();
    ASSERT_EQ(ordered_json::parse(record)["gamestate"], c.state);

    g = Restart(std::move(g), record);
    Dealer* d = Dealer::single;
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
    EXPECT_TRUE(Dealer::state_gaming);
    // Read without running a frame after the restart. The hands in the state already hold their
    // three cards while the deal is still being shown, so both hold at once.
    EXPECT_TRUE(d->sendingcard) << "a new deal";
    EXPECT_EQ(static_cast<int>(d->players.size()), c.options.players);
    EXPECT_EQ(d->match().Mode, c.options.mode);
    EXPECT_EQ(Option::Mode(), c.options.mode);
    EXPECT_EQ(Option::Asso_Pigliatutto(), c.options.asso);
    EXPECT_EQ(Option::Rebello(), c.options.rebello);
    EXPECT_EQ(Option::Napola(), c.options.napola);
    EXPECT_EQ(d->isStandardMode, c.standard);
    EXPECT_EQ(Option::single->isStandardMode, c.standard);
    EXPECT_EQ(Option::single->isCustomMode, c.custom);
    for (auto& s : d->players) {
        // After a GAME_END record this shows that the old points are gone: the winner had at least
        // 14 when the record was written.
        EXPECT_EQ(s->state().winPoint, 0);
        EXPECT_EQ(s->state().cardlist.size(), 3u);
    }
}

const NewMatchCase kNewMatchCases[] = {
    {"AfterAMatchEndedThreePlayers", "GAME_END", {3, "OneRound", true, false, true}, false, false},
    {"AfterAMatchEndedFourPlayersCustom", "GAME_END", {4, "Point21", false, true, true}, false, true},
    {"AfterAMatchEndedClassical", "GAME_END", {2, "Point11"}, true, false},
    {"StartedFromTheOptionsTwoPlayers", "GAME_OPTION", {2, "OneRound", true, true, false}, false, false},
    {"StartedFromTheOptionsFourPlayersCustom", "GAME_OPTION", {4, "Point11", false, false, true}, false, true},
};
INSTANTIATE_TEST_SUITE_P(States, ResumeNewMatchTest, ::testing::ValuesIn(kNewMatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ----------------------------------------------------------------------------- a quit just after a play

struct QuitCase {
    const char* name;
    int players;
    int mover;  // the seat whose capture is still flying when the app is closed
    uint64_t seed;
};

class QuitAfterPlayTest : public ::testing::TestWithParam<QuitCase> {};

// The app closed a tenth of a second after a capture, the cards still flying to the pile: the
// next start shows the play made (the card gone from the hand, the capture in the pile) and
// gives the turn to the seat after the mover — a computer seat plays its card after the pause
// of a laid card, once; the human waits for a tap.
TEST_P(QuitAfterPlayTest, TheRestartKeepsThePlayAndGivesTheTurnOn) {
    const QuitCase& c = GetParam();
    auto g = std::make_unique<GameFixture>(c.seed);
    g->Step();
    scenario::StartMatch({c.players, "Point11"});
    Dealer* d = Dealer::single;
    // The piles all together: with four players a capture goes to the side's pile.
    auto piled = [&] {
        size_t n = 0;
        for (auto& s : d->players) n += s->state().PointCard.size();
        return n;
    };
    // The sum of all piles after the last completed play. A capture is recognised by the sum
    // rising above it.
    size_t piles = 0;
    bool captured = false;
    // Called after a play. Returning early while a choice is open leaves piles at its old value,
    // so the capture still counts as growth when the chosen cards arrive. The hook is static and
    // refers to this test's locals, so it is cleared once the capture is found.
    Dealer::afterPlay = [&] {
        if (d->round.phase() != Round::Phase::Passing) return;  // a choice still open
        // A capture with cards left to play, so that the turn passes to a seat.
        if (d->match().turn == c.mover && piled() > piles && d->GetAllPlayerCount() > 0) captured = true;
        piles = piled();
    };
    EndPanel* panel = EndPanel::single;
    // Drives the match until the wanted seat captures: it taps through round results and plays the
    // human's cards, while the computer seats play by themselves. The flag is returned again at
    // the end because the card just played may have set it through the hook.
    ASSERT_TRUE(g->RunUntil([&] {
        if (captured) return true;
        if (panel->node()->activeSelf() && panel->nextRound->activeSelf()) g->Tap(panel->nextRound.get());
        else if (scenario::HumansTurn() && !d->player_main->HandCard.empty()) scenario::PlayHumanCard(*g);
        return captured;
    }, 600));
    Dealer::afterPlay = nullptr;
    // Six frames are a tenth of a second, short enough that the pending call for the next player
    // has not fired, as the next line makes sure.
    g->Step(6);
    ASSERT_TRUE(d->IsInvoking(Dealer::kNextPlayer)) << "quit before the next turn begins";
    // Wraps round the table: with four players mover 3 gives (3 + 1) % 4 = 0, the human; with
    // three, mover 1 gives 2, the left seat.
    const int next = (c.mover + 1) % c.players;
    // A copy, since the live match goes with the old world. Its turn is set by hand because the
    // next player's turn has not begun there, while the record must already name that seat.
    MatchState expected = d->match();
    expected.turn = next;
    const std::string record = Record();
    ordered_json j = ordered_json::parse(record);
    EXPECT_EQ(j["gamestate"], "PLAYER_TURN");
    // The turn is saved as an index into the seats that play, unlike lastPlayerToward, which is a
    // position. With three players the left seat is turn 2 but position 3.
    EXPECT_EQ(j["turn"], next);

    g = Restart(std::move(g), record);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
    d = Dealer::single;
    EXPECT_EQ(d->match().seats, expected.seats) << "hands, piles and scopas as after the play";
    EXPECT_EQ(scenario::LiveTable(d), [&] {
        Names t;
        for (CardId n : expected.tableCards)
            if (!n.none()) t.push_back(n);
        return t;
    }());
    EXPECT_EQ(d->match().baseCard, expected.baseCard);
    EXPECT_EQ(d->match().turn, next);
    EXPECT_EQ(d->match().lastPointPlayer, expected.lastPointPlayer) << "the capturer (its side, with four players)";
    g->RunFor(0.5);
    TableView::Take();  // the screen shows the restored match

    auto hands = [&] {
        std::vector<size_t> n;
        for (auto& s : d->players) n.push_back(s->state().cardlist.size());
        return n;
    };
    std::vector<size_t> before;
    for (auto& s : expected.seats) before.push_back(s.cardlist.size());
    PlayerInfo* seat = d->players[static_cast<size_t>(next)].get();
    if (next == 0) {
        EXPECT_TRUE(seat->myTurn);
        // Three seconds is longer than the two allowed to a computer seat below, so a restart that
        // wrongly played for the human would be caught here.
        g->RunFor(3);
        EXPECT_EQ(hands(), before) << "nobody plays for the human";
    } else {
        EXPECT_FALSE(d->player_main->myTurn);
        EXPECT_EQ(hands(), before) << "the computer waits the pause before its card";
        // Stops at the first change in any hand. The comparison after it then shows that the
        // change was one card from the right seat; a second card, or a card from another seat,
        // would not match.
        ASSERT_TRUE(g->RunUntil([&] { return hands() != before; }, 2));
        std::vector<size_t> after = before;
        --after[static_cast<size_t>(next)];
        EXPECT_EQ(hands(), after) << "one card, by the seat the record named";
    }
    EXPECT_TRUE(scenario::PlayUntil(*g, [] { return true; }, 60));
    std::string problem;
    EXPECT_TRUE(d->CheckCardAccounting(problem)) << problem;
}

const QuitCase kQuitCases[] = {
    {"TwoPlayersTheHumanCaptures", 2, 0, 12},
    {"TwoPlayersTheComputerCaptures", 2, 1, 12},
    {"ThreePlayersTheHumanCaptures", 3, 0, 5},
    {"ThreePlayersTheRightSeatCapturesBeforeTheLeft", 3, 1, 5},
    {"FourPlayersTheLeftSeatCapturesBeforeTheHuman", 4, 3, 3},
};
INSTANTIATE_TEST_SUITE_P(Movers, QuitAfterPlayTest, ::testing::ValuesIn(kQuitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// While the human chooses between captures nothing is played yet: a save then keeps the record
// of the human's turn, and a restart offers the same hand on the same table. The choice made
// is saved at once, with the turn passed on.
TEST(QuitDuringTheChoice, TheRecordOfTheTurnStandsUntilTheCaptureIsChosen) {
    auto g = std::make_unique<GameFixture>(7);
    Dealer* d = scenario::DealWithoutPlay(*g, 2, "Point11");
    // Table [1, 4, 2, 3], a 5 in the human's hand: {1, 4} or {2, 3}. A stock of five deals.
    scenario::SetPosition(d, {{"c-1", "h-4", "s-2", "c-3"}, {{"d-5", "s-9"}, {"c-8", "h-10"}}, 30});
    // An index into the seats in play. With two players index 1 is the top seat, whose position is
    // 2, so the record says 2 and the restart has to turn it back into 1.
    d->round.Edit().lastPointPlayer = 1;
    scenario::GiveTurn(d, 0);
    GameControl::SaveData(GameState::PLAYER_TURN);  // as the turn given by the dealer saves it
    const std::string atTurn = Record();
    g->RunFor(0.3);
    scenario::TapHandCard(*g, "player_main", "d-5");
    ASSERT_TRUE(d->choseBanner->isOpen());
    // Asks for a save with the card already tapped but no capture chosen. The stored text must
    // stay exactly the same, down to the clock value in it, although frames have passed since it
    // was written.
    GameControl::SaveData(GameState::PLAYER_TURN);
    EXPECT_EQ(Record(), atTurn) << "no half play is written";

    const ordered_json held = ordered_json::parse(atTurn);
    // Which of the two captures is taken does not matter to the checks: either one removes the 5
    // from the hand, passes the turn and makes the human the last capturer.
    g->Tap(g->Find("Canvas/choseBanner/layout/group_1"));
    ordered_json chosen = ordered_json::parse(Record());
    EXPECT_EQ(chosen["turn"], 1);
    EXPECT_EQ(chosen["lastPlayerToward"], 0);
    EXPECT_EQ(chosen["playersData"][0]["handCards"], ordered_json::array({"s-9"}));
    EXPECT_EQ(held["playersData"][0]["handCards"], ordered_json::array({"d-5", "s-9"}));
    EXPECT_EQ(held["lastPlayerToward"], 2) << "the chooser is not yet the last capturer (the top seat is)";

    // Quit with the choice open: the card is back in the hand at the human's turn, the table whole.
    g = Restart(std::move(g), atTurn);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
    d = Dealer::single;
    EXPECT_TRUE(d->player_main->myTurn);
    EXPECT_FALSE(d->choseBanner->isOpen());
    EXPECT_EQ(d->player_main->state().cardlist, (Names{"d-5", "s-9"}));
    EXPECT_EQ(scenario::LiveTable(d), (Names{"c-1", "h-4", "s-2", "c-3"}));
    EXPECT_EQ(d->match().lastPointPlayer, 1);
}

// ----------------------------------------------------------------------------- the last capturer

// A four-player record names every seat position; -1 (nobody has captured) means the human.
TEST(ResumeLastCapturer, EachSavedPositionResumesItsSeat) {
    auto g = std::make_unique<GameFixture>(31);
    g->Step();
    scenario::StartMatch({4, "Point11"});
    ASSERT_TRUE(scenario::WaitForHumansTurn(*g));
    // One real record serves all the rows, with a single field changed each time. It is held as
    // JSON outside the worlds, so each restart in the loop can replace the one before.
    ordered_json saved = ordered_json::parse(Record());
    struct Row {
        int toward;
        int expected;
    };
    // With four players position and index agree, so the expected value equals the saved one
    // except for -1, which falls to seat 0.
    const Row rows[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 3}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.toward);
        saved["lastPlayerToward"] = r.toward;
        g = Restart(std::move(g), saved.dump(4));
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
        ASSERT_NE(Dealer::single->lastPointPlayer(), nullptr);
        EXPECT_EQ(Dealer::single->lastPointPlayer()->toward, r.expected);
    }
}

// A record at the human's turn with the human's hand already empty: the play passes on, and
// the other seats play in turn, each once, until the hands are empty.
TEST(ResumeEmptyHand, ThePlayMovesOnOneSeatAtATime) {
    auto g = std::make_unique<GameFixture>(19);
    g->Step();
    scenario::StartMatch({3, "Point11"});
    ASSERT_TRUE(scenario::WaitForHumansTurn(*g));
    ordered_json j = ordered_json::parse(Record());
    auto& human = j["playersData"][0];
    // The cards move to the human's pile instead of being dropped, so the record still accounts
    // for every card. The hand is emptied only after this loop has copied it.
    for (auto& card : human["handCards"]) human["PointCards"].push_back(card);
    human["handCards"] = ordered_json::array();

    // Destroys the old world before the next one is built. Assigning the new fixture directly
    // would construct it while the old one still existed, and the two would share statics such as
    // Dealer::single.
    g.reset();
    // The record is stored and the scene loaded by hand below, so that the hook is in place before
    // the match resumes.
    g = std::make_unique<GameFixture>(99, false);
    MPlayerPrefs::SetString(DataSaver::kKey, j.dump(4));
    // Which seat played, told by the hand that shrank.
    std::vector<size_t> hands;
    std::vector<int> played;
    Dealer::afterPlay = [&] {
        Dealer* d = Dealer::single;
        // Seat 0 is skipped because the human has no card to play, so seat i keeps its last hand
        // size in hands[i - 1]. The sizes are refreshed after each call, which makes one card
        // count as one play.
        for (size_t i = 1; i < d->players.size(); ++i)
            if (d->players[i]->state().cardlist.size() < hands[i - 1]) played.push_back(static_cast<int>(i));
        for (size_t i = 1; i < d->players.size(); ++i) hands[i - 1] = d->players[i]->state().cardlist.size();
    };
    engine::SceneManager::LoadScene("Main");
    // The record has a slot for each of the four positions, so the left seat is slot 3 although it
    // is index 2 among the three players. Slot 2, the top seat, is not in play.
    const size_t right = j["playersData"][1]["handCards"].size(), left = j["playersData"][3]["handCards"].size();
    // Must be filled before the first frame runs: the hook indexes this list as soon as a seat
    // plays.
    hands = {right, left};
    Dealer* d = Dealer::single;
    g->Step();
    // Emptying the hands can start the next deal at once, which fills them again, so the start of
    // a deal ends the wait as well.
    ASSERT_TRUE(g->RunUntil([&] { return d->GetAllPlayerCount() == 0 || d->sendingcard; }, 60));
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
    ASSERT_EQ(played.size(), right + left);
    // Strict alternation that starts with the right seat: plays 0, 2, 4 belong to seat 1 and plays
    // 1, 3, 5 to seat 2. Two seats started together, or one playing twice, would break the
    // pattern.
    for (size_t k = 0; k < played.size(); ++k) EXPECT_EQ(played[k], k % 2 == 0 ? 1 : 2) << "play " << k;
    std::string problem;
    EXPECT_TRUE(d->CheckCardAccounting(problem)) << problem;
}

// ----------------------------------------------------------------------------- the round timer

TEST(RoundTimer, RunsEveryFramePausedOrNotAndRestartsWithTheRound) {
    GameFixture g(2);
    g.Step();  // the start-up's match sets it to 0
    g.RunFor(2);
    const double frameAndRounding = kFrame + 1e-3;  // a float summed frame by frame
    EXPECT_NEAR(TimeScript::GetRoundTime(), 2, frameAndRounding);
    // The clock does not stop for a pause: two seconds before it and three during it must read as
    // 5.
    GameControl::SetPause(true);
    g.RunFor(3);
    EXPECT_NEAR(TimeScript::GetRoundTime(), 5, frameAndRounding);
    GameControl::SetPause(false);
    scenario::StartMatch({2, "Point11"});
    // Checked with no frame in between, so starting the match must itself reset the clock.
    EXPECT_FLOAT_EQ(TimeScript::GetRoundTime(), 0);
    ASSERT_TRUE(scenario::WaitForHumansTurn(g));
    float t = TimeScript::GetRoundTime();
    // The record holds the clock as it was when the turn was saved, which may lie a little before
    // the reading, hence the half second.
    EXPECT_NEAR(ordered_json::parse(Record())["roundTime"].get<float>(), t, 0.5);
    scenario::EndRoundWith(scenario::TwoSeatsEven());
    ASSERT_TRUE(g.RunUntil([] { return EndPanel::single->node()->activeSelf(); }, 10));
    EXPECT_GT(TimeScript::GetRoundTime(), t + 2);  // the end of the round and its banner
    g.Tap(EndPanel::single->nextRound.get());
    EXPECT_NEAR(TimeScript::GetRoundTime(), 0, 2 * kFrame);
}

// ----------------------------------------------------------------------------- what a save writes

TEST(SaveData, TheTutorialSavesAMatchEndAndAnEmptyTableSizeIsCounted) {
    GameFixture g(2);
    g.Step();
    scenario::StartMatch({3, "OneRound"});
    Dealer* d = Dealer::single;
    struct Row {
        bool guide;
        std::string state, playerMode;
        const char* writtenState;
        const char* writtenMode;
    };
    // In the tutorial both PLAYER_TURN and ROUND_END are written as GAME_END, so a restart begins
    // a new match. The last row has no table size set, and the save fills it in from the seats:
    // three give "3Player".
    const Row rows[] = {{false, "PLAYER_TURN", "3Player", "PLAYER_TURN", "3Player"},
                        {true, "PLAYER_TURN", "3Player", "GAME_END", "3Player"},
                        {true, "ROUND_END", "3Player", "GAME_END", "3Player"},
                        {false, "ROUND_END", "", "ROUND_END", "3Player"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.state + (r.guide ? " in the tutorial" : ""));
        Dealer::state_guide = r.guide;
        d->round.Edit().playerMode = r.playerMode;
        GameControl::SaveData(r.state);
        ordered_json j = ordered_json::parse(Record());
        EXPECT_EQ(j["gamestate"], r.writtenState);
        EXPECT_EQ(j["playermode"], r.writtenMode);
    }
    // The flag is static and would otherwise carry the tutorial over into the tests that run after
    // this one.
    Dealer::state_guide = false;
}

// ----------------------------------------------------------------------------- the record's text

const char* const kRecordKeys[] = {"gamestate", "Mode", "turn", "lastPlayerToward", "roundTime", "playermode",
                                   "isStandardMode", "isCustomMode", "option_Asso", "option_Rebello",
                                   "option_Napola", "Cardbase", "tableCards", "usedCards", "baseCard", "playersData"};
// Compared as a list, so a key that is added, renamed or moved in the writer has to change here at
// the same place.
const char* const kSeatKeys[] = {"headID", "handCards", "PointCards", "scopaCards", "scopa", "stebello", "rebello",
                                 "winPoint"};

TEST(RecordText, KeysInOrderWithFourSpaceIndentAndReadBack) {
    GameFixture g(41);
    g.Step();
    scenario::StartMatch({3, "Point21", true, false, true});
    // Waits for a first capture so that the record holds a filled pile and a real last capturer,
    // not only starting values.
    ASSERT_TRUE(scenario::PlayUntil(g, [] { return Dealer::single->lastPointPlayer() != nullptr; }));
    const std::string text = Record();
    ordered_json j = ordered_json::parse(text);

    std::vector<std::string> keys, expected(std::begin(kRecordKeys), std::end(kRecordKeys));
    // ordered_json keeps the members in the order of the text. The library's default json type
    // sorts its keys and would hide a change of order.
    for (auto& [k, v] : j.items()) keys.push_back(k);
    EXPECT_EQ(keys, expected);
    // Four slots even though three play: the seats are saved by position, and the unused one still
    // has all its keys.
    ASSERT_EQ(j["playersData"].size(), 4u);
    std::vector<std::string> seatExpected(std::begin(kSeatKeys), std::end(kSeatKeys));
    for (auto& seat : j["playersData"]) {
        std::vector<std::string> seatKeys;
        for (auto& [k, v] : seat.items()) seatKeys.push_back(k);
        EXPECT_EQ(seatKeys, seatExpected);
    }
    // The layout of the usual pretty printer: four spaces, one member a line, [] when empty.
    EXPECT_EQ(text, j.dump(4));
    // The parser takes a number without a decimal point or exponent for an integer, so this holds
    // only if the writer marks the time as a float even when it is a whole number of seconds.
    EXPECT_TRUE(j["roundTime"].is_number_float());
    EXPECT_TRUE(j["turn"].is_number_integer());
    EXPECT_TRUE(j["isStandardMode"].is_boolean());
    EXPECT_EQ(j["playermode"], "3Player");
    EXPECT_EQ(j["Mode"], "Point21");
    EXPECT_EQ(j["option_Asso"], true);
    EXPECT_EQ(j["option_Napola"], true);
    EXPECT_EQ(j["option_Rebello"], false);

    std::string error;
    // An unreadable text gives an empty result, with the reason in error. Writing the result again
    // must give the same text, so no field is lost or rounded on the way through.
    auto back = DataSaver::FromJson(text, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->ToJson(), text);
    std::string problem;
    EXPECT_TRUE(back->Consistent(problem)) << problem;
}

TEST(RecordText, TextThatNeedsEscapingReadsBack) {
    DataSaver d;
    // A quote, a backslash, a newline, a tab and a bare control character: each must be escaped in
    // a JSON string, and the escapes must match those the library writes.
    d.gamestate = "a \"quoted\"\\ line\nwith a tab\t and \x01";
    // Small enough to be written with an exponent. It is compared exactly below, so the digits
    // written must lead back to the same float.
    d.roundTime = 1e-7f;
    d.playersData.resize(1);
    // The empty name must come back as an element of its own; a reader that skipped it would
    // return a list of one.
    d.playersData[0].PointCards = {"d-7", ""};
    const std::string text = d.ToJson();
    EXPECT_EQ(text, ordered_json::parse(text).dump(4));
    std::string error;
    auto back = DataSaver::FromJson(text, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->gamestate, d.gamestate);
    EXPECT_EQ(back->roundTime, d.roundTime);
    EXPECT_EQ(back->playersData[0].PointCards, d.playersData[0].PointCards);
}

TEST(RoundTime, Buckets) {
    struct Row {
        float seconds;
        const char* bucket;
    };
    // Each limit belongs to the bucket above it: 59.9 is "<1min" and 60 is already "<2min". The
    // steps are uneven, from 3 to 5 and then to 10 minutes, and exactly 600 seconds counts as
    // ">10min".
    const Row rows[] = {{0, "<1min"},      {59.9f, "<1min"},    {60, "<2min"},   {119.9f, "<2min"},
                        {120, "<3min"},    {179.9f, "<3min"},   {180, "<5min"},  {299.9f, "<5min"},
                        {300, "<10min"},   {599.9f, "<10min"},  {600, ">10min"}, {5000, ">10min"}};
    for (const Row& r : rows) EXPECT_EQ(TimeScript::RoundTimeBucket(r.seconds), r.bucket) << r.seconds;
}

}  // namespace
}  // namespace scopa
