/*
 * Translates between a position in JSON and a MatchState. Reading goes in stages and stops with
 * one message at the first that fails: the parse, the type and range of the members, whether the
 * cards and hand sizes make a possible turn, and last the rules' own check on the match built from
 * them. One Reader goes through these stages with the error text and the place of each card shown.
 * Cards the deciding seat cannot see are filled in from the rest of the deck. Writing goes the
 * other way, with the same member names.
 */
#include "app/DecidePosition.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "rules/GameConstants.h"
#include "rules/JsonReader.h"
#include "rules/JsonWriter.h"
#include "rules/MatchRules.h"

namespace scopa {

namespace {

using nlohmann::ordered_json;

// The position, a seat's object and a seat's pile: three levels, and one more to spare.
constexpr JsonReader::Limits kLimits = {DecidePosition::kMaxBytes, 4};
constexpr int kMaxPoints = 999;  // far beyond any match to 21, and no overflow when a round adds to it
constexpr size_t kShownBytes = 24;  // of a wrong value quoted in a message

// A wrong value as a message quotes it: JSON-escaped, so that it stays on one line, and cut short.
std::string Quoted(const ordered_json& v) {
    std::string text = v.is_string() ? v.get_ref<const std::string&>() : v.dump();
    // Cutting before the escaping means that no escape sequence written below is split.
    if (text.size() > kShownBytes) text = text.substr(0, kShownBytes) + "...";
    std::string out;
    JsonWriter::AppendEscaped(out, text);
    // AppendEscaped puts quotation marks round its text. They stay for a string and come off for
    // anything else, so the number 7 is shown as 7 and the string as "7".
    return v.is_string() ? out : out.substr(1, out.size() - 2);
}

// A card by its name, "d-7" as the saved record writes it or "d7" as the table's cards are named.
std::optional<CardId> CardNamed(const std::string& name) {
    if (auto c = CardId::Parse(name)) return c;
    // A name with a dash in second place has already failed as it stands, and a single character
    // has no number. For the rest a dash goes in after the first letter: "d10" is tried as "d-10".
    if (name.size() < 2 || name[1] == '-') return std::nullopt;
    return CardId::Parse(name.substr(0, 1) + "-" + name.substr(1));
}

// Reads the members of one object, each once and each known, and names the first fault.
class Reader {
public:
    explicit Reader(std::string& error) : error_(error) {}
    // The error text itself is the flag, so a Reader must start with an empty one.
    bool failed() const { return !error_.empty(); }
    // Keeps the first message and drops later ones, which may only follow from the first. The
    // result is always false, so a check can record its fault and return in one statement.
    bool Fail(const std::string& what) {
        if (error_.empty()) error_ = what;
        return false;
    }

    // The object at `where`, with only the members `known`.
    const ordered_json* Object(const ordered_json& v, const std::string& where, std::initializer_list<const char*> known) {
        // The comma operator records the fault and then gives null as the value returned.
        if (!v.is_object()) return Fail(where + " must be an object, not " + Quoted(v)), nullptr;
        for (auto& item : v.items()) {
            const std::string& key = item.key();
            if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; })) {
                std::string field;
                JsonWriter::AppendEscaped(field, key.size() > kShownBytes ? key.substr(0, kShownBytes) + "..." : key);
                return Fail(where + " has an unknown member " + field), nullptr;
            }
        }
        // Points into the caller's document, so it is good only as long as that document lives.
        return &v;
    }
    // Null means that the member is absent, and only a required one makes that a fault. `where` is
    // used in that message alone, which is why the optional variants can pass it empty.
    const ordered_json* Member(const ordered_json& o, const char* key, const std::string& where, bool required) {
        auto it = o.find(key);
        if (it == o.end()) {
            if (required) Fail(where + " lacks \"" + key + "\"");
            return nullptr;
        }
        return &*it;
    }
    // On a fault the result is `lo`, a number within the range, so the caller can read on and test
    // failed() later. The result means nothing until that test.
    int Int(const ordered_json& v, const std::string& where, int lo, int hi) {
        if (!v.is_number_integer()) return Fail(where + " must be a whole number, not " + Quoted(v)), lo;
        // A huge number must not wrap into the range.
        const bool huge = v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(hi);
        // `huge` is tested first because a large unsigned number changes its value in int64_t:
        // 18446744073709551615 would read as -1.
        if (huge || v.get<int64_t>() < lo || v.get<int64_t>() > hi)
            return Fail(where + " must be " + std::to_string(lo) + " to " + std::to_string(hi) + ", not " + Quoted(v)), lo;
        return static_cast<int>(v.get<int64_t>());
    }
    bool Bool(const ordered_json& v, const std::string& where) {
        // A fault also reads as false, so only failed() tells the two apart.
        if (!v.is_boolean()) return Fail(where + " must be true or false, not " + Quoted(v));
        return v.get<bool>();
    }
    // Reads card names and enters each card in places_, so a card shown twice is caught across the
    // hand, the table and all the piles, not just within one list. After a fault the list may be
    // incomplete, and the caller must drop it.
    std::vector<CardId> Cards(const ordered_json& v, const std::string& where) {
        std::vector<CardId> cards;
        if (!v.is_array()) return Fail(where + " must be a list of cards, not " + Quoted(v)), cards;
        if (v.size() > kDeckSize) return Fail(where + " holds more than the deck's " + std::to_string(kDeckSize) + " cards"), cards;
        for (size_t i = 0; i < v.size(); ++i) {
            const std::string at = where + "[" + std::to_string(i) + "]";
            if (!v[i].is_string()) return Fail(at + " must be a card's name, not " + Quoted(v[i])), cards;
            auto card = CardNamed(v[i].get_ref<const std::string&>());
            if (!card) return Fail(at + " " + Quoted(v[i]) + " is no card (c, d, h or s and 1 to 10, as \"d7\" or \"d-7\")"), cards;
            Place(*card, at);
            cards.push_back(*card);
        }
        return cards;
    }
    // Counts different cards: one shown twice makes no second entry.
    int seen() const { return static_cast<int>(places_.size()); }

