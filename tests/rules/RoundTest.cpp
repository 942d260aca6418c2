// The round as a state machine, without a scene: each card of the capture cases played
// through the round; the phases a round goes through, step by step; seeded matches of random
// legal plays at every table size with the deck checked after every step; and the saved
// record of a human turn, which resumes the very same round.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cases/CaptureCases.h"
#include "engine/Random.h"
#include "rules/DataSaver.h"
#include "rules/GameConstants.h"
#include "rules/MatchFixtures.h"
#include "rules/Round.h"

using namespace scopa;
using capturecases::CaptureCase;
using matchfixtures::Live;
using matchfixtures::Names;
using matchfixtures::Position;
using Phase = Round::Phase;
using Kind = RoundEvent::Kind;

namespace {

std::vector<Names> Offered(const Round& r) {
    std::vector<Names> out;
    for (auto& set : r.choices()) {
        Names names;
        for (int i : set) names.push_back(r.state().tableCards[static_cast<size_t>(i)]);
        out.push_back(names);
    }
    return out;
}

// ----------------------------------------------------------------------------- the capture cases

class CaptureOnTheRound : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(CaptureOnTheRound, OfThePlayedCard) {
    const CaptureCase& c = GetParam();
    std::vector<Names> hands(static_cast<size_t>(c.players));
    hands[static_cast<size_t>(c.mover)] = {c.card};
    hands[static_cast<size_t>((c.mover + 1) % c.players)] = c.nextHand;
    // What is neither dealt nor in the stock lies in a pile the capture does not go to.
    MatchState m = Position(c.players, c.table, hands, c.deck, (c.credited + 1) % c.players);
    m.variants.Asso_Pigliatutto = c.asso;
    m.turn = c.mover;
    Round r = Round::Resume(m, Phase::Turn);
    const std::vector<SeatState> before = r.state().seats;

    RoundEvent e = r.Apply({c.card, {}});
    if (e.kind == Kind::ChoiceOffered) {
        EXPECT_EQ(r.phase(), Phase::Choosing);
        EXPECT_EQ(r.state().lastPointPlayer, c.mover) << "the chooser is the last capturer while it chooses";
        EXPECT_EQ(r.state().seats[static_cast<size_t>(c.mover)].cardlist, Names{c.card}) << "nothing moves yet";
        if (c.mover == 0) {
            EXPECT_EQ(Offered(r), c.offered);
            e = r.Choose(r.choices().at(static_cast<size_t>(c.choose)));
        } else {
            e = r.Choose(MatchRules::BestCapture(r.state(), r.choices()));
        }
    } else {
        EXPECT_TRUE(c.mover != 0 || c.offered.empty()) << "a choice was expected";
    }
    EXPECT_EQ(r.phase(), Phase::Passing);
    EXPECT_EQ(e.seat, c.mover);
    EXPECT_EQ(e.card, c.card);

