#include "rules/MatchRules.h"

#include <algorithm>
#include <cstdint>

#include "rules/CaculateCard.h"
#include "rules/CaptureSearch.h"
#include "rules/CardName.h"
#include "rules/CardRecord.h"
#include "rules/ComputerPlayer.h"
#include "rules/GameConstants.h"
#include "rules/Pcg32.h"

namespace scopa {

namespace {

const char* const kSuits[] = {"c", "d", "h", "s"};

bool Contains(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

void RemoveFromHand(SeatState& seat, const std::string& card) {
    auto it = std::find(seat.cardlist.begin(), seat.cardlist.end(), card);
    if (it != seat.cardlist.end()) seat.cardlist.erase(it);
}

// The table's slots as the capture arithmetic reads them.
struct TableView {
    std::vector<int> values;
    std::vector<char> enabled;  // not vector<bool>: the search reads a bool array
    explicit TableView(const std::vector<std::string>& slots) {
        values.reserve(slots.size());
        enabled.reserve(slots.size());
        for (auto& name : slots) {
            values.push_back(name.empty() ? 0 : CaculateCard::GetValue(name));
            enabled.push_back(!name.empty());
        }
    }
    bool HasValue(int v) const {
        for (size_t i = 0; i < values.size(); ++i)
            if (enabled[i] && values[i] == v) return true;
        return false;
    }
};

// A table slot as the computer's rules read it; a hole has no value and no suit.
CardRecord RecordOf(const std::string& name) {
    if (int i = DeckIndex(name); i >= 0) return {name, i % 10 + 1, std::string(1, name[0]), true};
    auto p = ParseCardName(name);
    return {name, p ? p->value : 0, p ? p->suit : "", !name.empty()};
}

}  // namespace

int MatchState::TableCount() const {
    return static_cast<int>(std::count_if(tableCards.begin(), tableCards.end(), [](auto& s) { return !s.empty(); }));
}

int MatchState::HandCount() const {
    int n = 0;
    for (auto& s : seats) n += static_cast<int>(s.cardlist.size());
    return n;
}

// ----------------------------------------------------------------------------- set-up and deals

void MatchRules::SeatPlayers(MatchState& m, int playerCount) {
    m.seats.assign(static_cast<size_t>(std::clamp(playerCount, 0, 4)), SeatState{});
    m.playerMode = playerCount == 2 ? GameMode::Player2 : playerCount == 3 ? GameMode::Player3 : GameMode::Player4;
    m.turn = 0;
    m.lastPointPlayer = -1;
}

void MatchRules::NewDeck(MatchState& m) {
    m.tableCards.clear();
    m.usedCards.clear();
    m.baseCard.clear();
    m.Cardbase.clear();
    for (const char* suit : kSuits)
        for (int v : CaculateCard::kDeckValues) {
            std::string name = MakeCardName(suit, v);
            m.Cardbase.push_back(name);
            m.baseCard.push_back(name);
        }
    m.swept = false;
}

void MatchRules::DealHands(MatchState& m, int count, const RandomRange& range) {
    for (auto& seat : m.seats)
        for (int k = 0; k < count && !m.baseCard.empty(); ++k) {
            int pos = range(0, static_cast<int>(m.baseCard.size()));
            seat.cardlist.push_back(m.baseCard[static_cast<size_t>(pos)]);
            m.usedCards.push_back(m.baseCard[static_cast<size_t>(pos)]);
            m.baseCard.erase(m.baseCard.begin() + pos);
        }
}

void MatchRules::DealTable(MatchState& m, int count, const RandomRange& range) {
    count = std::min(count, static_cast<int>(m.baseCard.size()));
    bool anyLow = std::any_of(m.baseCard.begin(), m.baseCard.end(),
                              [](auto& n) { return CaculateCard::GetValue(n) <= kLowestTableCard; });
    std::vector<std::string> picks;
    for (int attempt = 0; attempt < kTablePicksLimit; ++attempt) {
        picks.clear();
        while (static_cast<int>(picks.size()) < count) {
            int pos = range(0, static_cast<int>(m.baseCard.size()));
            const std::string& name = m.baseCard[static_cast<size_t>(pos)];
            if (!Contains(picks, name)) picks.push_back(name);
        }
        if (!anyLow || picks.empty() || CaculateCard::Min(picks) <= kLowestTableCard) break;
    }
    for (auto& name : picks) {
        AddTableCard(m, name);
        m.usedCards.push_back(name);
        m.baseCard.erase(std::find(m.baseCard.begin(), m.baseCard.end(), name));
    }
}

void MatchRules::DealRound(MatchState& m, const RandomRange& range) {
    NewDeck(m);
    DealHands(m, kCardsPerDeal, range);
    DealTable(m, kTableCardsAtDeal, range);
    ShuffleStock(m, range);
}

void MatchRules::ShuffleStock(MatchState& m, const RandomRange& range) {
    std::vector<std::string> ordered;
    while (!m.baseCard.empty()) {
        int pos = range(0, static_cast<int>(m.baseCard.size()));
        ordered.push_back(m.baseCard[static_cast<size_t>(pos)]);
        m.baseCard.erase(m.baseCard.begin() + pos);
    }
    m.baseCard = std::move(ordered);
}

void MatchRules::DealRound(MatchState& m, uint64_t roundSeed) { DealRound(m, SeededRange(roundSeed)); }

uint64_t MatchRules::DrawRoundSeed(const RandomRange& range) {
    constexpr int kPart = 1 << 16;
    uint64_t seed = 0;
    for (int k = 0; k < 4; ++k) seed = seed << 16 | static_cast<uint64_t>(range(0, kPart));
    return seed;
}

RandomRange MatchRules::SeededRange(uint64_t roundSeed) {
    return [gen = Pcg32(roundSeed, kDealStream)](int a, int b) mutable {
        if (b <= a) return a;
        auto span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
        return static_cast<int>(a + static_cast<int64_t>(gen.Bounded(span)));
    };
}

void MatchRules::DealLater(MatchState& m, int count) {
    for (auto& seat : m.seats)
        for (int k = 0; k < count && !m.baseCard.empty(); ++k) {
            seat.cardlist.push_back(m.baseCard.front());
            m.usedCards.push_back(m.baseCard.front());
            m.baseCard.erase(m.baseCard.begin());
        }
}

bool MatchRules::DealtFrom(const MatchState& m, uint64_t roundSeed) {
    if (m.seats.size() < 2 || m.seats.size() > 4) return false;
    MatchState dealt;
    SeatPlayers(dealt, static_cast<int>(m.seats.size()));
    DealRound(dealt, roundSeed);
    auto order = [](const MatchState& s) {
        std::vector<std::string> all = s.usedCards;
        all.insert(all.end(), s.baseCard.begin(), s.baseCard.end());
        return all;
    };
    return order(dealt) == order(m);
}

// ----------------------------------------------------------------------------- the table

void MatchRules::AddTableCard(MatchState& m, const std::string& card) {
    auto hole = std::find(m.tableCards.begin(), m.tableCards.end(), "");
    if (hole != m.tableCards.end()) *hole = card;
    else m.tableCards.push_back(card);
}

void MatchRules::RerankTableCard(MatchState& m) {
    auto& t = m.tableCards;
    for (size_t index = 0; index + 1 < t.size(); ++index) {
        if (!t[index].empty()) continue;
        for (size_t j = index + 1; j < t.size(); ++j)
            if (!t[j].empty()) {
                std::swap(t[index], t[j]);
                break;
            }
    }
}

// ----------------------------------------------------------------------------- a play

int MatchRules::CreditedSeat(const MatchState& m, int seat) { return m.fourPlayers() && seat >= 2 ? seat - 2 : seat; }

PlayOutcome MatchRules::ResolvePlay(const MatchState& m, const std::string& card) {
    PlayOutcome out;
    int value = CaculateCard::GetValue(card);
    TableView table(m.tableCards);
    if (value == 1 && m.variants.Asso_Pigliatutto && !table.HasValue(1) && m.TableCount() >= 1) {
        // Ace takes all: the whole table, never a scopa and never a choice.
        out.kind = PlayOutcome::Kind::AceTakesAll;
        for (size_t i = 0; i < m.tableCards.size(); ++i)
            if (!m.tableCards[i].empty()) out.allSlots.push_back(static_cast<int>(i));
        return out;
    }
    bool enabled[64] = {};
    size_t n = std::min<size_t>(table.values.size(), 64);
    for (size_t i = 0; i < n; ++i) enabled[i] = table.enabled[i];
    auto sets = FindCaptureSets(table.values.data(), enabled, static_cast<int>(n), value);
    if (sets.empty()) return out;  // laid on the table
    // A single card of the value is taken before any sum; several singles are a choice.
    bool forced = sets.size() == 1 || (sets[0].size() == 1 && sets[1].size() >= 2);
    if (forced) {
        out.kind = PlayOutcome::Kind::Take;
        out.slots = sets[0];
        return out;
    }
    out.kind = PlayOutcome::Kind::Choose;
    if (sets[0].size() == 1) {
        for (auto& s : sets)
            if (s.size() == 1) out.choices.push_back(s);
    } else {
        out.choices = std::move(sets);
    }
    return out;
}

int MatchRules::ChooseComputerCard(const MatchState& m, int seat, bool lenient, const RandomRange& range) {
    if (seat < 0 || seat >= static_cast<int>(m.seats.size())) return -1;
    ComputerPlayer::View view;
    const auto& hand = m.seats[static_cast<size_t>(seat)].cardlist;
    view.hand = hand;
    view.handValues.reserve(hand.size());
    for (auto& name : hand) view.handValues.push_back(CaculateCard::GetValue(name));
    std::vector<CardRecord> table;
    table.reserve(m.tableCards.size());
    view.tableSlots.reserve(m.tableCards.size());
    for (auto& name : m.tableCards) table.push_back(RecordOf(name));
    for (auto& r : table) view.tableSlots.push_back(&r);
    view.tableNames = m.tableCards;
    view.asso = m.variants.Asso_Pigliatutto;
    view.lenient = lenient;
    return ComputerPlayer::ChooseCard(view, range);
}

CaptureSet MatchRules::BestCapture(const MatchState& m, const std::vector<CaptureSet>& choices) {
    if (choices.empty()) return {};
    CaptureSet best = choices.front();
    int bestCoins = 0, bestPrime = 0;
    for (auto& set : choices) {
        std::vector<CardRecord> records;
        records.reserve(set.size());
        bool settebello = false;
        for (int i : set) {
            const std::string& name = m.tableCards[static_cast<size_t>(i)];
            records.push_back(RecordOf(name));
            records.back().cardenable = true;
            settebello = settebello || name == kSettebello;
        }
        CardList list;
        for (auto& r : records) list.push_back(&r);
        int coins = CaculateCard::GetCoin(list);
        int prime = CaculateCard::GetPrimePoint(list);
        if (settebello) {
            best = set, bestCoins = coins, bestPrime = prime;
        } else if (coins > bestCoins) {
            best = set, bestCoins = coins, bestPrime = prime;
        } else if (coins == bestCoins && prime > bestPrime) {
            best = set, bestPrime = prime;
        }
    }
    return best;
}

CaptureResult MatchRules::Capture(MatchState& m, int seat, const std::string& card, const std::vector<int>& slots,
                                  bool aceTakesAll) {
    CaptureResult r;
    r.credited = CreditedSeat(m, seat);
    for (int i : slots) {
        if (i < 0 || i >= static_cast<int>(m.tableCards.size()) || m.tableCards[static_cast<size_t>(i)].empty()) continue;
        r.taken.push_back(m.tableCards[static_cast<size_t>(i)]);
        m.tableCards[static_cast<size_t>(i)].clear();
    }
    RerankTableCard(m);
    RemoveFromHand(m.seats[static_cast<size_t>(seat)], card);
    r.settebello = card == kSettebello || Contains(r.taken, kSettebello);
    // A sweep counts once the capture is off the table and the card out of the hand; the
    // round's last card never makes a scopa.
    r.scopa = !aceTakesAll && m.TableCount() == 0 && m.HandCount() + static_cast<int>(m.baseCard.size()) >= 1;
    SeatState& pile = m.seats[static_cast<size_t>(r.credited)];
    if (r.scopa) {
        ++pile.scopa;
        pile.scopaCards.push_back(card);
    }
    pile.PointCard.push_back(card);
    pile.PointCard.insert(pile.PointCard.end(), r.taken.begin(), r.taken.end());
    m.lastPointPlayer = r.credited;
    return r;
}

void MatchRules::Lay(MatchState& m, int seat, const std::string& card) {
    AddTableCard(m, card);
    RerankTableCard(m);
    RemoveFromHand(m.seats[static_cast<size_t>(seat)], card);
}

std::vector<std::string> MatchRules::FinalSweep(MatchState& m) {
    std::vector<std::string> rest;
    for (auto& name : m.tableCards)
        if (!name.empty()) rest.push_back(name);
    if (rest.empty() || m.lastPointPlayer < 0 || m.lastPointPlayer >= static_cast<int>(m.seats.size())) return {};
    auto& pile = m.seats[static_cast<size_t>(m.lastPointPlayer)].PointCard;
    pile.insert(pile.end(), rest.begin(), rest.end());
    // The table keeps naming the swept cards: the round-end record is written with them.
    m.swept = true;
    return rest;
}

// ----------------------------------------------------------------------------- the round and the match

SideValues MatchRules::ValuesOf(const MatchState& m, int seat) {
    const SeatState& s = m.seats[static_cast<size_t>(seat)];
    SideValues v;
    v.coin = ScoreRules::CoinCount(s.PointCard);
    v.point = CaculateCard::GetPrimePoint(s.PointCard);
    v.cardcount = static_cast<int>(s.PointCard.size());
    v.stebello = Contains(s.PointCard, kSettebello) ? 1 : 0;
    v.scopa = s.scopa;
    v.rebello = m.variants.Rebello && Contains(s.PointCard, kReBello) ? 1 : 0;
    v.napola = m.variants.Napola ? ScoreRules::NapolaValue(s.PointCard) : 0;
    return v;
}

RoundScore MatchRules::ScoreRound(const MatchState& m) {
    RoundScore r;
    int sides = m.fourPlayers() ? 2 : static_cast<int>(m.seats.size());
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
    for (size_t i = 0; i < score.awards.size() && i < m.seats.size(); ++i) m.seats[i].winPoint += score.awards[i].points;
}

std::vector<int> MatchRules::SeatScores(const MatchState& m) {
    std::vector<int> out;
    for (auto& s : m.seats) out.push_back(s.winPoint);
    return out;
}

Decision MatchRules::Judge(const MatchState& m) { return ScoreRules::Decide(m.Mode, SeatScores(m), m.fourPlayers()); }

bool MatchRules::CardsAccountedFor(const MatchState& m, std::string& problem) {
    // Checked after every simulated play: one bit a card, and the counts only to word a problem.
    constexpr uint64_t kWholeDeck = (uint64_t{1} << kDeckSize) - 1;
    uint64_t seen = 0, twice = 0;
    bool strange = false;
    auto mark = [&](const std::vector<std::string>& names, bool skipHoles) {
        for (auto& n : names) {
            if (skipHoles && n.empty()) continue;
            int i = DeckIndex(n);
            if (i < 0) {
                strange = true;
                return;
            }
            uint64_t bit = uint64_t{1} << i;
            twice |= seen & bit;
            seen |= bit;
        }
    };
    mark(m.baseCard, false);
    for (auto& seat : m.seats) {
        mark(seat.cardlist, false);
        mark(seat.PointCard, false);
    }
    // After the final sweep the table still names the swept cards, now in a pile.
    if (!m.swept) mark(m.tableCards, true);
    if (!strange && twice == 0 && seen == kWholeDeck) return true;

    int count[kDeckSize] = {};
    auto add = [&](const std::vector<std::string>& names, bool skipHoles) {
        for (auto& n : names) {
            if (skipHoles && n.empty()) continue;
            int i = DeckIndex(n);
            if (i < 0) {
                problem = "\"" + n + "\" is not a card";
                return false;
            }
            ++count[i];
        }
        return true;
    };
    if (!add(m.baseCard, false)) return false;
    for (auto& seat : m.seats)
        if (!add(seat.cardlist, false) || !add(seat.PointCard, false)) return false;
    if (!m.swept && !add(m.tableCards, true)) return false;
    for (int i = 0; i < kDeckSize; ++i)
        if (count[i] != 1) {
            problem = MakeCardName(kSuits[i / 10], i % 10 + 1) +
                      (count[i] == 0 ? " is missing" : " is counted " + std::to_string(count[i]) + " times");
            return false;
        }
    return true;
}

}  // namespace scopa
