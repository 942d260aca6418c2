#pragma once
// CardId: a card of the deck in one byte — its place in the deck order (c-1 = 0 … s-10 = 39) —
// or none, a table hole. The rules work on ids; names ("d-7") are read and written only where
// a match meets text: the saved record, the scene's cards, the simulation's lines. A name that
// is not one of the forty gives none, so outside input can never make a card that is not there.
#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rules/CardName.h"
#include "rules/GameConstants.h"

namespace scopa {

namespace detail {
// Suit and value by the card's byte, so that reading a card on every play takes no division
// and no branch; the bytes beyond the deck read as none.
template <class Of>
constexpr std::array<int8_t, 256> ByCardByte(Of of) {
    std::array<int8_t, 256> t{};
    for (int i = 0; i < 256; ++i) t[static_cast<size_t>(i)] = static_cast<int8_t>(of(i < kDeckSize ? i : -1));
    return t;
}
inline constexpr std::array<int8_t, 256> kCardSuits = ByCardByte([](int i) { return i < 0 ? -1 : i / 10; });
inline constexpr std::array<int8_t, 256> kCardValues = ByCardByte([](int i) { return i < 0 ? 0 : i % 10 + 1; });
}  // namespace detail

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
    constexpr int suit() const { return detail::kCardSuits[index_]; }    // c, d, h, s as 0–3, -1 for none
    constexpr int value() const { return detail::kCardValues[index_]; }  // 1–10, 0 for none
    constexpr bool coins() const { return suit() == 1; }
    // Bit `index` of a mask of the deck; none's is the highest, beyond the forty.
    constexpr uint64_t bit() const { return uint64_t{1} << (index_ & 63); }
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
std::vector<std::string> NamesOf(std::span<const CardId> cards);
// The cards a list of names stands for. A name that is no card becomes a hole with `holes`,
// and is left out without it.
std::vector<CardId> CardsOf(const std::vector<std::string>& names, bool holes = false);

}  // namespace scopa
