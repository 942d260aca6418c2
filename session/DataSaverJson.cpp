// DataSaver's record as text: the writer, the bounded reader and the check that a record can
// be resumed. Pure: no scene and no store, so that it can be tested and fuzzed on its own.
#include <algorithm>
#include <cfloat>
#include <map>

#include "rules/CardName.h"
#include "rules/GameConstants.h"
#include "session/DataSaver.h"
#include "session/JsonReader.h"
#include "session/JsonWriter.h"

namespace scopa {

using nlohmann::ordered_json;

namespace {
constexpr int kSeatRecords = 4;  // bottom, right, top, left
constexpr int kAvatarCount = 12;
// What a real record can hold, with room to spare: no list is longer than the deck and no name
// longer than "PLAYER_TURN". The text may be as long as the writer makes the largest record
// within those bounds (640 names of 64 escaped bytes, 260 KB), so every record read can be
// written and read again; the game's own are under 16 KiB.
constexpr size_t kMaxListEntries = kDeckSize;
constexpr size_t kMaxNameBytes = 64;
constexpr JsonReader::Limits kRecordLimits = {512 * 1024, 8};  // a seat's list sits 4 levels deep

// Reads one member into `out` when present; a member of the wrong type or size makes the
// record unreadable.
struct Reader {
    // Both members are references, so the parsed document and the error text must outlive the
    // reader.
    const ordered_json& j;
    std::string& error;
    // Turns false at the first refusal and stays so. Later Get calls then do nothing, and `error`
    // keeps the first reason.
    bool ok = true;

    // The type of `out` picks the check at compile time; whatever is not a bool, int, float or
    // string is treated as a list of strings. `out` is assigned only at the end, so an absent or
    // refused member keeps its default.
    template <class T>
    void Get(const char* key, T& out) {
        auto it = j.find(key);
        if (it == j.end() || !ok) return;
        // Range is tested on the JSON number, before the conversion narrows it: 2147483648 is
        // refused for an int and 1e39 for a float.
        bool fits;
        if constexpr (std::is_same_v<T, bool>) fits = it->is_boolean();
        else if constexpr (std::is_same_v<T, int>) fits = it->is_number_integer() && *it >= INT32_MIN && *it <= INT32_MAX;
        else if constexpr (std::is_same_v<T, float>) fits = it->is_number() && *it >= -FLT_MAX && *it <= FLT_MAX;
        else if constexpr (std::is_same_v<T, std::string>) fits = it->is_string();
        else fits = it->is_array() && std::all_of(it->begin(), it->end(), [](auto& e) { return e.is_string(); });
        // A number out of range is refused with this same message.
        if (!fits) return Refuse(std::string("\"") + key + "\" has the wrong type");
        if constexpr (std::is_same_v<T, std::string>) {
            // The length is in bytes, not letters, so an accented letter in UTF-8 counts as two or
            // more. The reference avoids copying a text that may be refused.
            if (it->template get_ref<const std::string&>().size() > kMaxNameBytes)
                return Refuse(std::string("\"") + key + "\" is longer than " + std::to_string(kMaxNameBytes) + " bytes");
        } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
            if (it->size() > kMaxListEntries)
                return Refuse(std::string("\"") + key + "\" holds more than " + std::to_string(kMaxListEntries) + " names");
            for (auto& e : *it)
                if (e.template get_ref<const std::string&>().size() > kMaxNameBytes)
                    return Refuse(std::string("\"") + key + "\" holds a name longer than " +
                                  std::to_string(kMaxNameBytes) + " bytes");
        }
        out = it->template get<T>();
    }
    void Refuse(const std::string& reason) {
        ok = false;
        error = reason;
    }
};

// Bit t is set when seat record t takes part. Two players sit at bottom and top, bits 0 and 2;
// three sit at bottom, right and left, bits 0, 1 and 3. Any other count gives all four, so an
// unknown table size must be refused before the call.
int PlayingTowardMask(int seats) {
    // Seat records are bottom (0), right (1), top (2), left (3).
    if (seats == 2) return 0b0101;
    if (seats == 3) return 0b1011;
    return 0b1111;
}
}  // namespace

int DataSaver::SeatCount(const std::string& m) {
    if (m == GameMode::Player2) return 2;
    if (m == GameMode::Player3) return 3;
    if (m == GameMode::Player4) return 4;
    return 0;
}

