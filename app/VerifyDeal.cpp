/*
 * Deals a round again from its seed through MatchRules and lists the result as text, under the
 * seed and its commitment.
 */
#include "app/VerifyDeal.h"

#include "match/RoundSeed.h"
#include "rules/MatchRules.h"

namespace scopa {

namespace {

// The seats of each table size, in the order they are dealt and play.
const char* const kSeatNames[][4] = {
    {"bottom", "top"},
    {"bottom", "right", "left"},
    {"bottom", "right", "top", "left"},
};

// Pads the title to 12 columns: "deck order" has 10 letters and gets 2 spaces. A title of 12 or
// more gets one.
std::string Line(const std::string& title, const std::vector<CardId>& cards) {
    std::string out = "  " + title + std::string(title.size() < 12 ? 12 - title.size() : 1, ' ');
    for (size_t i = 0; i < cards.size(); ++i) out += (i ? " " : "") + cards[i].name();
    return out + "\n";
}

std::string DealAt(uint64_t seed, int players) {
    MatchState m;
    MatchRules::SeatPlayers(m, players);
    MatchRules::DealRound(m, seed);
    // The cards already dealt followed by the undealt stock give the whole deck in order.
    std::vector<CardId> order = m.usedCards;
    order.insert(order.end(), m.baseCard.begin(), m.baseCard.end());
    std::string out = std::to_string(players) + " players\n" + Line("deck order", order);
    // The table of names starts at two players, hence players - 2.
    for (int s = 0; s < players; ++s) out += Line(kSeatNames[players - 2][s], m.seats[static_cast<size_t>(s)].cardlist);
    out += Line("table", m.tableCards);
    out += Line("stock", m.baseCard);
    return out;
}

}  // namespace

std::string VerifyDeal::Text(uint64_t seed, std::optional<int> players) {
    std::string out = "seed        " + RoundSeed::Hex(seed) + "\n" + "commitment  " + RoundSeed::Commitment(seed) + "\n";
    // A players value outside 2 to 4 matches nothing, leaving only the two heading lines.
    for (int n = 2; n <= 4; ++n)
        if (!players || *players == n) out += "\n" + DealAt(seed, n);
    return out;
}

}  // namespace scopa
