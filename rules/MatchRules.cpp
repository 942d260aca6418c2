#include "rules/MatchRules.h"

#include <algorithm>
#include <cstdint>

#include "rules/CaculateCard.h"
#include "rules/CaptureSearch.h"
#include "rules/ComputerPlayer.h"
#include "rules/GameConstants.h"
#include "rules/Pcg32.h"

namespace scopa {

namespace {

// Erases the first match only, and a card that is not in the hand leaves the hand as it was.
void RemoveFromHand(SeatState& seat, CardId card) {
    auto it = std::find(seat.cardlist.begin(), seat.cardlist.end(), card);
    if (it != seat.cardlist.end()) seat.cardlist.erase(it);
}

}  // namespace

int MatchState::TableCount() const {
    return static_cast<int>(std::count_if(tableCards.begin(), tableCards.end(), [](CardId c) { return !c.none(); }));
}

int MatchState::HandCount() const {
    int n = 0;
    for (auto& s : seats) n += static_cast<int>(s.cardlist.size());
    return n;
}

// ----------------------------------------------------------------------------- set-up and deals

void MatchRules::SeatPlayers(MatchState& m, int playerCount) {
    // Emptied in place: a simulation seats thousands of matches, and the lists keep their room.
    m.seats.resize(static_cast<size_t>(std::clamp(playerCount, 0, 4)));
    for (auto& s : m.seats) {
        s.cardlist.clear();
        s.PointCard.clear();
        s.scopaCards.clear();
        s.scopa = 0;
        s.winPoint = 0;
    }
    // Any count other than 2 or 3 is labelled Player4; a count of 5, for instance, is also cut to
    // four seats by the clamp above.
    m.playerMode = playerCount == 2 ? GameMode::Player2 : playerCount == 3 ? GameMode::Player3 : GameMode::Player4;
    m.turn = 0;
    // With -1 here FinalSweep gives the table to nobody, until Capture names a seat.
    m.lastPointPlayer = -1;
}

void MatchRules::NewDeck(MatchState& m) {
    m.tableCards.clear();
    m.usedCards.clear();
    m.baseCard.clear();
    m.Cardbase.clear();
    // The stock starts in index order. The deals draw positions in this list, not cards, so a seed
    // gives the same cards only while this starting order stays the same.
    for (int i = 0; i < kDeckSize; ++i) {
        m.Cardbase.push_back(CardId::FromIndex(i));
        m.baseCard.push_back(CardId::FromIndex(i));
    }
    // The table counts as its own place for cards again; left true, CardsAccountedFor would skip
    // the newly dealt table cards.
    m.swept = false;
}

void MatchRules::DealHands(MatchState& m, int count, const RandomRange& range) {
    // One draw is made per card, and the erase closes the gap so that the next draw covers exactly
    // what is left. If the stock runs out, the remaining seats get fewer cards or none. The order
    // in which usedCards grows matters, because DealtFrom compares it.
    for (auto& seat : m.seats)
        for (int k = 0; k < count && !m.baseCard.empty(); ++k) {
            int pos = range(0, static_cast<int>(m.baseCard.size()));
            seat.cardlist.push_back(m.baseCard[static_cast<size_t>(pos)]);
            m.usedCards.push_back(m.baseCard[static_cast<size_t>(pos)]);
            m.baseCard.erase(m.baseCard.begin() + pos);
        }
}

void MatchRules::DealTable(MatchState& m, int count, const RandomRange& range) {
    // The loop below looks for `count` different cards, so asking for more than the stock holds
    // would keep it running for ever.
    count = std::clamp(count, 0, static_cast<int>(m.baseCard.size()));
    // With no low card left in the stock a redraw could never succeed, so the first pick is then
    // accepted.
    bool anyLow = std::any_of(m.baseCard.begin(), m.baseCard.end(),
                              [](CardId c) { return c.value() <= kLowestTableCard; });
    CardId picks[kDeckSize];
    int picked = 0;
    for (int attempt = 0; attempt < kTablePicksLimit; ++attempt) {
        picked = 0;
        // The picks stay in the stock while a table is being tried, so the same card can come up
        // twice. A repeat is dropped and drawn again, and that extra draw also advances the random
        // source.
        while (picked < count) {
            int pos = range(0, static_cast<int>(m.baseCard.size()));
            CardId card = m.baseCard[static_cast<size_t>(pos)];
            if (std::find(picks, picks + picked, card) == picks + picked) picks[picked++] = card;
        }
        // The test for no picks comes before Min, which therefore never gets an empty list. When
        // the attempts run out, the last picks are kept even if all are high.
        if (!anyLow || picked == 0 || CaculateCard::Min({picks, static_cast<size_t>(picked)}) <= kLowestTableCard) break;
    }
    // Only the accepted picks leave the stock. They are searched for by card because each erase
    // shifts the positions behind it.
    for (int k = 0; k < picked; ++k) {
        AddTableCard(m, picks[k]);
        m.usedCards.push_back(picks[k]);
        m.baseCard.erase(std::find(m.baseCard.begin(), m.baseCard.end(), picks[k]));
    }
}

// All steps draw from the same source, so their order is part of what a seed means: swapping two
// of them would deal other cards for every seed.
void MatchRules::DealRound(MatchState& m, const RandomRange& range) {
    NewDeck(m);
    DealHands(m, kCardsPerDeal, range);
    DealTable(m, kTableCardsAtDeal, range);
    ShuffleStock(m, range);
}

void MatchRules::ShuffleStock(MatchState& m, const RandomRange& range) {
    // In place: the card drawn from what is left moves to the front of it, the rest keep their order.
    auto& stock = m.baseCard;
    CardId* at = stock.data();
    // With A B C D and a draw of 2, C moves to the front and gives C A B D; the next draw then
    // picks among A B D.
    for (size_t left = stock.size(); left > 0; --left, ++at) {
        auto pos = static_cast<size_t>(range(0, static_cast<int>(left)));
        CardId drawn = at[pos];
        // The two ranges overlap by all but one place, so the copy runs from the back; a forward
        // copy would overwrite cards before they were moved. A draw of 0 moves nothing.
        std::copy_backward(at, at + pos, at + pos + 1);
        *at = drawn;
    }
}

void MatchRules::DealRound(MatchState& m, uint64_t roundSeed) { DealRound(m, SeededRange(roundSeed)); }

uint64_t MatchRules::DrawRoundSeed(const RandomRange& range) {
    constexpr int kPart = 1 << 16;
    uint64_t seed = 0;
    // Draws of 1, 2, 3 and 4 give 0x0001000200030004. Each draw is below 65536, so it fits the 16
    // bits just shifted free.
    for (int k = 0; k < 4; ++k) seed = seed << 16 | static_cast<uint64_t>(range(0, kPart));
    return seed;
}

RandomRange MatchRules::SeededRange(uint64_t roundSeed) {
    // The generator lives inside the returned function and advances with each call. The deal
    // methods take the function by reference, so they all continue one sequence.
    return [gen = Pcg32(roundSeed, kDealStream)](int a, int b) mutable {
        // An empty or reversed range returns `a` without using up a draw.
        if (b <= a) return a;
        // The subtraction is done in 64 bits because b - a can exceed an int; even the widest pair
        // of ints gives a span that fits 32 bits.
        auto span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
        return static_cast<int>(a + static_cast<int64_t>(gen.Bounded(span)));
    };
}

void MatchRules::DealLater(MatchState& m, int count) {
    // From the top of the stock, which closes up once the deal is done.
    auto top = m.baseCard.begin();
    for (auto& seat : m.seats) {
        seat.cardlist.reserve(seat.cardlist.size() + static_cast<size_t>(std::max(count, 0)));
        for (int k = 0; k < count && top != m.baseCard.end(); ++k, ++top) seat.cardlist.push_back(*top);
    }
    m.usedCards.reserve(kDeckSize);
    m.usedCards.insert(m.usedCards.end(), m.baseCard.begin(), top);
    m.baseCard.erase(m.baseCard.begin(), top);
}

void MatchRules::DealInTurn(MatchState& m, int count) {
    size_t dealt = 0;
    for (int k = 0; k < count; ++k)
        for (auto& seat : m.seats) {
            if (dealt == m.baseCard.size()) break;
            seat.cardlist.push_back(m.baseCard[dealt++]);
        }
    m.usedCards.insert(m.usedCards.end(), m.baseCard.begin(), m.baseCard.begin() + static_cast<long>(dealt));
    m.baseCard.erase(m.baseCard.begin(), m.baseCard.begin() + static_cast<long>(dealt));
}

void MatchRules::DealTableFromTop(MatchState& m, int count) {
    size_t n = std::min(m.baseCard.size(), static_cast<size_t>(std::max(count, 0)));
    for (size_t i = 0; i < n; ++i) AddTableCard(m, m.baseCard[i]);
    m.usedCards.insert(m.usedCards.end(), m.baseCard.begin(), m.baseCard.begin() + static_cast<long>(n));
    m.baseCard.erase(m.baseCard.begin(), m.baseCard.begin() + static_cast<long>(n));
}

// Deals the seed afresh for the same number of seats and compares the full card order. Since later
// deals only move the boundary between dealt cards and stock, the answer holds at any point of the
// round. Hands, table and piles are not looked at.
bool MatchRules::DealtFrom(const MatchState& m, uint64_t roundSeed) {
    if (m.seats.size() < 2 || m.seats.size() > 4) return false;
    MatchState dealt;
    SeatPlayers(dealt, static_cast<int>(m.seats.size()));
    DealRound(dealt, roundSeed);
    auto order = [](const MatchState& s) {
        std::vector<CardId> all = s.usedCards;
        all.insert(all.end(), s.baseCard.begin(), s.baseCard.end());
        return all;
    };
    return order(dealt) == order(m);
}

// ----------------------------------------------------------------------------- the table

void MatchRules::AddTableCard(MatchState& m, CardId card) {
    auto hole = std::find(m.tableCards.begin(), m.tableCards.end(), CardId{});
    if (hole != m.tableCards.end()) {
        *hole = card;
        return;
    }
    m.tableCards.reserve(kDeckSize);  // room for the most a table can hold, once
    m.tableCards.push_back(card);
}

void MatchRules::RerankTableCard(MatchState& m) {
    // The cards close up in their order, each moved to the next free place; every hole is
    // alike, so they simply follow.
    auto& t = m.tableCards;
    size_t cards = 0;
    for (CardId c : t) {
        t[cards] = c;
        cards += !c.none();
    }
    std::fill(t.begin() + static_cast<long>(cards), t.end(), CardId{});
}

// ----------------------------------------------------------------------------- a play

int MatchRules::CreditedSeat(const MatchState& m, int seat) { return m.fourPlayers() && seat >= 2 ? seat - 2 : seat; }

PlayOutcome MatchRules::ResolvePlay(const MatchState& m, CardId card) {
    // Each outcome is made whole where it is returned.
    using Kind = PlayOutcome::Kind;
    int value = card.value();
    const auto& t = m.tableCards;
    if (value == 0) return {};
    constexpr size_t kSlots = 64;
    int values[kSlots];
    bool enabled[kSlots];
    size_t n = std::min(t.size(), kSlots);
    int singles = 0, single = -1, live = 0;
    unsigned sums = 1;  // bit s: some of the cards add up to s (up to 10)
    for (size_t i = 0; i < n; ++i) {
        values[i] = t[i].value();  // a hole is worth 0: it matches no card and adds to no sum
        enabled[i] = !t[i].none();
        live += enabled[i];
        sums = (sums | sums << values[i]) & 0x7ffu;
        bool same = values[i] == value;
        single = same && singles == 0 ? static_cast<int>(i) : single;
        singles += same;
    }
    if (value == 1 && m.variants.Asso_Pigliatutto && singles == 0 && live >= 1) {
        // Ace takes all: the whole table, never a scopa and never a choice.
        PlayOutcome all{.kind = Kind::AceTakesAll};
        for (size_t i = 0; i < n; ++i)
            if (enabled[i]) all.allSlots.push_back(static_cast<int>(i));
        return all;
    }
    // A single card of the value is taken before any sum; several singles are a choice.
    if (singles == 1) return {.kind = Kind::Take, .slots = {single}};
    if (singles > 1) {
        PlayOutcome choose{.kind = Kind::Choose};
        for (size_t i = 0; i < n; ++i)
            if (enabled[i] && values[i] == value) choose.choices.push_back({static_cast<int>(i)});
        return choose;
    }
    if (!(sums >> value & 1u)) return {};  // no sum to search for: laid on the table
    // How many sets add up to the value, counted up to two (several) on what each card adds
    // to the sums before it: most sums have one set, found by the first steps of the search,
    // and only a choice needs the whole list.
    int ways[11] = {1};  // ways[s]: the sets adding up to s
    for (size_t i = 0; i < n; ++i)
        for (int sum = value; values[i] > 0 && sum >= values[i]; --sum)
            ways[sum] = std::min(2, ways[sum] + ways[sum - values[i]]);
    if (ways[value] == 0) return {};  // laid on the table
    if (ways[value] == 1) {
        PlayOutcome take{.kind = Kind::Take};
        FindFirstCaptureSets(values, enabled, static_cast<int>(n), value, &take.slots, 1);
        return take;
    }
    PlayOutcome choose{.kind = Kind::Choose};
    FindCaptureSets(values, enabled, static_cast<int>(n), value, choose.choices);
    return choose;
}

int MatchRules::ChooseComputerCard(const MatchState& m, int seat, bool lenient, const RandomRange& range) {
    // The caller must check for -1 before using the result as a hand index.
    if (seat < 0 || seat >= static_cast<int>(m.seats.size())) return -1;
    ComputerPlayer::View view;
    // The view gets this seat's own hand and the table, not the stock or the other hands.
    view.hand = m.seats[static_cast<size_t>(seat)].cardlist;
    view.table = m.tableCards;
    view.asso = m.variants.Asso_Pigliatutto;
    view.lenient = lenient;
    return ComputerPlayer::ChooseCard(view, range);
}

CaptureSet MatchRules::BestCapture(const MatchState& m, const std::vector<CaptureSet>& choices) {
    if (choices.empty()) return {};
    CaptureSet best = choices.front();
    int bestCoins = 0, bestPrime = 0;
    for (auto& set : choices) {
        // The slots refer to the table as it stood when the sets were found, so this has to run
        // before the table changes.
        CardId cards[CaptureSet::kCapacity];
        size_t n = 0;
        for (int i : set) cards[n++] = m.tableCards[static_cast<size_t>(i)];
        std::span<const CardId> taken(cards, n);
        int coins = static_cast<int>(std::count_if(taken.begin(), taken.end(), [](CardId c) { return c.coins(); }));
        int prime = CaculateCard::GetPrimePoint(taken);
        if (std::find(taken.begin(), taken.end(), kSettebello) != taken.end()) {
            best = set, bestCoins = coins, bestPrime = prime;
        } else if (coins > bestCoins) {
            best = set, bestCoins = coins, bestPrime = prime;
        } else if (coins == bestCoins && prime > bestPrime) {
            // Coins are level here, so bestCoins needs no update; a set that is level on primiera
            // too leaves the earlier pick standing.
            best = set, bestPrime = prime;
        }
    }
    return best;
}

CaptureResult MatchRules::Capture(MatchState& m, int seat, CardId card, std::span<const int> slots, bool aceTakesAll) {
    CaptureResult r;
    r.credited = CreditedSeat(m, seat);
    // The card goes on the side's pile, then each card it takes as it is taken, in slot order.
    SeatState& pile = m.seats[static_cast<size_t>(r.credited)];
    pile.PointCard.reserve(kDeckSize);  // room for the most a pile can hold, once
    pile.PointCard.push_back(card);
    for (int i : slots) {
        if (i < 0 || i >= static_cast<int>(m.tableCards.size()) || m.tableCards[static_cast<size_t>(i)].none()) continue;
        CardId taken = m.tableCards[static_cast<size_t>(i)];
        r.taken.push_back(taken);
        pile.PointCard.push_back(taken);
        m.tableCards[static_cast<size_t>(i)] = {};
    }
    RerankTableCard(m);
    RemoveFromHand(m.seats[static_cast<size_t>(seat)], card);
    r.settebello = card == kSettebello || std::find(r.taken.begin(), r.taken.end(), kSettebello) != r.taken.end();
    // A sweep counts once the capture is off the table and the card out of the hand; the
    // round's last card never makes a scopa. The holes are behind the cards now, so a bare
    // table begins with one.
    bool bare = m.tableCards.empty() || m.tableCards.front().none();
    r.scopa = !aceTakesAll && bare && m.HandCount() + static_cast<int>(m.baseCard.size()) >= 1;
    if (r.scopa) {
        ++pile.scopa;
        pile.scopaCards.push_back(card);
    }
    m.lastPointPlayer = r.credited;
    return r;
}

// lastPointPlayer is left alone, so laying a card does not change who gets the final sweep.
void MatchRules::Lay(MatchState& m, int seat, CardId card) {
    AddTableCard(m, card);
    RerankTableCard(m);
    RemoveFromHand(m.seats[static_cast<size_t>(seat)], card);
}

std::vector<CardId> MatchRules::FinalSweep(MatchState& m) {
    std::vector<CardId> rest;
    for (CardId c : m.tableCards)
        if (!c.none()) rest.push_back(c);
    if (rest.empty() || m.lastPointPlayer < 0 || m.lastPointPlayer >= static_cast<int>(m.seats.size())) return {};
    auto& pile = m.seats[static_cast<size_t>(m.lastPointPlayer)].PointCard;
    pile.reserve(kDeckSize);
    pile.insert(pile.end(), rest.begin(), rest.end());
    // The table keeps naming the swept cards: the round-end record is written with them.
    m.swept = true;
    return rest;
}

// ----------------------------------------------------------------------------- the round and the match

SideValues MatchRules::ValuesOf(const MatchState& m, int seat) {
    const SeatState& s = m.seats[static_cast<size_t>(seat)];
    uint64_t pile = 0;  // the pile as a mask of the deck: which cards it holds
    for (CardId c : s.PointCard) pile |= c.bit();
    SideValues v;
    v.coin = ScoreRules::CoinCount(s.PointCard);
    v.point = CaculateCard::GetPrimePoint(s.PointCard);
    v.cardcount = static_cast<int>(s.PointCard.size());
    v.stebello = pile & kSettebello.bit() ? 1 : 0;
    v.scopa = s.scopa;
    v.rebello = m.variants.Rebello && (pile & kReBello.bit()) ? 1 : 0;
    v.napola = m.variants.Napola ? ScoreRules::NapolaValue(s.PointCard) : 0;
    return v;
}

RoundScore MatchRules::ScoreRound(const MatchState& m) {
    RoundScore r;
    int sides = m.fourPlayers() ? 2 : static_cast<int>(m.seats.size());
    r.sides.reserve(static_cast<size_t>(sides));
    for (int i = 0; i < sides; ++i) {
        SideValues v = ValuesOf(m, i);
        if (m.fourPlayers()) {
            SideValues b = ValuesOf(m, i + 2);
            v = {v.coin + b.coin,   v.point + b.point,     v.cardcount + b.cardcount, v.stebello + b.stebello,
                 v.scopa + b.scopa, v.rebello + b.rebello, v.napola + b.napola};
        }
        r.sides.push_back(v);
    }
    r.awards = ScoreRules::Award(r.sides);
    return r;
}

void MatchRules::AddRoundPoints(MatchState& m, const RoundScore& score) {
    // Award i goes to seat i; with four players there are two awards, so seats 2 and 3 keep their
    // scores. The points are added on every call, so call it once a round.
    for (size_t i = 0; i < score.awards.size() && i < m.seats.size(); ++i) m.seats[i].winPoint += score.awards[i].points;
}

std::vector<int> MatchRules::SeatScores(const MatchState& m) {
    std::vector<int> out;
    for (auto& s : m.seats) out.push_back(s.winPoint);
    return out;
}

// Reads the seats' stored totals, so the round's points must have been added first.
Decision MatchRules::Judge(const MatchState& m) { return ScoreRules::Decide(m.Mode, SeatScores(m), m.fourPlayers()); }

namespace {
// Words what the card count found amiss: the counts are made only then.
[[gnu::noinline]] bool Miscounted(const MatchState& m, std::string& problem) {
    int count[kDeckSize] = {};
    auto add = [&](const std::vector<CardId>& cards, bool skipHoles) {
        for (CardId c : cards) {
            // Holes are dealt with before the count, so index() is asked only of real cards.
            if (c.none()) {
                if (skipHoles) continue;
                problem = "a hole in a hand, a pile or the stock";
                return false;
            }
            ++count[c.index()];
        }
        return true;
    };
    if (!add(m.baseCard, false)) return false;
    for (auto& seat : m.seats)
        if (!add(seat.cardlist, false) || !add(seat.PointCard, false)) return false;
    if (!m.swept && !add(m.tableCards, true)) return false;
    // The first card in deck order with a wrong count is the one reported; `problem` is left
    // untouched when all is well.
    for (int i = 0; i < kDeckSize; ++i)
        if (count[i] != 1) {
            problem = CardId::FromIndex(i).name() +
                      (count[i] == 0 ? " is missing" : " is counted " + std::to_string(count[i]) + " times");
            return false;
        }
    return true;
}
}  // namespace

bool MatchRules::CardsAccountedFor(const MatchState& m, std::string& problem) {
    // Checked after every simulated play: forty cards in all that cover the forty bits of
    // the deck hold each card once. A hole outside the table sets a bit beyond the deck's.
    constexpr uint64_t kWholeDeck = (uint64_t{1} << kDeckSize) - 1;
    // Both totals are needed: forty cards with one doubled leave a bit unset, while forty-one
    // cards can set every bit and are caught only by the number.
    uint64_t seen = 0;
    size_t cards = 0;
    auto mark = [&](const std::vector<CardId>& list) {
        // Eight marks a step, into four masks: a short list takes one step whatever its
        // length, the last card standing in for the places past its end (a mark made twice
        // is made once).
        size_t n = list.size();
        cards += n;
        // For an empty list `last` would wrap round to a huge number and the marks would read past
        // the data.
        if (n == 0) return;
        const CardId* c = list.data();
        size_t last = n - 1;
        // A list of three cards is read at places 0, 1, 2, 2, 2, 2, 2, 2 in its single step.
        auto at = [&](size_t i) { return c[std::min(i, last)].bit(); };
        uint64_t a = 0, b = 0, d = 0, e = 0;
        for (size_t i = 0; i < n; i += 8) {
            a |= at(i) | at(i + 4);
            b |= at(i + 1) | at(i + 5);
            d |= at(i + 2) | at(i + 6);
            e |= at(i + 3) | at(i + 7);
        }
        seen |= a | b | d | e;
    };
    mark(m.baseCard);
    for (auto& seat : m.seats) {
        mark(seat.cardlist);
        mark(seat.PointCard);
    }
    // After the final sweep the table still names the swept cards, now in a pile.
    if (!m.swept)
        for (CardId c : m.tableCards) {
            // Holes are allowed on the table, so the mask removes whatever they set beyond the
            // deck and the next line leaves them out of the number.
            seen |= c.bit() & kWholeDeck;
            cards += !c.none();
        }
    // Miscounted runs only when the quick test fails, and its answer is then the result.
    return (seen == kWholeDeck && cards == static_cast<size_t>(kDeckSize)) || Miscounted(m, problem);
}

}  // namespace scopa
