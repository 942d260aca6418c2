// DataSaver's record as text — the writer and the bounded reader, both walking the one field
// list — the check that a record can be resumed, and the record of a match and back.
#include <algorithm>
#include <cfloat>
#include <map>

#include "rules/CardName.h"
#include "rules/GameConstants.h"
#include "rules/DataSaver.h"
#include "rules/JsonReader.h"
#include "rules/JsonWriter.h"

namespace scopa {

using nlohmann::ordered_json;

namespace {
constexpr int kSeatRecords = DataSaver::kSeatRecords;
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
    // Both are references: the parsed document must outlive the reader, and the reader of a seat
    // reports into the same error text as the one around it.
    const ordered_json& j;
    std::string& error;
    // Once false, Get and Seats return without reading, so the first reason stays in `error`.
    bool ok = true;

    template <class T>
    void Get(const char* key, T& out) {
        auto it = j.find(key);
        if (it == j.end() || !ok) return;
        // The range is tested on the JSON number itself, before the conversion, because get<int>()
        // would narrow a large one without complaint: 3000000000 is a valid JSON integer but does
        // not fit an int.
        bool fits;
        if constexpr (std::is_same_v<T, bool>) fits = it->is_boolean();
        else if constexpr (std::is_same_v<T, int>) fits = it->is_number_integer() && *it >= INT32_MIN && *it <= INT32_MAX;
        else if constexpr (std::is_same_v<T, float>) fits = it->is_number() && *it >= -FLT_MAX && *it <= FLT_MAX;
        else if constexpr (std::is_same_v<T, std::string>) fits = it->is_string();
        else fits = it->is_array() && std::all_of(it->begin(), it->end(), [](auto& e) { return e.is_string(); });
        if (!fits) return Refuse(std::string("\"") + key + "\" has the wrong type");
        if constexpr (std::is_same_v<T, std::string>) {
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
        // Reached only after type, range and size have passed, so a refused member leaves `out` as
        // it was.
        out = it->template get<T>();
    }
    void Refuse(const std::string& reason) {
        ok = false;
        error = reason;
    }
    // Lets Fields call the reader like a function for every member; the type of the member decides
    // at compile time whether it is read as a list of seats or as a plain value.
    template <class T>
    void operator()(const char* key, T& out) {
        if constexpr (std::is_same_v<T, std::vector<PlayerSaveData>>) Seats(key, out);
        else Get(key, out);
    }
    void Seats(const char* key, std::vector<PlayerSaveData>& out) {
        auto it = j.find(key);
        if (it == j.end() || !ok) return;
        if (!it->is_array()) return Refuse(std::string("\"") + key + "\" is not a list");
        // Fewer than four seats are accepted here; Consistent asks for exactly four in the states
        // that use them.
        if (it->size() > static_cast<size_t>(kSeatRecords)) return Refuse(std::string("\"") + key + "\" holds more than four seats");
        for (auto& s : *it) {
            if (!s.is_object()) return Refuse("a seat record is not an object");
            PlayerSaveData p;
            // The seat gets a reader of its own, with its own `ok`. Its failure has to be passed
            // on below, or the outer reader would carry on with a half-read seat.
            Reader seat{s, error};
            PlayerSaveData::Fields(p, seat);
            if (!seat.ok) return Refuse(error);
            out.push_back(std::move(p));
        }
    }
};

// Writes one member of the field list.
struct Writer {
    JsonWriter& w;
    void operator()(const char* key, const std::string& v) { w.Key(key), w.String(v); }
    void operator()(const char* key, int v) { w.Key(key), w.Int(v); }
    void operator()(const char* key, float v) { w.Key(key), w.Float(v); }
    void operator()(const char* key, bool v) { w.Key(key), w.Bool(v); }
    void operator()(const char* key, const std::vector<std::string>& v) { w.Key(key), w.StringArray(v); }
    void operator()(const char* key, const std::vector<PlayerSaveData>& seats) {
        w.Key(key);
        w.BeginArray();
        for (auto& p : seats) {
            w.BeginObject();
            // The same writer walks the seat's own field list, so the members land inside the
            // object just begun.
            PlayerSaveData::Fields(p, *this);
            w.EndObject();
        }
        w.EndArray();
    }
};

// Bit t is set when the side t has a player. The masks must agree with the table in TowardOf: two
// players sit at 0 and 2, three at 0, 1 and 3 with the top empty.
int PlayingTowardMask(int seats) {
    // Seat records are bottom (0), right (1), top (2), left (3).
    if (seats == 2) return 0b0101;
    if (seats == 3) return 0b1011;
    return 0b1111;
}
}  // namespace

// 0 stands for an unknown table size: Consistent refuses it, and ToMatch makes a match without
// seats from it.
int DataSaver::SeatCount(const std::string& m) {
    if (m == GameMode::Player2) return 2;
    if (m == GameMode::Player3) return 3;
    if (m == GameMode::Player4) return 4;
    return 0;
}

std::string DataSaver::ToJson() const {
    JsonWriter w;
    w.BeginObject();
    Fields(*this, Writer{w});
    w.EndObject();
    return w.text();
}

// Checks the form only: types, lengths and number ranges. Whether the values make a match that can
// be resumed is up to Consistent, to be asked before ToMatch, as RoundTrips does.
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
    Fields(d, r);
    if (!r.ok) return std::nullopt;
    return d;
}