    if (c.taken.empty()) {
        EXPECT_EQ(e.kind, Kind::Laid);
        Names table = c.table;
        table.push_back(c.card);
        EXPECT_EQ(Live(r.state()), table);
    } else {
        ASSERT_EQ(e.kind, Kind::Captured);
        EXPECT_EQ(e.capture.taken, c.taken);
        EXPECT_EQ(e.capture.credited, c.credited);
        EXPECT_EQ(e.capture.scopa, c.scopas > 0);
        EXPECT_EQ(e.aceTakesAll, c.asso && c.card.value() == 1 && c.taken.size() == c.table.size());
        if (c.settebelloBanners > 0) EXPECT_TRUE(e.capture.settebello);
        EXPECT_EQ(r.state().lastPointPlayer, c.credited);
        const SeatState& pile = r.state().seats[static_cast<size_t>(c.credited)];
        Names expected = before[static_cast<size_t>(c.credited)].PointCard;
        expected.push_back(c.card);
        expected.insert(expected.end(), c.taken.begin(), c.taken.end());
        EXPECT_EQ(pile.PointCard, expected);
        EXPECT_EQ(pile.scopa, c.scopas);
        if (c.scopas > 0) EXPECT_EQ(pile.scopaCards, Names{c.card});
        // The holes stay behind the cards left.
        const auto& t = r.state().tableCards;
        size_t live = Live(r.state()).size();
        EXPECT_EQ(Names(t.begin(), t.begin() + static_cast<long>(live)), Live(r.state()));
    }
    EXPECT_TRUE(r.state().seats[static_cast<size_t>(c.mover)].cardlist.empty());
    std::string problem;
    EXPECT_TRUE(MatchRules::CardsAccountedFor(r.state(), problem)) << problem;
}

INSTANTIATE_TEST_SUITE_P(Cases, CaptureOnTheRound, ::testing::ValuesIn(capturecases::kCaptures),
                         [](const auto& info) { return std::string(info.param.name); });

// ----------------------------------------------------------------------------- the phases

struct Step {
    enum Do { Open, Apply, Choose, Pass, Deal, Sweep, Score } what;
    CardId card = {};
    CaptureSet set = {};  // Apply: the set given; Choose: the set chosen
    int seat = 0;         // Open
    // expected
    Kind event = Kind::Refused;
    Phase phase = Phase::Over;
    int eventSeat = -2;  // -2: not looked at
    Names taken = {};    // Captured, Swept
};

struct PhaseCase {
    const char* name;
    int players = 2;
    std::string mode = GameMode::OneRound;
    // The position, as a saved match would hold it: the table, the hands, the cards left in
    // the stock (the rest lie in the pile of seat `restTo`), whose turn, who captured last.
    Names table;
    std::vector<Names> hands;
    int stock = 0;
    int restTo = 1;
    int turn = 0;
    int last = -1;
    std::vector<int> scores = {};
    Phase start = Phase::Turn;
    std::vector<Step> steps;
};

void PrintTo(const PhaseCase& c, std::ostream* os) { *os << c.name; }

const PhaseCase kPhases[] = {
    // Table [1], the human lays a 5: nothing is taken, the turn goes to the top seat.
    {.name = "ALaidCardPassesTheTurnOn",
     .table = {"c-1"},
     .hands = {{"d-5", "h-9"}, {"s-2", "s-4"}},
     .stock = 6,
     .steps = {{.what = Step::Apply, .card = "d-5", .event = Kind::Laid, .phase = Phase::Passing, .eventSeat = 0},
               {.what = Step::Pass, .event = Kind::Passed, .phase = Phase::Turn, .eventSeat = 1}}},
    // Table [2, 3, 1, 4], a 5: 2 + 3 or 1 + 4. The round waits for the set, refusing any other
    // step, and takes only one that was offered.
    {.name = "AChoiceWaitsForAnOfferedSet",
     .table = {"c-2", "s-3", "h-1", "d-4"},
     .hands = {{"d-5", "h-9"}, {"s-6", "s-7"}},
     .stock = 6,
     .steps = {{.what = Step::Apply, .card = "d-5", .event = Kind::ChoiceOffered, .phase = Phase::Choosing, .eventSeat = 0},
               {.what = Step::Apply, .card = "h-9", .event = Kind::Refused, .phase = Phase::Choosing},
               {.what = Step::Pass, .event = Kind::Refused, .phase = Phase::Choosing},
               {.what = Step::Choose, .set = {0, 3}, .event = Kind::Refused, .phase = Phase::Choosing},
               {.what = Step::Choose, .set = {2, 3}, .event = Kind::Captured, .phase = Phase::Passing, .eventSeat = 0,
                .taken = {"h-1", "d-4"}}}},
    // The same card given its set takes it at once.
    {.name = "AChoiceGivenWithTheCardIsMadeAtOnce",
     .table = {"c-2", "s-3", "h-1", "d-4"},
     .hands = {{"d-5"}, {"s-6"}},
     .stock = 6,
     .steps = {{.what = Step::Apply, .card = "d-5", .set = {0, 1}, .event = Kind::Captured, .phase = Phase::Passing,
                .taken = {"c-2", "s-3"}}}},
    // A card the seat does not hold, or a step of another phase, changes nothing.
    {.name = "WhatIsNotThisPhasesStepIsRefused",
     .table = {"c-1"},
     .hands = {{"d-5"}, {"s-2"}},
     .stock = 6,
     .steps = {{.what = Step::Apply, .card = "s-2", .event = Kind::Refused, .phase = Phase::Turn},
               {.what = Step::Deal, .event = Kind::Refused, .phase = Phase::Turn},
               {.what = Step::Sweep, .event = Kind::Refused, .phase = Phase::Turn},
               {.what = Step::Score, .event = Kind::Refused, .phase = Phase::Turn},
               {.what = Step::Open, .seat = 1, .event = Kind::Refused, .phase = Phase::Turn}}},
    // The last card of a deal: every hand is empty and the stock holds six, so three more
    // each, and the turn passes on from the seat that played last.
    {.name = "TheLastPlayOfADealDealsAgain",
     .table = {"c-1"},
     .hands = {{}, {"d-5"}},
     .stock = 6,
     .turn = 1,
     .steps = {{.what = Step::Apply, .card = "d-5", .event = Kind::Laid, .phase = Phase::Passing},
               {.what = Step::Pass, .event = Kind::Passed, .phase = Phase::Dealing, .eventSeat = -1},
               {.what = Step::Apply, .card = "d-5", .event = Kind::Refused, .phase = Phase::Dealing},
               {.what = Step::Deal, .event = Kind::Dealt, .phase = Phase::Passing},
               {.what = Step::Pass, .event = Kind::Passed, .phase = Phase::Turn, .eventSeat = 0}}},
    // The round's last card takes a 5; the 2 left goes to it in the sweep, and the round is scored.
    {.name = "TheLastPlayOfTheRoundCaptures",
     .table = {"c-5", "h-2"},
     .hands = {{"d-5"}, {}},
     .last = 1,
     .steps = {{.what = Step::Apply, .card = "d-5", .event = Kind::Captured, .phase = Phase::Passing, .taken = {"c-5"}},
               {.what = Step::Pass, .event = Kind::Passed, .phase = Phase::Sweeping, .eventSeat = -1},
               {.what = Step::Sweep, .event = Kind::Swept, .phase = Phase::Scoring, .eventSeat = 0, .taken = {"h-2"}},
               {.what = Step::Score, .event = Kind::Scored, .phase = Phase::Over}}},
    // The round's last card is laid: the table goes to the top seat, which captured last.
    {.name = "TheLastPlayOfTheRoundIsLaid",
     .table = {"c-1"},
     .hands = {{"d-5"}, {}},
     .last = 1,
     .steps = {{.what = Step::Apply, .card = "d-5", .event = Kind::Laid, .phase = Phase::Passing},
               {.what = Step::Pass, .event = Kind::Passed, .phase = Phase::Sweeping},
               {.what = Step::Sweep, .event = Kind::Swept, .phase = Phase::Scoring, .eventSeat = 1, .taken = {"c-1", "d-5"}}}},
    // A stock of two cannot give every seat a hand: the round ends.
    {.name = "AStockTooSmallForADealEndsTheRound",
     .table = {"c-1"},
     .hands = {{"d-5"}, {}},
     .stock = 2,
     .last = 0,
     .steps = {{.what = Step::Apply, .card = "d-5", .event = Kind::Laid, .phase = Phase::Passing},
               {.what = Step::Pass, .event = Kind::Passed, .phase = Phase::Sweeping}}},
    // Of three seats the right one has nothing left: the turn goes from the human to the left.
    {.name = "ASeatWithNoCardsIsPassedOver",
     .players = 3,
     .table = {"c-1"},
     .hands = {{"d-5"}, {}, {"h-7"}},
     .stock = 3,
     .steps = {{.what = Step::Apply, .card = "d-5", .event = Kind::Laid, .phase = Phase::Passing},
               {.what = Step::Pass, .event = Kind::Passed, .phase = Phase::Turn, .eventSeat = 2}}},
    // At 10 to 0 in a match to 11, a round that brings the human every category decides it.
    {.name = "AScoreThatDecidesTheMatchEndsIt",
     .mode = GameMode::Point11,
     .hands = {{}, {}},
     .restTo = 0,
     .last = 0,
     .scores = {10, 0},
     .start = Phase::Scoring,
     .steps = {{.what = Step::Score, .event = Kind::Scored, .phase = Phase::Over}}},
};

class RoundPhases : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(RoundPhases, StepByStep) {
    const PhaseCase& c = GetParam();
    MatchState m = Position(c.players, c.table, c.hands, c.stock, c.restTo);
    m.Mode = c.mode;
    m.turn = c.turn;
    m.lastPointPlayer = c.last;
    for (size_t i = 0; i < c.scores.size(); ++i) m.seats[i].winPoint = c.scores[i];
    Round r = Round::Resume(m, c.start);
    for (size_t k = 0; k < c.steps.size(); ++k) {
        const Step& s = c.steps[k];
        SCOPED_TRACE("step " + std::to_string(k + 1));
        MatchState was = r.state();
        RoundEvent e;
        switch (s.what) {
            case Step::Open: e = r.Open(s.seat); break;
            case Step::Apply: e = r.Apply({s.card, s.set}); break;
            case Step::Choose: e = r.Choose(s.set); break;
            case Step::Pass: e = r.Pass(); break;
            case Step::Deal: e = r.Deal(); break;
            case Step::Sweep: e = r.Sweep(); break;
            case Step::Score: e = r.Score(); break;
        }
        EXPECT_EQ(e.kind, s.event);
        EXPECT_EQ(r.phase(), s.phase);
        if (s.eventSeat != -2) EXPECT_EQ(e.seat, s.eventSeat);
        if (!s.taken.empty()) EXPECT_EQ(e.capture.taken, s.taken);
        if (e.kind == Kind::Refused) EXPECT_EQ(r.state(), was) << "a refused step changes nothing";
        std::string problem;
        EXPECT_TRUE(MatchRules::CardsAccountedFor(r.state(), problem)) << problem;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RoundPhases, ::testing::ValuesIn(kPhases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RoundPhases, ADealtRoundOpensAtTheDrawnSeatAndEachDealFillsTheHands) {
    for (int players : {2, 3, 4}) {
        SCOPED_TRACE(players);
        Round r;
        r.StartMatch(players, GameMode::OneRound, {});
        EXPECT_TRUE(r.IsOver()) << "no round before the first deal";
        r.StartRound(0x1234);
        EXPECT_EQ(r.phase(), Phase::Opening);
        EXPECT_EQ(r.state().TableCount(), kTableCardsAtDeal);
        for (auto& s : r.state().seats) EXPECT_EQ(s.cardlist.size(), static_cast<size_t>(kCardsPerDeal));
        EXPECT_EQ(r.Open(players - 1).kind, Kind::Opened);
        EXPECT_EQ(r.seat(), players - 1);
        EXPECT_EQ(r.phase(), Phase::Turn);
    }
}

TEST(RoundPhases, TheScriptedDeckDealsOneCardAtATime) {
    Names order;
    for (int i = 0; i < kDeckSize; ++i) order.push_back(CardId::FromIndex(i));
    Round r;
    r.StartMatch(2, GameMode::OneRound, {});
    r.StartScripted(order);
    // c-1 to the human, c-2 to the computer, ..., then c-7 to c-10 on the table.
    EXPECT_EQ(r.state().seats[0].cardlist, (Names{"c-1", "c-3", "c-5"}));
    EXPECT_EQ(r.state().seats[1].cardlist, (Names{"c-2", "c-4", "c-6"}));
    EXPECT_EQ(Live(r.state()), (Names{"c-7", "c-8", "c-9", "c-10"}));
    r.Open(0);
    // Both hands played out: the next deal goes one at a time too.
    for (int k = 0; k < 2 * kCardsPerDeal; ++k) {
        r.Apply(r.RulesPlay());
        if (r.phase() == Phase::Choosing) r.Choose(r.choices().front());
        r.Pass();
    }
    ASSERT_EQ(r.phase(), Phase::Dealing);
    r.Deal();
    EXPECT_EQ(r.state().seats[0].cardlist, (Names{"d-1", "d-3", "d-5"}));
    EXPECT_EQ(r.state().seats[1].cardlist, (Names{"d-2", "d-4", "d-6"}));
}

// ----------------------------------------------------------------------------- random matches

// The phases each phase's step may lead to.
const std::map<Phase, std::set<Phase>> kNext = {
    {Phase::Opening, {Phase::Turn}},
    {Phase::Turn, {Phase::Passing}},  // a legal play is made at once
    {Phase::Passing, {Phase::Turn, Phase::Dealing, Phase::Sweeping}},
    {Phase::Dealing, {Phase::Passing}},
    {Phase::Sweeping, {Phase::Scoring}},
    {Phase::Scoring, {Phase::Over}},
};

RandomRange RangeOf(engine::Pcg32& gen) {
    return [&gen](int a, int b) { return b <= a ? a : a + static_cast<int>(gen.Bounded(static_cast<uint32_t>(b - a))); };
}

// The round's next step: a random legal play in a turn, else the phase's own step. The phase
// must follow the graph and every card stay accounted for.
void RandomStep(Round& r, const RandomRange& range) {
    Phase before = r.phase();
    RoundEvent e;
    switch (before) {
        case Phase::Opening: e = r.Open(range(0, r.seatCount())); break;
        case Phase::Turn: {
            auto plays = r.LegalPlays();
            ASSERT_FALSE(plays.empty()) << "the seat to play holds no card";
            e = r.Apply(plays[static_cast<size_t>(range(0, static_cast<int>(plays.size())))]);
            break;
        }
        case Phase::Passing: e = r.Pass(); break;
        case Phase::Dealing: e = r.Deal(); break;
        case Phase::Sweeping: e = r.Sweep(); break;
        case Phase::Scoring: e = r.Score(); break;
        default: FAIL() << "a round in play in phase " << static_cast<int>(before);
    }
    ASSERT_NE(e.kind, Kind::Refused) << "phase " << static_cast<int>(before);
    ASSERT_TRUE(kNext.at(before).count(r.phase())) << static_cast<int>(before) << " -> " << static_cast<int>(r.phase());
    std::string problem;
    ASSERT_TRUE(MatchRules::CardsAccountedFor(r.state(), problem)) << problem;
}

// The record of this moment, read back from its text and resumed.
Round Resumed(const Round& r) {
    std::string error;
    auto record = DataSaver::FromJson(DataSaver::Of(r.state(), GameState::PLAYER_TURN).ToJson(), error);
    EXPECT_TRUE(record) << error;
    return record ? Round::Resume(record->ToMatch(), Phase::Turn) : Round();
}

TEST(RoundSweep, RandomMatchesKeepEveryCardAndAResumedTurnPlaysOnTheSame) {
    int rounds = 0, compared = 0;
    for (int players : {2, 3, 4})
        for (bool asso : {false, true})
            for (uint64_t seed = 1; seed <= 25; ++seed) {
                SCOPED_TRACE(std::to_string(players) + " players, ace takes all " + std::to_string(asso) + ", seed " +
                             std::to_string(seed));
                engine::Pcg32 gen(seed, 11);
                RandomRange range = RangeOf(gen);
                Round r;
                r.StartMatch(players, GameMode::Point11, {asso, true, true});
                do {
                    std::vector<int> before = MatchRules::SeatScores(r.state());
                    r.StartRound(MatchRules::DrawRoundSeed(range));
                    std::optional<MatchState> resumedEnd;
                    while (!r.IsOver()) {
                        if (!resumedEnd && r.phase() == Phase::Turn && r.seat() == 0 && r.state().lastPointPlayer >= 0) {
                            // The saved turn, resumed, goes on as the round itself does with the same draws.
                            std::string problem;
                            ASSERT_TRUE(DataSaver::RoundTrips(r.state(), GameState::PLAYER_TURN, problem)) << problem;
                            Round resumed = Resumed(r);
                            engine::Pcg32 same = gen;
                            RandomRange sameRange = RangeOf(same);
                            while (!resumed.IsOver()) ASSERT_NO_FATAL_FAILURE(RandomStep(resumed, sameRange));
                            resumedEnd = resumed.state();
                        }
                        ASSERT_NO_FATAL_FAILURE(RandomStep(r, range));
                    }
                    ++rounds;
                    if (resumedEnd) {
                        EXPECT_EQ(resumedEnd->seats, r.state().seats);
                        ++compared;
                    }
                    // Every card in a pile; the match scores grew by the round's awards.
                    EXPECT_EQ(r.state().HandCount(), 0);
                    EXPECT_TRUE(r.state().baseCard.empty());
                    size_t piled = 0;
                    for (auto& s : r.state().seats) piled += s.PointCard.size();
                    EXPECT_EQ(piled, static_cast<size_t>(kDeckSize));
                    std::vector<int> after = MatchRules::SeatScores(r.state());
                    for (size_t i = 0; i < r.score().awards.size(); ++i)
                        EXPECT_EQ(after[i], before[i] + r.score().awards[i].points);
                    EXPECT_EQ(r.decision().playerWin, MatchRules::Judge(r.state()).playerWin);
                } while (r.decision().playerWin == ScoreRules::kAnotherRound);
            }
    EXPECT_GT(rounds, 150);
    EXPECT_GT(compared, rounds / 2) << "most rounds compare a resumed turn";
}

}  // namespace
