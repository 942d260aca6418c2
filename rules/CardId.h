#pragma once
// CardId: a card of the deck in one byte — its place in the deck order (c-1 = 0 … s-10 = 39) —
// or none, a table hole. The rules work on ids; names ("d-7") are read and written only where
// a match meets text: the saved record, the scene's cards, the simulation's lines. A name that
// is not one of the forty gives none, so outside input can never make a card that is not there.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/CardName.h"
#include "rules/GameConstants.h"

namespace scopa {

class CardId {
public:
    constexpr CardId() = default;  // none
    // From a name; none for "" and for anything that is not a deck card. Implicit for a
    // literal, so that a card reads as its name where one is written out.
    constexpr CardId(const char* name) : CardId(std::string_view(name)) {}  // NOLINT
    constexpr explicit CardId(std::string_view name) : index_(FromIndex(DeckIndex(name)).index_) {}
    // The card at a place of the deck order; none outside 0–39.
    static constexpr CardId FromIndex(int i) {
        CardId c;
        if (i >= 0 && i < kDeckSize) c.index_ = static_cast<uint8_t>(i);
        return c;
    }
    static constexpr CardId Of(int suit, int value) {
        return suit >= 0 && suit < 4 && value >= 1 && value <= 10 ? FromIndex(suit * 10 + value - 1) : CardId{};
    }
    // The card a name stands for; nullopt for anything but the forty names.
    static std::optional<CardId> Parse(std::string_view name) {
        CardId c(name);
        return c.none() ? std::nullopt : std::optional<CardId>(c);
    }

    constexpr bool none() const { return index_ == kNone; }
    constexpr int index() const { return none() ? -1 : index_; }  // -1 for none
    constexpr int suit() const { return none() ? -1 : index_ / 10; }  // c, d, h, s as 0–3
    constexpr int value() const { return none() ? 0 : index_ % 10 + 1; }  // 1–10, 0 for none
    constexpr bool coins() const { return suit() == 1; }
    constexpr uint64_t bit() const { return none() ? 0 : uint64_t{1} << index_; }
    char suitLetter() const { return none() ? '\0' : "cdhs"[index_ / 10]; }
    // "d-7"; "" for none. From a table made once: no allocation.
    const std::string& name() const;

    friend constexpr bool operator==(CardId, CardId) = default;
    friend constexpr auto operator<=>(CardId, CardId) = default;
    friend std::ostream& operator<<(std::ostream& os, CardId c);

private:
    static constexpr uint8_t kNone = 0xff;
    uint8_t index_ = kNone;
};

// Where cards meet text: the names of a list of cards, holes as "".
std::vector<std::string> NamesOf(const std::vector<CardId>& cards);
// The cards a list of names stands for. A name that is no card becomes a hole with `holes`,
// and is left out without it.
std::vector<CardId> CardsOf(const std::vector<std::string>& names, bool holes = false);

}  // namespace scopa