// Seats number the players without gaps, while towards number the sides of the table. Seat 1 of
// two is the top (2), and seat 2 of three is the left (3). The first two rows of the table are
// empty so that the seat count can index it directly.
int DataSaver::TowardOf(int seats, int seat) {
    static const int kTowards[5][4] = {{}, {}, {0, 2, -1, -1}, {0, 1, 3, -1}, {0, 1, 2, 3}};
    if (seats < 2 || seats > 4 || seat < 0 || seat >= seats) return -1;
    return kTowards[seats][seat];
}

// The inverse of TowardOf, by trying each seat; -1 for a side without a player, such as the top
// (2) with three players.
int DataSaver::SeatOf(int seats, int toward) {
    for (int seat = 0; seat < seats; ++seat)
        if (TowardOf(seats, seat) == toward) return seat;
    return -1;
}

DataSaver DataSaver::Of(const MatchState& m, const std::string& state) {
    DataSaver r;
    r.gamestate = state;
    r.Mode = m.Mode;
    r.turn = m.turn;
    int seats = static_cast<int>(m.seats.size());
    // Stored as a side, not a seat, like the seat records; ToMatch turns it back.
    r.lastPlayerToward = m.lastPointPlayer >= 0 ? TowardOf(seats, m.lastPointPlayer) : -1;
    // Without a stored table size the text is made from the seat count, "2Player" for two seats.
    r.playermode = m.playerMode.empty() ? std::to_string(seats) + "Player" : m.playerMode;
    r.option_Asso = m.variants.Asso_Pigliatutto;
    r.option_Rebello = m.variants.Rebello;
    r.option_Napola = m.variants.Napola;
    r.Cardbase = NamesOf(m.Cardbase);
    r.tableCards = NamesOf(m.tableCards);
    r.usedCards = NamesOf(m.usedCards);
    r.baseCard = NamesOf(m.baseCard);
    // All four records exist whatever the table size, as Consistent requires. With two players,
    // seat 1 goes to record 2, and records 1 and 3 keep their defaults.
    r.playersData.resize(kSeatRecords);
    for (int t = 0; t < kSeatRecords; ++t) {
        int seat = SeatOf(seats, t);
        if (seat < 0) continue;
        const SeatState& s = m.seats[static_cast<size_t>(seat)];
        // Only the cards, scopa and winPoint are filled in; headID, stebello and rebello keep
        // their defaults.
        PlayerSaveData& p = r.playersData[static_cast<size_t>(t)];
        p.handCards = NamesOf(s.cardlist);
        p.PointCards = NamesOf(s.PointCard);
        p.scopaCards = NamesOf(s.scopaCards);
        p.scopa = s.scopa;
        p.winPoint = s.winPoint;
    }
    return r;
}

