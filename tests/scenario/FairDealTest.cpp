// The verifiable deal on the table: each round is dealt from a new seed, shows its deal code
// from its first card to its end, plays out exactly the seed's deck order, and reveals the
// seed on the results panel; the explanation opens from either and pauses the game. The
// guide's scripted deal has no seed, and a resumed round keeps its seed only if it is the one
// its cards were dealt from.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "match/Dealer.h"
#include "match/FairDealPanel.h"
#include "match/PlayerInfo.h"
#include "match/RoundSeed.h"
#include "rules/DataSaver.h"
#include "rules/GameConstants.h"
#include "rules/MatchRules.h"
#include "scenario/GameFixture.h"
#include "scoring/EndPanel.h"
#include "scoring/RoundRig.h"
#include "session/GameControl.h"
#include "session/Restart.h"
#include "settings/MPlayerPrefs.h"

namespace scopa {
namespace {

using scenario::GameFixture;
using Names = std::vector<CardId>;

engine::Node* Chip(GameFixture& g, const std::string& holder) { return g.Find(holder + "/chip"); }
std::string ChipText(GameFixture& g, const std::string& holder) { return g.Find(holder + "/chip/label")->text->text; }
const char* const kCode = "Canvas/dealCode";
const char* const kSeed = "Canvas/EndPanel/dealSeed";

// The cards dealt so far and the stock, in dealing order.
Names DealingOrder(const MatchState& m) {
    Names all = m.usedCards;
    all.insert(all.end(), m.baseCard.begin(), m.baseCard.end());
    return all;
}

// The human plays by taps, the others by their rules, until the results show.
bool PlayToTheRoundsEnd(GameFixture& g) {
    return g.RunUntil([&] {
        if (EndPanel::single->node()->activeSelf()) return true;
        if (scenario::HumansTurn() && !Dealer::single->player_main->HandCard.empty()) scenario::PlayHumanCard(g);
        return false;
    }, 600);
}

TEST(FairDeal, EachRoundShowsItsCodeDealsItsSeedAndRevealsIt) {
    GameFixture g(7);
    g.Step();
    scenario::StartMatch({3, "Point11"});
    Dealer* d = Dealer::single;
    std::vector<uint64_t> seeds;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        if (round) g.Tap(EndPanel::single->nextRound.get());
        ASSERT_TRUE(scenario::WaitForHumansTurn(g));
        ASSERT_TRUE(d->roundSeed);
        const uint64_t seed = *d->roundSeed;
        seeds.push_back(seed);
        EXPECT_EQ(RoundSeed::Stored(), seed) << "kept beside the saved match";
        EXPECT_TRUE(Chip(g, kCode)->activeInHierarchy());
        EXPECT_EQ(ChipText(g, kCode), RoundSeed::Commitment(seed));

        // The whole round follows the seed's order, whatever is played.
        MatchState dealt;
        MatchRules::SeatPlayers(dealt, 3);
        MatchRules::DealRound(dealt, seed);
        const Names order = DealingOrder(dealt);
        int plays = 0;
        Dealer::afterPlay = [&] {
            ++plays;
            EXPECT_EQ(DealingOrder(d->match()), order) << "after play " << plays;
        };
        ASSERT_TRUE(PlayToTheRoundsEnd(g));
        Dealer::afterPlay = nullptr;
        ASSERT_TRUE(g.RunUntil([] { return EndPanel::single->nextRound->activeSelf(); }, 20));
        g.Step(2);
        EXPECT_GT(plays, 30);
        EXPECT_EQ(d->match().usedCards, order) << "every card dealt in the seed's order";
        EXPECT_FALSE(Chip(g, kCode)->activeInHierarchy()) << "the top bar gives way to the results";
        ASSERT_TRUE(Chip(g, kSeed)->activeInHierarchy());
        EXPECT_NE(ChipText(g, kSeed).find(RoundSeed::Hex(seed)), std::string::npos) << ChipText(g, kSeed);
    }
    EXPECT_NE(seeds[0], seeds[1]) << "a new round, a new seed";