private:
    // Every card shown stands in one place.
    void Place(CardId card, const std::string& at) {
        // emplace leaves an existing entry as it is, so `it` still names the place where the card
        // was first seen.
        auto [it, fresh] = places_.emplace(card.index(), at);
        if (!fresh) Fail(at + " \"" + card.name() + "\" is also at " + it->second);
    }
    // The caller's string, which must outlive the Reader.
    std::string& error_;
    // From a card's index to the place in the JSON where it was shown.
    std::map<int, std::string> places_;
};

// Refuses an object that names a member twice: which of the two would be meant?
ordered_json::parser_callback_t NoMemberTwice(std::string& twice) {
    // Keeps one set of names for each depth of nesting. An object that opens at depth d clears set
    // d, and its keys are reported at depth d + 1, hence keys[d - 1]. The clearing lets the seats,
    // which are siblings, use the same names. `twice` is held by reference, must outlive the parse
    // and keeps the first repeat only.
    return [&twice, keys = std::vector<std::set<std::string>>()](int depth, ordered_json::parse_event_t event,
                                                                  ordered_json& parsed) mutable {
        const size_t d = static_cast<size_t>(depth);
        if (event == ordered_json::parse_event_t::object_start) {
            if (keys.size() <= d) keys.resize(d + 1);
            keys[d].clear();
        } else if (event == ordered_json::parse_event_t::key && d >= 1 && keys.size() >= d && twice.empty()) {
            const std::string& key = parsed.get_ref<const std::string&>();
            if (!keys[d - 1].insert(key).second) JsonWriter::AppendEscaped(twice, key.substr(0, kShownBytes));
        }
        // Nothing is dropped from the document here: the caller looks at `twice` after the parse.
        return true;
    };
}

// One seat as the JSON gives it, before partners' piles are merged: the checks on hand sizes and
// on partners' points need each seat by itself.
struct SeatGiven {
    std::vector<CardId> captured;
    int scopas = 0;
    int points = 0;
    int cards = -1;  // the hand's size; -1 when not given
};

// The hands as a turn leaves them: after a deal of three each, the seats play one card at a
// time in turn, so from the deciding seat on round the table the next seats hold as many
// cards as it does until those that have played this time round, which hold one fewer.
bool HandsFitATurn(const std::vector<SeatGiven>& seats, int seat) {
    // With three seats and 3 cards in the deciding hand, the next hands may be 3 and 2: the last
    // seat has played. 2 and 3 fail because a size rises again, 3 and 1 because a seat is two
    // cards behind.
    const int n = static_cast<int>(seats.size());
    const int mine = seats[static_cast<size_t>(seat)].cards;
    int previous = mine;
    for (int k = 1; k < n; ++k) {
        int c = seats[static_cast<size_t>((seat + k) % n)].cards;
        if (c > previous || c < mine - 1) return false;
        previous = c;
    }
    return true;
}

}  // namespace