// Meant for a record that Consistent has accepted. It reports no problem itself: a seat whose
// record is absent just stays empty.
MatchState DataSaver::ToMatch() const {
    MatchState m;
    m.Mode = Mode;
    m.playerMode = playermode;
    // Filled by position, so the three options must stay in this order.
    m.variants = {option_Asso, option_Rebello, option_Napola};
    // A name that is no card is a hole on the table and left out anywhere else: a record
    // holding one is refused before it is resumed, and a match never holds a card not in the deck.
    m.Cardbase = CardsOf(Cardbase);
    // Holes keep their place: {"d-7", "", "c-2"} comes back as three slots, so the cards after a
    // hole keep their slot numbers.
    m.tableCards = CardsOf(tableCards, true);
    m.usedCards = CardsOf(usedCards);
    m.baseCard = CardsOf(baseCard);
    int seats = SeatCount(playermode);
    m.seats.resize(static_cast<size_t>(seats));
    for (int seat = 0; seat < seats; ++seat) {
        int t = TowardOf(seats, seat);
        if (t < 0 || t >= static_cast<int>(playersData.size())) continue;
        const PlayerSaveData& p = playersData[static_cast<size_t>(t)];
        SeatState& s = m.seats[static_cast<size_t>(seat)];
        s.cardlist = CardsOf(p.handCards);
        s.PointCard = CardsOf(p.PointCards);
        s.scopaCards = CardsOf(p.scopaCards);
        s.scopa = p.scopa;
        s.winPoint = p.winPoint;
    }
    m.turn = turn;
    // -1, no capture yet, becomes seat 0, and RoundTrips allows for this. Otherwise the side is
    // turned back into a seat: with three players, side 3 is seat 2.
    m.lastPointPlayer = lastPlayerToward == -1 ? 0 : SeatOf(seats, lastPlayerToward);
    return m;
}

// Takes a match through the whole path, from record to text, back to a record, through Consistent
// and into a match, then compares the two. On failure `problem` tells which stage went wrong, or
// which part differs.
bool DataSaver::RoundTrips(const MatchState& match, const std::string& gamestate, std::string& problem) {
    std::string error;
    auto read = FromJson(Of(match, gamestate).ToJson(), error);
    if (!read) {
        problem = "the record does not read back: " + error;
        return false;
    }
    if (!read->Consistent(error)) {
        problem = "the record read back is refused: " + error;
        return false;
    }
    // What the record does not keep: who captured before anyone has, and the final sweep,
    // which happens after the last record of a round.
    MatchState expected = match;
    if (expected.lastPointPlayer < 0) expected.lastPointPlayer = 0;
    expected.swept = false;
    MatchState back = read->ToMatch();
    if (back == expected) return true;
    // Keeps the first difference only: once `problem` has text, later ones are dropped.
    auto differs = [&](const char* what, bool d) {
        if (d && problem.empty()) problem = std::string("the record read back differs in ") + what;
    };
    // Needed before the comparisons, since text left by the caller would keep `differs` from
    // writing.
    problem.clear();
    differs("the match length", back.Mode != expected.Mode);
    differs("the table size", back.playerMode != expected.playerMode);
    differs("the variants", back.variants != expected.variants);
    differs("the deck", back.Cardbase != expected.Cardbase);
    differs("the stock", back.baseCard != expected.baseCard);
    differs("the dealt cards", back.usedCards != expected.usedCards);
    differs("the table", back.tableCards != expected.tableCards);
    differs("the seats", back.seats != expected.seats);
    differs("the turn", back.turn != expected.turn);
    differs("the last capturer", back.lastPointPlayer != expected.lastPointPlayer);
    return false;
}