// The keys must match those in FromJson letter for letter. A key renamed on one side only raises
// no error: the member is then absent for the reader and quietly comes back as its default.
std::string DataSaver::ToJson() const {
    JsonWriter w;
    w.BeginObject();
    w.Key("gamestate"), w.String(gamestate);
    w.Key("Mode"), w.String(Mode);
    w.Key("turn"), w.Int(turn);
    w.Key("lastPlayerToward"), w.Int(lastPlayerToward);
    w.Key("roundTime"), w.Float(roundTime);
    w.Key("playermode"), w.String(playermode);
    w.Key("isStandardMode"), w.Bool(isStandardMode);
    w.Key("isCustomMode"), w.Bool(isCustomMode);
    w.Key("option_Asso"), w.Bool(option_Asso);
    w.Key("option_Rebello"), w.Bool(option_Rebello);
    w.Key("option_Napola"), w.Bool(option_Napola);
    w.Key("Cardbase"), w.StringArray(Cardbase);
    w.Key("tableCards"), w.StringArray(tableCards);
    w.Key("usedCards"), w.StringArray(usedCards);
    w.Key("baseCard"), w.StringArray(baseCard);
    w.Key("playersData");
    w.BeginArray();
    // Seats carry no name or number of their own, so the order of the list must be kept.
    for (auto& p : playersData) {
        w.BeginObject();
        w.Key("headID"), w.Int(p.headID);
        w.Key("handCards"), w.StringArray(p.handCards);
        w.Key("PointCards"), w.StringArray(p.PointCards);
        w.Key("scopaCards"), w.StringArray(p.scopaCards);
        w.Key("scopa"), w.Int(p.scopa);
        w.Key("stebello"), w.Int(p.stebello);
        w.Key("rebello"), w.Int(p.rebello);
        w.Key("winPoint"), w.Int(p.winPoint);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    return w.text();
}

// Checks form only: types, lengths and ranges. Unknown keys are ignored, and a record that reads
// well may still be refused by Consistent.
std::optional<DataSaver> DataSaver::FromJson(const std::string& text, std::string& error) {
    auto parsed = JsonReader::Parse(text, kRecordLimits, error);
    if (!parsed) return std::nullopt;
    const ordered_json& j = *parsed;
    if (!j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    DataSaver d;
    Reader r{j, error};
    r.Get("gamestate", d.gamestate);
    r.Get("Mode", d.Mode);
    r.Get("turn", d.turn);
    r.Get("lastPlayerToward", d.lastPlayerToward);
    r.Get("roundTime", d.roundTime);
    r.Get("playermode", d.playermode);
    r.Get("isStandardMode", d.isStandardMode);
    r.Get("isCustomMode", d.isCustomMode);
    r.Get("option_Asso", d.option_Asso);
    r.Get("option_Rebello", d.option_Rebello);
    r.Get("option_Napola", d.option_Napola);
    r.Get("Cardbase", d.Cardbase);
    r.Get("tableCards", d.tableCards);
    r.Get("usedCards", d.usedCards);
    r.Get("baseCard", d.baseCard);
    // One look is enough for all the members above, because the reader stops at its first refusal.
    if (!r.ok) return std::nullopt;
    // A missing list is no error here and leaves the record without seats; Consistent refuses that
    // in the states that need them.
    if (auto it = j.find("playersData"); it != j.end()) {
        if (!it->is_array()) {
            error = "\"playersData\" is not a list";
            return std::nullopt;
        }
        // Tested before the loop, so no more than four seats are ever built. Fewer are let through
        // at this point.
        if (it->size() > static_cast<size_t>(kSeatRecords)) {
            error = "\"playersData\" holds more than four seats";
            return std::nullopt;
        }
        for (auto& s : *it) {
            if (!s.is_object()) {
                error = "a seat record is not an object";
                return std::nullopt;
            }
            PlayerSaveData p;
            // Each seat has its own reader but shares the error text, and one bad seat refuses the
            // whole record.
            Reader sr{s, error};
            sr.Get("headID", p.headID);
            sr.Get("handCards", p.handCards);
            sr.Get("PointCards", p.PointCards);
            sr.Get("scopaCards", p.scopaCards);
            sr.Get("scopa", p.scopa);
            sr.Get("stebello", p.stebello);
            sr.Get("rebello", p.rebello);
            sr.Get("winPoint", p.winPoint);
            if (!sr.ok) return std::nullopt;
            d.playersData.push_back(std::move(p));
        }
    }
    return d;
}

// Goes from the plain words to the cards: state, match length and table size first, then each
// seat, then the deck, stock and turn. Card names met on the way are counted in `seen`, and the
// last step requires forty different names, each met once.
bool DataSaver::Consistent(std::string& problem) const {
    auto fail = [&](const std::string& p) {
        problem = p;
        return false;
    };
    const std::string& s = gamestate;
    if (s != GameState::GAME_OPTION && s != GameState::PLAYER_TURN && s != GameState::ROUND_END &&
        s != GameState::GAME_END)
        return fail("unknown state \"" + s + "\"");
    if (Mode != GameMode::OneRound && Mode != GameMode::Point11 && Mode != GameMode::Point21)
        return fail("unknown match length \"" + Mode + "\"");
    int seats = SeatCount(playermode);
    if (seats == 0) return fail("unknown table size \"" + playermode + "\"");
    // In these two states nothing further is checked, so neither seats nor cards have to add up.
    if (s == GameState::GAME_OPTION || s == GameState::GAME_END) return true;

    // Four records are required even at a table for two or three.
    if (static_cast<int>(playersData.size()) != kSeatRecords) return fail("the record does not hold four seats");
    int playing = PlayingTowardMask(seats);
    std::map<std::string, int> seen;
    // Sets `problem` itself, which is why its callers return false directly and do not go through
    // `fail`.
    auto count = [&](const std::vector<std::string>& names, const char* where) {
        for (auto& n : names) {
            // Only the table may have empty names. They are slots without a card, so they are
            // skipped and not counted.
            if (n.empty() && std::string(where) == "table") continue;
            if (!IsDeckCardName(n)) {
                problem = std::string("unknown card \"") + n + "\" in the " + where;
                return false;
            }
            ++seen[n];
        }
        return true;
    };
    for (int t = 0; t < kSeatRecords; ++t) {
        const PlayerSaveData& p = playersData[static_cast<size_t>(t)];
        // -1 is allowed besides the avatars 0 to 11. This check and the next one also cover seats
        // that take no part.
        if (p.headID < -1 || p.headID >= kAvatarCount) return fail("avatar " + std::to_string(p.headID) + " out of range");
        if (p.scopa < 0 || p.winPoint < 0 || p.stebello < 0 || p.rebello < 0) return fail("a negative seat counter");
        // Cards listed under a seat that does not play are neither checked nor counted.
        if (!(playing & (1 << t))) continue;
        if (p.scopa != static_cast<int>(p.scopaCards.size())) return fail("scopa count and scopa cards disagree");
        // Scopa cards are also listed in the pile. They are looked up there and not counted a
        // second time, or each would appear twice in `seen`.
        for (auto& c : p.scopaCards)
            if (std::find(p.PointCards.begin(), p.PointCards.end(), c) == p.PointCards.end())
                return fail("scopa card \"" + c + "\" is not in its pile");
        if (!count(p.PointCards, "captured piles")) return false;
        // Hands matter only in the middle of a round. At the round's end they are not looked at,
        // and the piles alone must make up the deck.
        if (s == GameState::PLAYER_TURN) {
            if (p.handCards.size() > static_cast<size_t>(kCardsPerDeal)) return fail("a hand holds more than three cards");
            if (!count(p.handCards, "hands")) return false;
        }
    }
    if (s == GameState::PLAYER_TURN) {
        // Sorting a copy puts equal names side by side for the duplicate test and leaves the
        // stored order alone. Forty entries, all card names and no two alike, can only be the
        // whole deck.
        std::vector<std::string> deck = Cardbase;
        std::sort(deck.begin(), deck.end());
        bool wholeDeck = deck.size() == static_cast<size_t>(kDeckSize) &&
                         std::adjacent_find(deck.begin(), deck.end()) == deck.end() &&
                         std::all_of(deck.begin(), deck.end(), [](auto& n) { return IsDeckCardName(n); });
        if (!wholeDeck) return fail("the deck list is not the 40 cards");
        if (!count(baseCard, "stock") || !count(tableCards, "table")) return false;
        if (tableCards.size() > static_cast<size_t>(kDeckSize)) return fail("too many table slots");
        // Cards leave the stock a full deal at a time, so what remains must be a multiple of one
        // deal. Three players take 9, so a stock of 18 passes and one of 20 does not. The upper
        // limit takes off the table cards and the first deal, which have already left.
        int dealt = kCardsPerDeal * seats;
        int stock = static_cast<int>(baseCard.size());
        if (stock > kDeckSize - kTableCardsAtDeal - dealt || stock % dealt != 0)
            return fail("a stock of " + std::to_string(stock) + " does not fit " + std::to_string(seats) + " players");
        // `turn` counts players, while `lastPlayerToward` below names a seat record. With two
        // players the turn is 0 or 1, but the last capturer is 0 or 2.
        if (turn < 0 || turn >= seats) return fail("turn " + std::to_string(turn) + " out of range");
        // The range is tested before the shift, so the shift is only ever by 0 to 3.
        if (lastPlayerToward != -1 && (lastPlayerToward < 0 || lastPlayerToward > 3 || !(playing & (1 << lastPlayerToward))))
            return fail("last capturer " + std::to_string(lastPlayerToward) + " does not play");
    }
    // Every card exactly once: stock, table, hands and piles mid-round; the piles at the round's end.
    for (auto& [name, n] : seen)
        if (n != 1) return fail("card " + name + " appears " + std::to_string(n) + " times");
    // The loop above finds duplicates but cannot notice a card that is nowhere; the number of
    // different names does.
    if (seen.size() != static_cast<size_t>(kDeckSize))
        return fail(std::to_string(seen.size()) + " cards instead of " + std::to_string(kDeckSize));
    return true;
}

}  // namespace scopa