std::optional<DecidePosition> DecidePosition::Read(const std::string& json, std::string& error) {
    // Needed by the Reader below, which takes any text left here for a fault.
    error.clear();
    std::string twice;
    auto doc = JsonReader::Parse(json, kLimits, error, NoMemberTwice(twice));
    if (!doc) {
        error = "the position is " + error;
        return std::nullopt;
    }
    if (!twice.empty()) {
        error = "the member " + twice + " is given twice";
        return std::nullopt;
    }
    Reader r(error);
    const ordered_json* top = r.Object(*doc, "the position",
                                       {"players", "seat", "hand", "table", "seats", "stock", "lastCapture", "variants", "mode"});
    if (!top) return std::nullopt;
    auto need = [&](const char* key) { return r.Member(*top, key, "the position", true); };

    const ordered_json* players = need("players");
    if (!players) return std::nullopt;
    // The type is tested first because 2.0 would compare equal to 2. A wrong number ends the
    // reading at once, since the size of the seat list and the range of the seats depend on it.
    if (!players->is_number_integer() || (*players != 2 && *players != 3 && *players != 4)) {
        r.Fail("\"players\" must be 2, 3 or 4, not " + Quoted(*players));
        return std::nullopt;
    }
    const int n = players->get<int>();
    const ordered_json* seatValue = need("seat");
    if (!seatValue) return std::nullopt;
    // A wrong seat comes back as 0 with the fault recorded; the test of failed() below stops
    // before the cards are read.
    const int seat = r.Int(*seatValue, "\"seat\"", 0, n - 1);

    DecidePosition p;
    MatchState& m = p.match;
    p.seat = seat;
    const ordered_json* mode = need("mode");
    if (!mode) return std::nullopt;
    if (!mode->is_string() || (*mode != GameMode::OneRound && *mode != GameMode::Point11 && *mode != GameMode::Point21)) {
        r.Fail("\"mode\" must be \"OneRound\", \"Point11\" or \"Point21\", not " + Quoted(*mode));
        return std::nullopt;
    }
    // A variant that is left out keeps the value a new MatchState has.
    if (const ordered_json* v = r.Member(*top, "variants", "the position", false)) {
        const ordered_json* o = r.Object(*v, "\"variants\"", {"aceTakesAll", "reBello", "napola"});
        if (!o) return std::nullopt;
        if (auto* b = r.Member(*o, "aceTakesAll", "", false)) m.variants.Asso_Pigliatutto = r.Bool(*b, "\"variants.aceTakesAll\"");
        if (auto* b = r.Member(*o, "reBello", "", false)) m.variants.Rebello = r.Bool(*b, "\"variants.reBello\"");
        if (auto* b = r.Member(*o, "napola", "", false)) m.variants.Napola = r.Bool(*b, "\"variants.napola\"");
    }
    if (r.failed()) return std::nullopt;

    const ordered_json* hand = need("hand");
    const ordered_json* table = need("table");
    const ordered_json* seats = need("seats");
    const ordered_json* stock = need("stock");
    if (!hand || !table || !seats || !stock) return std::nullopt;
    std::vector<CardId> handCards = r.Cards(*hand, "\"hand\"");
    std::vector<CardId> tableCards = r.Cards(*table, "\"table\"");
    if (r.failed()) return std::nullopt;
    // The deciding seat needs at least one card to play.
    if (handCards.empty() || handCards.size() > kCardsPerDeal) {
        r.Fail("\"hand\" must hold 1 to " + std::to_string(kCardsPerDeal) + " cards, not " + std::to_string(handCards.size()));
        return std::nullopt;
    }
    if (!seats->is_array() || static_cast<int>(seats->size()) != n) {
        r.Fail("\"seats\" must be a list of " + std::to_string(n) + " seats, one for each player in turn order");
        return std::nullopt;
    }
    std::vector<SeatGiven> given(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const std::string where = "\"seats[" + std::to_string(i) + "]";
        const ordered_json* s = r.Object((*seats)[static_cast<size_t>(i)], where + "\"", {"captured", "scopas", "points", "cards"});
        if (!s) return std::nullopt;
        SeatGiven& g = given[static_cast<size_t>(i)];
        if (auto* v = r.Member(*s, "captured", where + "\"", true)) g.captured = r.Cards(*v, where + ".captured\"");
        // A scopa brings at least two cards, so half the deck is the most there can be. The closer
        // test against the pile has to wait until partners are merged.
        if (auto* v = r.Member(*s, "scopas", where + "\"", true)) g.scopas = r.Int(*v, where + ".scopas\"", 0, kDeckSize / 2);
        if (auto* v = r.Member(*s, "points", where + "\"", true)) g.points = r.Int(*v, where + ".points\"", 0, kMaxPoints);
        // The deciding seat may leave out "cards", since "hand" gives the number; if it is there,
        // the two must agree.
        if (auto* v = r.Member(*s, "cards", where + "\"", i != seat)) g.cards = r.Int(*v, where + ".cards\"", 0, kCardsPerDeal);
        if (r.failed()) return std::nullopt;
        if (i == seat && g.cards >= 0 && g.cards != static_cast<int>(handCards.size()))
            return r.Fail(where + ".cards\" is " + std::to_string(g.cards) + ", but \"hand\" holds " +
                          std::to_string(handCards.size())),
                   std::nullopt;
        if (i == seat) g.cards = static_cast<int>(handCards.size());
    }
    const int stockCount = r.Int(*stock, "\"stock\"", 0, kDeckSize);
    int lastCapture = -1;
    // Left out and null mean the same, and both leave -1.
    if (const ordered_json* v = r.Member(*top, "lastCapture", "the position", false); v && !v->is_null())
        lastCapture = r.Int(*v, "\"lastCapture\" (a seat, or null before anyone has captured)", 0, n - 1);
    if (r.failed()) return std::nullopt;

    // What is counted must be the deck.
    int hidden = stockCount;
    for (int i = 0; i < n; ++i)
        if (i != seat) hidden += given[static_cast<size_t>(i)].cards;
    // At the start of a round for two, a hand of 3 and a table of 4 make 7 seen, the other hand of
    // 3 and a stock of 30 make 33 hidden: 40 together. The filling of the hidden hands below
    // relies on this sum.
    if (r.seen() + hidden != kDeckSize)
        return r.Fail("the position holds " + std::to_string(r.seen() + hidden) + " cards, not the deck's " +
                      std::to_string(kDeckSize) + " (hand, table and captured " + std::to_string(r.seen()) +
                      ", the other hands and the stock " + std::to_string(hidden) + ")"),
               std::nullopt;
    if (stockCount % (kCardsPerDeal * n) != 0)
        return r.Fail("\"stock\" holds " + std::to_string(stockCount) + " cards: every deal gives " +
                      std::to_string(kCardsPerDeal) + " to each of " + std::to_string(n) + " players, so it is a multiple of " +
                      std::to_string(kCardsPerDeal * n)),
               std::nullopt;
    if (!HandsFitATurn(given, seat))
        return r.Fail("the hands' sizes (\"cards\") do not fit a turn: after the deciding seat, in turn order, each seat "
                      "holds as many cards as it, then those that have played this time round one fewer"),
               std::nullopt;

    // The four-player game keeps a partnership's pile, scopas and points on its first seat.
    const bool four = n == 4;
    // The seat that keeps the pile for seat i: with four players 0 and 2 give 0, 1 and 3 give 1;
    // otherwise each seat keeps its own.
    auto side = [&](int i) { return four ? i % 2 : i; };
    if (four)
        for (int i = 0; i < 2; ++i)
            if (given[static_cast<size_t>(i)].points != given[static_cast<size_t>(i + 2)].points)
                return r.Fail("\"seats[" + std::to_string(i) + "].points\" and \"seats[" + std::to_string(i + 2) +
                              "].points\" differ: partners share their match points"),
                       std::nullopt;
    // The loops below index m.seats by seat, so the players are seated first.
    MatchRules::SeatPlayers(m, n);
    MatchRules::NewDeck(m);
    m.Mode = mode->get<std::string>();
    for (int i = 0; i < n; ++i) {
        SeatState& pile = m.seats[static_cast<size_t>(side(i))];
        const SeatGiven& g = given[static_cast<size_t>(i)];
        pile.PointCard.insert(pile.PointCard.end(), g.captured.begin(), g.captured.end());
        pile.scopa += g.scopas;
        // Assigned and not added: partners were found equal above, and a sum would double their
        // points.
        pile.winPoint = g.points;
    }
    for (int i = 0; i < n; ++i) {
        // Tested on the merged pile, so one partner may list the scopa and the other its two
        // cards.
        const SeatState& pile = m.seats[static_cast<size_t>(side(i))];
        // A scopa takes at least one table card besides the card played.
        if (side(i) == i && pile.scopa * 2 > static_cast<int>(pile.PointCard.size()))
            return r.Fail(std::string(four ? "the partnership of " : "") + "\"seats[" + std::to_string(i) + "]\" has " +
                          std::to_string(pile.scopa) + " scopas but " + std::to_string(pile.PointCard.size()) +
                          " cards captured: each scopa brings two at least"),
                   std::nullopt;
    }
    // The last capturer stays from one round to the next until someone captures, so it may
    // be known while no pile is; but a capture always names it.
    bool anyCaptured = std::any_of(m.seats.begin(), m.seats.end(), [](const SeatState& s) { return !s.PointCard.empty(); });
    if (lastCapture < 0 && anyCaptured)
        return r.Fail("cards have been captured, so \"lastCapture\" must name the seat that captured last"), std::nullopt;

    // The hidden cards, in deck order, to the other hands and then to the stock: the search
    // never reads them (it imagines them anew from what the seat has not seen).
    uint64_t shown = 0;
    // One bit for each card. The loop over the deck below reads bit i as the card with index i, so
    // bit() and FromIndex() must agree.
    for (CardId c : handCards) shown |= c.bit();
    for (CardId c : tableCards) shown |= c.bit();
    for (const SeatState& s : m.seats)
        for (CardId c : s.PointCard) shown |= c.bit();
    std::vector<CardId> unseen;
    for (int i = 0; i < kDeckSize; ++i)
        if (!(shown >> i & 1)) unseen.push_back(CardId::FromIndex(i));
    // The sum checked above makes `unseen` exactly as long as the other hands and the stock
    // together. So `next` cannot run past the end, and what is left after the hands is the stock.
    size_t next = 0;
    for (int i = 0; i < n; ++i) {
        auto& cardlist = m.seats[static_cast<size_t>(i)].cardlist;
        if (i == seat) cardlist = handCards;
        else for (int k = 0; k < given[static_cast<size_t>(i)].cards; ++k) cardlist.push_back(unseen[next++]);
    }
    m.baseCard.assign(unseen.begin() + static_cast<long>(next), unseen.end());
    m.usedCards.clear();
    // Whatever is not in the stock counts as used, the cards just filled into the other hands
    // included, in the order of Cardbase.
    for (CardId c : m.Cardbase)
        if (std::find(m.baseCard.begin(), m.baseCard.end(), c) == m.baseCard.end()) m.usedCards.push_back(c);
    m.tableCards = tableCards;
    m.turn = seat;
    m.lastPointPlayer = lastCapture;
    std::string problem;
    // Runs on the finished match, so it also covers the steps that built it.
    if (!MatchRules::CardsAccountedFor(m, problem)) return r.Fail("the position does not add up: " + problem), std::nullopt;
    return p;
}