// Stops at the first problem. State, match length and table size come first because the later
// checks depend on them. After that, `seen` tallies the card names found in each place that counts
// in this state, and the tally is judged at the end.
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
    // These two states are accepted on the checks above alone; their seats and cards are not
    // looked at.
    if (s == GameState::GAME_OPTION || s == GameState::GAME_END) return true;

    if (static_cast<int>(playersData.size()) != kSeatRecords) return fail("the record does not hold four seats");
    int playing = PlayingTowardMask(seats);
    std::map<std::string, int> seen;
    auto count = [&](const std::vector<std::string>& names, const char* where) {
        for (auto& n : names) {
            // An empty name is a hole, which only the table may have; in a hand, a pile or the
            // stock it is an unknown card.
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
        if (p.headID < -1 || p.headID >= kAvatarCount) return fail("avatar " + std::to_string(p.headID) + " out of range");
        if (p.scopa < 0 || p.winPoint < 0 || p.stebello < 0 || p.rebello < 0) return fail("a negative seat counter");
        // The avatar and counter ranges above hold for all four records, but the cards of a side
        // without a player are neither checked nor counted.
        if (!(playing & (1 << t))) continue;
        if (p.scopa != static_cast<int>(p.scopaCards.size())) return fail("scopa count and scopa cards disagree");
        // Scopa cards are also listed in the pile, so they are looked up there and not tallied;
        // counting them as well would make each appear twice.
        for (auto& c : p.scopaCards)
            if (std::find(p.PointCards.begin(), p.PointCards.end(), c) == p.PointCards.end())
                return fail("scopa card \"" + c + "\" is not in its pile");
        if (!count(p.PointCards, "captured piles")) return false;
        // At the end of a round the hands are not tallied, so the piles alone must make up the
        // deck.
        if (s == GameState::PLAYER_TURN) {
            if (p.handCards.size() > static_cast<size_t>(kCardsPerDeal)) return fail("a hand holds more than three cards");
            if (!count(p.handCards, "hands")) return false;
        }
    }
    if (s == GameState::PLAYER_TURN) {
        // Sorts a copy, which puts equal names side by side and leaves the record's own order
        // alone. Forty deck names with no two equal must be the whole deck.
        std::vector<std::string> deck = Cardbase;
        std::sort(deck.begin(), deck.end());
        bool wholeDeck = deck.size() == static_cast<size_t>(kDeckSize) &&
                         std::adjacent_find(deck.begin(), deck.end()) == deck.end() &&
                         std::all_of(deck.begin(), deck.end(), [](auto& n) { return IsDeckCardName(n); });
        if (!wholeDeck) return fail("the deck list is not the 40 cards");
        if (!count(baseCard, "stock") || !count(tableCards, "table")) return false;
        if (tableCards.size() > static_cast<size_t>(kDeckSize)) return fail("too many table slots");
        // The stock has to be a whole number of deals, and no more than the table cards and the
        // first deal leave. At three cards a hand, three players take 9 a deal, so a stock of 10
        // is refused: 10 % 9 = 1.
        int dealt = kCardsPerDeal * seats;
        int stock = static_cast<int>(baseCard.size());
        if (stock > kDeckSize - kTableCardsAtDeal - dealt || stock % dealt != 0)
            return fail("a stock of " + std::to_string(stock) + " does not fit " + std::to_string(seats) + " players");
        // The turn is a seat number, but the last capturer is a side. With three players, turn 2
        // is valid while side 2, the empty top, is not. The range of the side is tested before the
        // shift, because shifting by a negative count is undefined.
        if (turn < 0 || turn >= seats) return fail("turn " + std::to_string(turn) + " out of range");
        if (lastPlayerToward != -1 && (lastPlayerToward < 0 || lastPlayerToward > 3 || !(playing & (1 << lastPlayerToward))))
            return fail("last capturer " + std::to_string(lastPlayerToward) + " does not play");
    }
    // Every card exactly once: stock, table, hands and piles mid-round; the piles at the round's end.
    for (auto& [name, n] : seen)
        if (n != 1) return fail("card " + name + " appears " + std::to_string(n) + " times");
    // Each tallied name is a deck name that occurs once, so forty of them can only be the full
    // deck; fewer means that cards are missing.
    if (seen.size() != static_cast<size_t>(kDeckSize))
        return fail(std::to_string(seen.size()) + " cards instead of " + std::to_string(kDeckSize));
    return true;
}

}  // namespace scopa
