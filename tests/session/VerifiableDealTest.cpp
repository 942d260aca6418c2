// The verifiable deal: a round seed alone fixes the round's deck order, and its commitment is
// the start of the SHA-256 of its eight bytes. The expected values below were worked out by a
// separate implementation of docs/FAIRNESS.md (Python's hashlib and a PCG32 of its own), so
// the table pins what anyone re-checking a deal computes, not what this code happens to do.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "match/RoundSeed.h"
#include "rules/CaculateCard.h"
#include "rules/MatchRules.h"
#include "rules/Pcg32.h"
#include "scenario/GameFixture.h"
#include "settings/MPlayerPrefs.h"

namespace scopa {
namespace {

using Names = std::vector<CardId>;

Names Split(const std::string& text) {
    Names out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out.push_back(CardId(w));
    return out;
}

// The order the round deals its forty cards in: hands, table, then the stock as later deals take it.
Names DeckOrder(uint64_t seed, int players) {
    MatchState m;
    MatchRules::SeatPlayers(m, players);
    MatchRules::DealRound(m, seed);
    Names order = m.usedCards;
    order.insert(order.end(), m.baseCard.begin(), m.baseCard.end());
    return order;
}

struct PinnedDeal {
    uint64_t seed;
    const char* commitment;
    int players;
    const char* order;
};

const PinnedDeal kPinned[] = {
    {0x0123456789abcdefULL, "55c53f5d4902", 2,
     "h-6 h-3 s-10 d-4 s-2 d-3 c-3 c-10 d-9 h-7 h-5 d-7 d-2 s-9 c-1 c-5 c-8 s-4 s-5 c-6 "
     "s-8 d-8 h-9 d-1 s-1 s-3 d-6 c-2 c-7 h-4 h-10 h-2 c-9 c-4 h-1 d-5 s-6 d-10 s-7 h-8"},
    // The same seed at another table size: the same first cards, to more seats.
    {0x0123456789abcdefULL, "55c53f5d4902", 4,
     "h-6 h-3 s-10 d-4 s-2 d-3 c-3 s-9 h-5 h-10 h-2 d-6 d-1 h-9 s-7 c-9 c-6 s-3 s-4 c-4 "
     "s-8 d-5 h-4 c-8 h-8 s-1 d-2 c-1 c-5 d-10 h-7 d-9 c-7 c-2 d-8 c-10 s-5 d-7 s-6 h-1"},
    {0, "af5570f5a181", 3,
     "d-2 c-9 d-9 s-3 h-3 h-1 d-3 h-6 c-8 h-10 h-4 c-4 s-6 c-6 c-1 d-6 d-1 d-5 c-5 d-8 "
     "h-8 d-7 d-10 c-7 c-3 s-5 s-8 s-4 d-4 s-10 s-7 h-5 s-2 s-9 c-2 h-9 h-2 s-1 c-10 h-7"},
    {1, "cd2662154e6d", 3,
     "d-8 d-7 d-4 d-3 s-9 c-8 d-6 d-10 h-8 d-5 h-9 h-1 c-7 c-5 s-4 d-1 c-9 s-5 h-3 h-6 "
     "s-10 s-2 c-1 s-6 h-4 c-10 d-9 c-3 d-2 s-3 s-7 s-1 h-7 h-2 h-5 s-8 c-2 h-10 c-6 c-4"},
    // The first table drawn was h-9 d-10 d-7 h-7, all above 6: it was drawn again.
    {0x14, "22a264ee63bc", 2,
     "s-8 c-2 c-1 h-5 s-3 d-3 d-9 c-4 d-7 d-8 c-3 s-2 s-6 s-10 h-7 s-5 h-3 h-10 s-9 d-4 "
     "d-10 h-8 h-2 s-7 c-10 c-7 d-1 d-5 h-1 s-1 c-6 d-6 c-5 h-9 d-2 h-6 c-8 h-4 c-9 s-4"},
    {0xffffffffffffffffULL, "12a3ae445661", 4,
     "s-2 s-6 c-7 d-2 s-7 d-1 d-6 h-9 h-4 h-10 c-9 d-5 s-8 s-1 d-7 s-3 h-1 d-4 c-5 h-8 "
     "h-2 c-1 h-3 c-6 d-3 c-4 c-10 d-8 s-5 h-6 s-9 d-10 c-2 c-8 d-9 c-3 h-5 s-10 h-7 s-4"},
};

class PinnedDeals : public ::testing::TestWithParam<PinnedDeal> {};

TEST_P(PinnedDeals, CommitmentAndDeckOrder) {
    const PinnedDeal& p = GetParam();
    EXPECT_EQ(RoundSeed::Commitment(p.seed), p.commitment);
    Names order = DeckOrder(p.seed, p.players);
    EXPECT_EQ(order, Split(p.order));
    EXPECT_EQ(std::set<CardId>(order.begin(), order.end()).size(), 40u);
    EXPECT_EQ(DeckOrder(p.seed, p.players), order) << "the seed alone fixes the order";

    // Hands seat by seat, then the table, then the stock in that order.
    MatchState m;
    MatchRules::SeatPlayers(m, p.players);
    MatchRules::DealRound(m, p.seed);
    size_t at = 0;
    for (auto& seat : m.seats)
        for (auto& card : seat.cardlist) EXPECT_EQ(card, order[at++]);
    for (auto& card : m.tableCards) EXPECT_EQ(card, order[at++]);
    EXPECT_LE(CaculateCard::Min(m.tableCards), MatchRules::kLowestTableCard);
    EXPECT_EQ(m.baseCard, Names(order.begin() + static_cast<long>(at), order.end()));
}

INSTANTIATE_TEST_SUITE_P(Seeds, PinnedDeals, ::testing::ValuesIn(kPinned));

TEST(VerifiableDeal, TheDealsGeneratorIsTheReferencePcg32) {
    // The first outputs of the reference pcg32 demo, seeded with 42 on stream 54.
    Pcg32 g(42, 54);
    for (uint32_t expected : {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu})
        EXPECT_EQ(g.Next(), expected);
}

TEST(VerifiableDeal, LaterDealsTakeTheStockFromTheTopAndTheRoundStaysTheSeedsDeal) {
    const uint64_t seed = 0x0123456789abcdefULL;
    MatchState m;
    MatchRules::SeatPlayers(m, 2);
    MatchRules::DealRound(m, seed);
    Names top(m.baseCard.begin(), m.baseCard.begin() + 6);
    for (auto& seat : m.seats) seat.cardlist.clear();  // the first hands were played
    MatchRules::DealLater(m, 3);
    EXPECT_EQ(m.seats[0].cardlist, Names(top.begin(), top.begin() + 3));
    EXPECT_EQ(m.seats[1].cardlist, Names(top.begin() + 3, top.end()));
    EXPECT_TRUE(MatchRules::DealtFrom(m, seed));
    EXPECT_FALSE(MatchRules::DealtFrom(m, seed + 1));

    MatchState swapped = m;  // two cards of the stock change places
    std::swap(swapped.baseCard[0], swapped.baseCard[1]);
    EXPECT_FALSE(MatchRules::DealtFrom(swapped, seed));
    MatchState otherSize = m;
    otherSize.seats.resize(3);
    EXPECT_FALSE(MatchRules::DealtFrom(otherSize, seed));
}

TEST(RoundSeedText, HexadecimalBothWays) {
    struct Case {
        const char* text;
        std::optional<uint64_t> seed;
    };
    const Case cases[] = {
        {"0123456789abcdef", 0x0123456789abcdefULL}, {"0123456789ABCDEF", 0x0123456789abcdefULL},
        {"0x14", 0x14}, {"ffffffffffffffff", ~0ULL}, {"0", 0},
        {"", std::nullopt}, {"0x", std::nullopt}, {"12345678901234567", std::nullopt},  // seventeen digits
        {"-1", std::nullopt}, {"+1", std::nullopt}, {"12 34", std::nullopt}, {"g", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundSeed::Parse(c.text), c.seed) << c.text;
    EXPECT_EQ(RoundSeed::Hex(0x14), "0000000000000014");
    EXPECT_EQ(RoundSeed::Hex(~0ULL), "ffffffffffffffff");
}

// The stored seed is outside input: only sixteen hexadecimal digits are a seed.
TEST(RoundSeedStore, KeepsTheSeedAndRefusesAnythingElse) {
    scenario::GameFixture g(1, false);
    EXPECT_FALSE(RoundSeed::Stored());
    RoundSeed::Store(0x14);
    EXPECT_EQ(MPlayerPrefs::GetString(RoundSeed::kKey), "0000000000000014");
    EXPECT_EQ(RoundSeed::Stored(), 0x14u);
    for (const char* bad : {"14", "000000000000001g", "0x00000000000014", ""}) {
        MPlayerPrefs::SetString(RoundSeed::kKey, bad);
        EXPECT_FALSE(RoundSeed::Stored()) << bad;
    }
    MPlayerPrefs::SetInt(RoundSeed::kKey, 14);
    EXPECT_FALSE(RoundSeed::Stored());
    RoundSeed::Clear();
    EXPECT_FALSE(MPlayerPrefs::HasKey(RoundSeed::kKey));
}

}  // namespace
}  // namespace scopa