// Shows the deciding seat's hand by name, but the other hands and the stock by their size only.
// `seat` must be an index into m.seats: it is not checked here.
std::string DecidePosition::Write(const MatchState& m, int seat) {
    const int n = static_cast<int>(m.seats.size());
    auto names = [](const std::vector<CardId>& cards) {
        std::vector<std::string> out;
        for (CardId c : cards)
            if (!c.none()) out.push_back(c.name());
        return out;
    };
    JsonWriter w;
    w.BeginObject();
    w.Key("players");
    w.Int(n);
    w.Key("seat");
    w.Int(seat);
    w.Key("hand");
    w.StringArray(names(m.seats[static_cast<size_t>(seat)].cardlist));
    w.Key("table");
    // While `swept` is set the table is written as empty, whatever tableCards still holds.
    w.StringArray(m.swept ? std::vector<std::string>{} : names(m.tableCards));
    w.Key("seats");
    w.BeginArray();
    for (int i = 0; i < n; ++i) {
        const SeatState& s = m.seats[static_cast<size_t>(i)];
        w.BeginObject();
        w.Key("captured");
        w.StringArray(names(s.PointCard));
        w.Key("scopas");
        w.Int(s.scopa);
        w.Key("points");
        // With four players the points stand on a partnership's first seat, so seats 2 and 3
        // repeat those of 0 and 1; Read refuses partners that differ. Captured cards and scopas
        // are written as each seat holds them, since Read adds them up.
        w.Int(m.seats[static_cast<size_t>(m.fourPlayers() ? i % 2 : i)].winPoint);
        w.Key("cards");
        w.Int(static_cast<long long>(s.cardlist.size()));
        w.EndObject();
    }
    w.EndArray();
    w.Key("stock");
    w.Int(static_cast<long long>(m.baseCard.size()));
    if (m.lastPointPlayer >= 0) {  // left out before anyone has captured
        w.Key("lastCapture");
        w.Int(m.lastPointPlayer);
    }
    w.Key("variants");
    w.BeginObject();
    w.Key("aceTakesAll");
    w.Bool(m.variants.Asso_Pigliatutto);
    w.Key("reBello");
    w.Bool(m.variants.Rebello);
    w.Key("napola");
    w.Bool(m.variants.Napola);
    w.EndObject();
    w.Key("mode");
    w.String(m.Mode);
    w.EndObject();
    return w.text();
}

}  // namespace scopa
