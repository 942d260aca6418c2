/*
 * Answers the arithmetic questions about cards given as names, records or ids: their values, sums,
 * primiera points and coins, and which table cards add up to a target. Work on names goes through
 * GetValue, while the CardId overloads read small tables and masks instead of parsing. Capture
 * sets come either from the pruned FindCaptureSets or from a full enumeration that collects its
 * candidates in the shared static resultList.
 */
#include "rules/CaculateCard.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "rules/RulesLog.h"
#include "rules/CardName.h"

namespace scopa {

// Combination only appends here, so a caller must clear it first, as EnumerateAllThenFilter does.
std::vector<std::vector<int>> CaculateCard::resultList;

int CaculateCard::GetValue(const std::string& card) {
    if (card.empty()) return 0;
    // The deck's own names, read on every play, are known at a glance.
    if (int i = DeckIndex(card); i >= 0) return i % 10 + 1;
    // Reached only by names outside the forty. The empty name returned 0 earlier without a log
    // line, so only malformed text is reported.
    auto p = ParseCardName(card);
    if (!p) {
        RulesLog::Problem("malformed card name: \"" + card + "\"");
        return 0;
    }
    return p->value;
}

bool CaculateCard::ContainsValue(const CardList& cards, int value) {
    for (const CardRecord* c : cards)
        if (c && !c->card_name.empty() && c->cardenable && GetValue(c->card_name) == value) return true;
    return false;
}

bool CaculateCard::ContainsValue(const CardList& cards, const std::string& name) {
    for (const CardRecord* c : cards)
        if (c && c->card_name == name) return true;
    return false;
}

std::vector<CaptureSet> CaculateCard::CaculateCardSum(const CardList& cards, int target) {
    resultList.clear();
    constexpr int kLocal = 64;
    int n = std::min(static_cast<int>(cards.size()), kLocal);
    int values[kLocal];
    bool enabled[kLocal];
    for (int i = 0; i < n; ++i) {
        // A null slot becomes a disabled 0 instead of being skipped, so the indices in the
        // returned sets still match positions in `cards`.
        values[i] = cards[static_cast<size_t>(i)] ? cards[static_cast<size_t>(i)]->value : 0;
        enabled[i] = cards[static_cast<size_t>(i)] && cards[static_cast<size_t>(i)]->cardenable;
    }
    return FindCaptureSets(values, enabled, n, target);
}

// Returns -1 as soon as an index is out of range or its slot is null or disabled, which can't
// equal a positive target.
int CaculateCard::Sum(const CardList& cards, const std::vector<int>& indexs) {
    int s = 0;
    for (int i : indexs) {
        if (i < 0 || i >= static_cast<int>(cards.size())) return -1;
        const CardRecord* c = cards[static_cast<size_t>(i)];
        if (!c || !c->cardenable) return -1;
        s += c->value;
    }
    return s;
}

int CaculateCard::Sum(const std::vector<std::string>& cards) {
    int s = 0;
    for (auto& c : cards) s += GetValue(c);
    return s;
}

int CaculateCard::Min(const std::vector<std::string>& cards) {
    if (cards.empty()) return 0;
    int m = GetValue(cards.front());
    for (auto& c : cards) m = std::min(m, GetValue(c));
    return m;
}

// A hole has value 0, so one hole among the cards brings the minimum down to 0.
int CaculateCard::Min(std::span<const CardId> cards) {
    if (cards.empty()) return 0;
    int m = cards.front().value();
    for (CardId c : cards) m = std::min(m, c.value());
    return m;
}

int CaculateCard::GetPrimePoint(const std::string& card) {
    int v = GetValue(card);
    if (v < 1 || v > 10) {
        if (!card.empty() && v == 0) return 0;  // already logged by GetValue
        RulesLog::Problem("no primiera points for card \"" + card + "\"");
        return 0;
    }
    return kPrimePoints[v - 1];
}

namespace {
int SuitIndex(const std::string& name) {
    if (int i = DeckIndex(name); i >= 0) return i / 10;
    size_t dash = name.find('-');
    // Without a dash, `substr` takes the whole name, so a bare "c" still maps to suit 0.
    std::string suit = name.substr(0, dash);
    if (suit == "c") return 0;
    if (suit == "d") return 1;
    if (suit == "h") return 2;
    if (suit == "s") return 3;
    return -1;
}
}  // namespace

// Keeps the best card per suit: d-7, d-6 and c-1 give 21 + 16 = 37. A missing suit adds 0, and a
// name with no known suit is skipped before it is valued.
int CaculateCard::GetPrimePoint(const std::vector<std::string>& names) {
    int best[4] = {0, 0, 0, 0};
    for (auto& name : names) {
        int suit = SuitIndex(name);
        if (suit < 0) continue;
        best[suit] = std::max(best[suit], GetPrimePoint(name));
    }
    return best[0] + best[1] + best[2] + best[3];
}

namespace {
constexpr int kSuitSize = 10;
// The primiera points of one suit's cards, by which of its values are there (bit value − 1):
// the best card's points.
constexpr auto kSuitPrimePoints = [] {
    // One entry for each of the 1024 subsets of a suit. With values 6 and 7 held (bits 5 and 6,
    // mask 96) the entry is 21; the empty subset stays 0.
    std::array<uint8_t, 1 << kSuitSize> t{};
    for (size_t held = 0; held < t.size(); ++held)
        for (int v = 1; v <= kSuitSize; ++v)
            if (held >> (v - 1) & 1)
                t[held] = static_cast<uint8_t>(std::max<int>(t[held], CaculateCard::kPrimePoints[v - 1]));
    return t;
}();
}  // namespace

int CaculateCard::GetPrimePoint(std::span<const CardId> cards) {
    // The cards as a mask of the deck, a suit's ten values side by side; a hole's bit lies
    // beyond the deck's.
    uint64_t held = 0;
    for (CardId c : cards) held |= c.bit();
    int points = 0;
    // The shift applies before the mask. For d-7, bit 16 shifted by 10 becomes bit 6, the seven's
    // place. A card listed twice sets the same bit once.
    for (int suit = 0; suit < 4; ++suit) points += kSuitPrimePoints[held >> (kSuitSize * suit) & 0x3ff];
    return points;
}

int CaculateCard::GetPrimePoint(const CardList& cardlist) {
    std::vector<std::string> names;
    names.reserve(cardlist.size());
    for (const CardRecord* c : cardlist)
        if (c) names.push_back(c->card_name);
    return GetPrimePoint(names);
}

int CaculateCard::GetCoin(const CardList& cardlist) {
    int n = 0;
    for (const CardRecord* c : cardlist)
        if (c && c->type == "d") ++n;
    return n;
}

// Depth-first choice of entry `index`; `result` needs room for `count` entries. For {0, 1, 2} and
// count 2 it appends {0,1}, {0,2}, {1,2}.
std::vector<int> CaculateCard::Combination(const std::vector<int>& list, int start, std::vector<int> result, int index,
                                           int count) {
    if (index == count) {
        resultList.emplace_back(result.begin(), result.begin() + index);
        return result;
    }
    for (int i = start; i < static_cast<int>(list.size()); ++i) {
        result[static_cast<size_t>(index)] = list[static_cast<size_t>(i)];
        // Starting at i + 1 keeps each combination ascending and free of repeats. A branch that
        // runs out of entries records nothing.
        result = Combination(list, i + 1, result, index + 1, count);
    }
    return result;
}

std::vector<CaptureSet> CaculateCard::EnumerateAllThenFilter(const CardList& cards, int target) {
    resultList.clear();
    // With values of at least 1, a set longer than the target must overshoot it. A target of 0 or
    // less leaves the loop below with no lengths to try.
    int n = std::min(target, static_cast<int>(cards.size()));
    std::vector<int> indices(cards.size());
    for (size_t i = 0; i < cards.size(); ++i) indices[i] = static_cast<int>(i);
    for (int len = 1; len <= n; ++len) Combination(indices, 0, std::vector<int>(static_cast<size_t>(len)), 0, len);
    std::vector<CaptureSet> out;
    // Filtering keeps the order of enumeration, shortest first and then by index, which is also
    // the order of the pruned search, so the two lists can be compared directly.
    for (auto& set : resultList)
        if (Sum(cards, set) == target) out.push_back(set);
    return out;
}

}  // namespace scopa