    // The seed's explanation shows both, and the game waits while it is open.
    g.Tap(Chip(g, kSeed));
    FairDealPanel* panel = FairDealPanel::single;
    EXPECT_TRUE(panel->node()->activeSelf());
    EXPECT_TRUE(GameControl::pause);
    EXPECT_EQ(panel->code->text->text, RoundSeed::Commitment(seeds[1]));
    EXPECT_EQ(panel->seed->text->text, RoundSeed::Hex(seeds[1]));
    g.Tap(g.Find("Canvas/FairDealPanel/body/close"));
    g.RunFor(0.5);
    EXPECT_FALSE(panel->node()->activeSelf());
    EXPECT_FALSE(GameControl::pause);
}

TEST(FairDeal, TheCodesExplanationKeepsTheSeedForTheRoundsEnd) {
    GameFixture g(8);
    g.Step();
    scenario::StartMatch({2, "OneRound"});
    ASSERT_TRUE(scenario::WaitForHumansTurn(g));
    g.Tap(Chip(g, kCode));
    FairDealPanel* panel = FairDealPanel::single;
    ASSERT_TRUE(panel->node()->activeSelf());
    EXPECT_TRUE(GameControl::pause);
    EXPECT_EQ(panel->code->text->text, RoundSeed::Commitment(*Dealer::single->roundSeed));
    EXPECT_EQ(panel->seed->text->text.find(RoundSeed::Hex(*Dealer::single->roundSeed)), std::string::npos)
        << "the seed is not shown while the round is played";
    engine::Input::KeyDown(engine::Key::Back);
    g.Step();
    g.RunFor(0.5);
    EXPECT_FALSE(panel->node()->activeSelf());
    EXPECT_FALSE(GameControl::pause) << "the back key closes it too";
}

TEST(FairDeal, TheGuidesScriptedDealHasNoSeed) {
    GameFixture g(9, true, scenario::Store::Empty);
    g.RunFor(1);
    g.Tap(g.Find("Canvas/StartTheme/body/confirm"));
    g.RunFor(3);
    EXPECT_TRUE(Dealer::state_guide);
    EXPECT_FALSE(Dealer::single->roundSeed);
    EXPECT_FALSE(RoundSeed::Stored());
    EXPECT_FALSE(Chip(g, kCode)->activeInHierarchy());
}

TEST(FairDeal, AResumedRoundKeepsOnlyTheSeedItWasDealtFrom) {
    struct Row {
        const char* name;
        bool keep;                      // the stored seed is the round's own
        std::string (*seed)(uint64_t);  // what the store holds
    };
    const Row rows[] = {
        {"its own seed", true, [](uint64_t s) { return RoundSeed::Hex(s); }},
        {"another round's seed", false, [](uint64_t s) { return RoundSeed::Hex(s + 1); }},
        {"no seed", false, [](uint64_t) { return std::string(); }},
        {"not a seed", false, [](uint64_t) { return std::string("not a seed"); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto g = std::make_unique<GameFixture>(11);
        g->Step();
        scenario::StartMatch({4, "Point11"});
        ASSERT_TRUE(scenario::WaitForHumansTurn(*g));
        scenario::PlayHumanCard(*g);
        ASSERT_TRUE(scenario::WaitForHumansTurn(*g));
        const uint64_t seed = *Dealer::single->roundSeed;
        const Names stock = Dealer::single->match().baseCard;
        const std::string record = MPlayerPrefs::GetString(DataSaver::kKey);

        g = scenario::RestartWith(std::move(g), record, r.seed(seed));
        Dealer* d = Dealer::single;
        ASSERT_TRUE(d->player_main->myTurn);
        EXPECT_EQ(d->roundSeed.has_value(), r.keep);
        g->Step();
        EXPECT_EQ(Chip(*g, kCode)->activeInHierarchy(), r.keep);
        if (r.keep) {
            EXPECT_EQ(*d->roundSeed, seed);
            EXPECT_EQ(ChipText(*g, kCode), RoundSeed::Commitment(seed));
            EXPECT_EQ(d->match().baseCard, stock);
        } else {
            // The same cards still to come, in an order no one committed to.
            Names sorted = d->match().baseCard, before = stock;
            std::sort(sorted.begin(), sorted.end());
            std::sort(before.begin(), before.end());
            EXPECT_EQ(sorted, before);
        }
        std::string problem;
        EXPECT_TRUE(d->CheckCardAccounting(problem)) << problem;
    }
}

}  // namespace
}  // namespace scopa
