// A saved record that cannot be continued — not JSON, too big or too deep, the wrong shape,
// types or sizes, or a match that cannot exist — is refused at start-up: one error line, the
// text kept aside, nothing else in the store touched, and a new match of the player's stored
// options dealt instead (a classical one when those are not valid).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "platform/PrefStore.h"
#include "rules/DataSaver.h"
#include "scenario/GameFixture.h"
#include "scoring/RoundRig.h"
#include "session/Option.h"
#include "settings/MPlayerPrefs.h"

namespace scopa {
namespace {

using nlohmann::ordered_json;
using Edit = std::function<std::string(ordered_json)>;

// A real record of a three-player match to 11, at the human's turn in the last but one deal
// (9 cards in the stock), after the human has captured.
const ordered_json& GoodRecord() {
    static const ordered_json record = [] {
        scenario::GameFixture g(13);
        g.Step();
        scenario::StartMatch({3, "Point11", false, true, false});
        EXPECT_TRUE(scenario::PlayUntil(g, [] {
            Dealer* d = Dealer::single;
            return d->lastPointPlayer() && d->match().baseCard.size() == 9 && !d->player_main->state().PointCard.empty();
        }));
        return ordered_json::parse(MPlayerPrefs::GetString(DataSaver::kKey));
    }();
    return record;
}

std::string Text(const ordered_json& j) { return j.dump(4); }

// Fills the human's hand from the stock up to `n` cards.
ordered_json HandFromStock(ordered_json j, size_t n) {
    auto& stock = j["baseCard"];
    while (j["playersData"][0]["handCards"].size() < n) {
        j["playersData"][0]["handCards"].push_back(stock[0]);
        stock.erase(0);
    }
    return j;
}

// `n` card names, every one a real card.
ordered_json Names(size_t n) {
    ordered_json list = ordered_json::array();
    for (size_t i = 0; i < n; ++i) list.push_back("d-" + std::to_string(i % 10 + 1));
    return list;
}

struct DamageCase {
    const char* name;
    Edit edit;
    const char* reason;  // part of the error line; null: not refused (no record at all)
};

const DamageCase kDamageCases[] = {
    {"NotJson", [](ordered_json) { return std::string("{\"gamestate\": \"PLAYER_TURN\", "); }, "not JSON"},
    {"JsonArray", [](ordered_json) { return std::string("[\"PLAYER_TURN\", 0, 1]"); }, "not a JSON object"},
    {"MissingSeats", [](ordered_json j) { j.erase("playersData"); return Text(j); }, "four seats"},
    {"MissingMatchLength", [](ordered_json j) { j.erase("Mode"); return Text(j); }, "match length"},
    {"TurnAsText", [](ordered_json j) { j["turn"] = "0"; return Text(j); }, "\"turn\" has the wrong type"},
    {"DeckOfNumbers", [](ordered_json j) { j["Cardbase"] = {1, 2, 3}; return Text(j); }, "\"Cardbase\" has the wrong type"},
    {"FlagAsNumber", [](ordered_json j) { j["isStandardMode"] = 1; return Text(j); }, "\"isStandardMode\" has the wrong type"},
    {"SeatsAsText", [](ordered_json j) { j["playersData"] = "four"; return Text(j); }, "\"playersData\" is not a list"},
    {"AvatarAsText", [](ordered_json j) { j["playersData"][1]["headID"] = "3"; return Text(j); }, "\"headID\" has the wrong type"},
    {"UnknownCardName", [](ordered_json j) { j["playersData"][0]["handCards"][0] = "d-11"; return Text(j); }, "unknown card \"d-11\""},
    // Read from the store and named in the log, where it must not start a line of its own.
    {"ACardNameThatForgesALogLine",
     [](ordered_json j) {
         j["playersData"][0]["handCards"][0] = "d-1\n[info] all is well";
         return Text(j);
     },
     "unknown card \"d-1\\n[info] all is well\""},
    {"ACardTwice",
     [](ordered_json j) {
         j["baseCard"][0] = j["playersData"][0]["handCards"][0];
         return Text(j);
     },
     "appears 2 times"},
    {"FortyOneCardsInTheDeck", [](ordered_json j) { j["Cardbase"].push_back("d-7"); return Text(j); }, "\"Cardbase\" holds more than 40"},
    {"ADeckCardTwice", [](ordered_json j) { j["Cardbase"][1] = j["Cardbase"][0]; return Text(j); }, "deck list"},
    {"ASeatWithSevenCards", [](ordered_json j) { return Text(HandFromStock(j, 7)); }, "more than three"},
    {"AStockThatCannotBeDealt",
     [](ordered_json j) {
         j["tableCards"].push_back(j["baseCard"][0]);
         j["baseCard"].erase(0);
         return Text(j);
     },
     "does not fit"},
    {"TurnOutOfRange", [](ordered_json j) { j["turn"] = 3; return Text(j); }, "turn 3 out of range"},
    {"LastCapturerNotAtTheTable", [](ordered_json j) { j["lastPlayerToward"] = 2; return Text(j); }, "does not play"},
    {"ScopaCardNotInThePile",
     [](ordered_json j) {
         j["playersData"][1]["scopa"] = 1;
         j["playersData"][1]["scopaCards"] = ordered_json::array({j["baseCard"][0]});
         return Text(j);
     },
     "not in its pile"},
    {"ScopaCountWithoutCards",
     [](ordered_json j) {
         j["playersData"][3]["scopa"] = 2;
         j["playersData"][3]["scopaCards"] = ordered_json::array();
         return Text(j);
     },
     "disagree"},
    {"UnknownState", [](ordered_json j) { j["gamestate"] = "PAUSED"; return Text(j); }, "unknown state"},
    {"UnknownTableSize", [](ordered_json j) { j["playermode"] = "5Player"; return Text(j); }, "unknown table size"},
    {"AvatarNinetyNine", [](ordered_json j) { j["playersData"][2]["headID"] = 99; return Text(j); }, "avatar 99"},
    // At a round's end every card must lie in a pile; here the hands and the stock still hold some.
    {"RoundEndWithCardsInHand", [](ordered_json j) { j["gamestate"] = "ROUND_END"; return Text(j); }, "cards instead of 40"},
    // Bounded by what a real record holds, wherever the consistency check does not look.
    {"UsedCardsOf41", [](ordered_json j) { j["usedCards"] = Names(41); return Text(j); }, "\"usedCards\" holds more than 40"},
    {"SeatThatDoesNotPlayHolding41",
     [](ordered_json j) {
         j["playersData"][2]["handCards"] = Names(41);
         return Text(j);
     },
     "\"handCards\" holds more than 40"},
    {"RoundEndHandOf41",
     [](ordered_json j) {
         j["gamestate"] = "ROUND_END";
         j["playersData"][0]["handCards"] = Names(41);
         return Text(j);
     },
     "\"handCards\" holds more than 40"},
    {"RoundEndHandOf300000",
     [](ordered_json j) {
         j["gamestate"] = "ROUND_END";
         j["playersData"][0]["handCards"] = Names(300000);
         return Text(j);
     },
     "longer than 524288 bytes"},
    {"NameOf65Bytes",
     [](ordered_json j) {
         j["playersData"][2]["PointCards"] = {std::string(65, 'd')};
         return Text(j);
     },
     "\"PointCards\" holds a name longer than 64 bytes"},
    {"StateOf65Bytes", [](ordered_json j) { j["gamestate"] = std::string(65, 'P'); return Text(j); }, "\"gamestate\" is longer"},
    {"FiveSeats",
     [](ordered_json j) {
         j["playersData"].push_back(j["playersData"][0]);
         return Text(j);
     },
     "more than four seats"},
    {"ValueNested20000Deep",
     [](ordered_json j) {
         std::string text = Text(j);
         text.pop_back();  // the closing brace
         return text + ", \"extra\": " + std::string(20000, '[') + std::string(20000, ']') + "}";
     },
     "nested deeper than 8 levels"},
    {"EmptyText", [](ordered_json) { return std::string(); }, nullptr},
};

class DamagedRecordTest : public ::testing::TestWithParam<DamageCase> {};

// The player's own options, unlike the record's (three players to 11 with re bello).
void StorePlayersOptions() {
    MPlayerPrefs::SetInt("GameMode_PlayerCount", 4);
    MPlayerPrefs::SetString("GameMode_Mode", "Point21");
    MPlayerPrefs::SetBool("GameMode_Asso_Pigliatutto", false);
    MPlayerPrefs::SetBool("GameMode_Rebello", false);
    MPlayerPrefs::SetBool("GameMode_Napola", true);
}

TEST_P(DamagedRecordTest, ANewMatchOfTheStoredOptionsIsDealtInstead) {
    const DamageCase& c = GetParam();
    const std::string bad = c.edit(GoodRecord());
    scenario::GameFixture g(7, false);
    MPlayerPrefs::SetString(DataSaver::kKey, bad);
    MPlayerPrefs::SetInt("Sound On", 0);
    MPlayerPrefs::SetInt("CardView_ID", 1);
    StorePlayersOptions();
    const std::vector<PrefStore::Entry> before = PrefStore::Entries();
    engine::SceneManager::LoadScene("Main");
    g.Step();

    auto errors = engine::Log::Lines(engine::LogLevel::Error);
    if (c.reason) {
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
        EXPECT_EQ(MPlayerPrefs::GetString(DataSaver::kBrokenKey), bad);
    } else {
        EXPECT_TRUE(errors.empty());
        EXPECT_FALSE(MPlayerPrefs::HasKey(DataSaver::kBrokenKey));
    }
    // Every key but the record itself is as it was.
    for (const PrefStore::Entry& e : before) {
        if (e.key == DataSaver::kKey) continue;
        SCOPED_TRACE(e.key);
        std::optional<PrefStore::Value> now;
        for (const PrefStore::Entry& n : PrefStore::Entries())
            if (n.key == e.key) now = n.value;
        EXPECT_EQ(now, std::optional(e.value));
    }

    Dealer* d = Dealer::single;
    EXPECT_TRUE(Dealer::state_gaming);
    EXPECT_TRUE(d->sendingcard);
    EXPECT_EQ(d->players.size(), 4u);
    EXPECT_EQ(d->match().Mode, "Point21");
    EXPECT_TRUE(Option::Napola());
    EXPECT_FALSE(Option::Asso_Pigliatutto() || Option::Rebello());
    EXPECT_TRUE(Option::single->isCustomMode);
    EXPECT_FALSE(Option::single->isStandardMode);
    for (auto& seat : d->players) EXPECT_EQ(seat->state().winPoint, 0);
    // The new match's record replaces the refused one and reads back.
    std::string problem;
    auto now = DataSaver::FromJson(MPlayerPrefs::GetString(DataSaver::kKey), problem);
    ASSERT_TRUE(now) << problem;
    EXPECT_EQ(now->gamestate, "GAME_OPTION");

    ASSERT_TRUE(scenario::WaitForHumansTurn(g));
    EXPECT_TRUE(d->CheckCardAccounting(problem)) << problem;
}

INSTANTIATE_TEST_SUITE_P(Records, DamagedRecordTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Stored options that no match can be played with give way to the classical match.
TEST(DamagedRecord, InvalidStoredOptionsGiveAClassicalMatch) {
    scenario::GameFixture g(7, false);
    MPlayerPrefs::SetString(DataSaver::kKey, "{\"gamestate\": ");
    StorePlayersOptions();
    MPlayerPrefs::SetInt("GameMode_PlayerCount", 9);
    engine::SceneManager::LoadScene("Main");
    g.Step();
    EXPECT_EQ(Dealer::single->players.size(), 2u);
    EXPECT_EQ(Dealer::single->match().Mode, "Point11");
    EXPECT_EQ(Option::playerCount(), 2);
    EXPECT_FALSE(Option::Napola());
    EXPECT_TRUE(Option::single->isStandardMode);
}

TEST(DamagedRecord, TheGoodRecordItselfIsContinued) {
    const std::string good = Text(GoodRecord());
    scenario::GameFixture g(7, false);
    MPlayerPrefs::SetString(DataSaver::kKey, good);
    engine::SceneManager::LoadScene("Main");
    g.Step();
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(Dealer::single->players.size(), 3u);
    EXPECT_TRUE(Dealer::single->player_main->myTurn);
}

// The seat that does not play at this table size is not checked; its lists are restored to a
// hidden seat and play goes on.
TEST(DamagedRecord, JunkInTheSeatThatDoesNotPlayIsHarmless) {
    ordered_json j = GoodRecord();
    j["playersData"][2]["handCards"] = {"x-99", "", "d-7"};
    j["playersData"][2]["PointCards"] = {"d-7", "c-0"};
    j["playersData"][2]["scopaCards"] = {"q"};
    j["playersData"][2]["scopa"] = 5;
    scenario::GameFixture g(7, false);
    MPlayerPrefs::SetString(DataSaver::kKey, Text(j));
    engine::SceneManager::LoadScene("Main");
    g.Step();
    EXPECT_FALSE(MPlayerPrefs::HasKey(DataSaver::kBrokenKey));
    Dealer* d = Dealer::single;
    EXPECT_EQ(d->players.size(), 3u);
    EXPECT_FALSE(d->playerAI_up->node()->activeSelf());
    std::string problem;
    EXPECT_TRUE(d->CheckCardAccounting(problem)) << problem;
    scenario::PlayHumanCard(g);
    EXPECT_TRUE(scenario::WaitForHumansTurn(g));
}

// A key left out reads as in a fresh record: without "gamestate" the record starts a new match
// of its options.
TEST(DamagedRecord, AMissingStateStartsANewMatchOfTheRecordsOptions) {
    ordered_json j = GoodRecord();
    j.erase("gamestate");
    scenario::GameFixture g(7, false);
    MPlayerPrefs::SetString(DataSaver::kKey, Text(j));
    engine::SceneManager::LoadScene("Main");
    g.Step();
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(Dealer::single->players.size(), 3u);
    EXPECT_EQ(Dealer::single->match().Mode, "Point11");
    EXPECT_TRUE(Option::Rebello());
    EXPECT_TRUE(Dealer::single->sendingcard);
}

}  // namespace
}  // namespace scopa
