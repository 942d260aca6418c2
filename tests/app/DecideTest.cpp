// `scopa --decide LEVEL`: a position handed in from outside gets the play the table makes of
// it, at every level; an impossible or damaged position is refused with its fault named in
// one line; and the README's example runs as written.
#include "app/DecideCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/DecidePosition.h"
#include "app/ProgramRun.h"
#include "engine/TempResources.h"
#include "rules/ExpertPlayer.h"
#include "rules/LevelPlayer.h"
#include "rules/Round.h"

namespace scopa {
namespace {

using nlohmann::ordered_json;

// A copy of the whole match taken when a seat has to play, with that seat's index. It is held by
// value, so a test can still study the moment after the round that produced it has moved on.
struct Seated {
    MatchState match;
    int seat;
};

// Every turn of the second round of a seeded match (so that the scores are not all 0),
// every seat playing the computer's rules.
std::vector<Seated> TurnsOf(int players, const std::string& mode, const MatchVariants& variants, uint64_t seed) {
    Round r;
    r.StartMatch(players, mode, variants);
    std::vector<Seated> turns;
    // The first round is played through to its scoring but not recorded; it is there to put points
    // on the match before the recorded round starts.
    for (int round = 0; round < 2; ++round) {
        r.StartRound(seed + static_cast<uint64_t>(round));
        // The modulo keeps the argument within 0 to players - 1 and moves it on by one between the
        // rounds: seed 11 with 2 players gives 11 % 2 = 1, then 12 % 2 = 0.
        r.Open(static_cast<int>((seed + static_cast<uint64_t>(round)) % static_cast<uint64_t>(players)));
        while (r.phase() != Round::Phase::Scoring) {
            // The phase is read afresh on each pass and answered with the one call that suits it.
            // A phase with no answer here would leave the loop turning for ever, so the default
            // case records a failure and hands back the turns gathered so far.
            switch (r.phase()) {
                case Round::Phase::Turn:
                    // Recorded before the play is applied, so the copy still has the deciding card
                    // in the seat's hand.
                    if (round == 1) turns.push_back({r.state(), r.seat()});
                    if (r.Apply(r.RulesPlay()).kind == RoundEvent::Kind::Refused) r.Pass();
                    break;
                // Where a card could capture in several ways, BestCapture settles which. The
                // comparison with the rules further down calls the same function, so both follow
                // one preference.
                case Round::Phase::Choosing: r.Choose(MatchRules::BestCapture(r.state(), r.choices())); break;
                case Round::Phase::Passing: r.Pass(); break;
                case Round::Phase::Dealing: r.Deal(); break;
                case Round::Phase::Sweeping: r.Sweep(); break;
                default: ADD_FAILURE() << "the round stopped in another phase"; return turns;
            }
        }
        r.Score();
    }
    return turns;
}

// A table's play written as --decide writes its answer.
std::string AnswerOf(CardId card, const std::vector<CardId>& taken) {
    // Builds the text by hand so that the comparison covers the exact bytes, the order of the
    // taken cards included: d-7 taking c-3 and s-4 gives {"card":"d-7","takes":["c-3","s-4"]}, and
    // a card that takes nothing gives an empty list. The closing newline is left to the caller.
    std::string out = "{\"card\":\"" + card.name() + "\",\"takes\":[";
    for (size_t i = 0; i < taken.size(); ++i) out += (i ? ",\"" : "\"") + taken[i].name() + "\"";
    return out + "]}";
}

// Runs the command inside the test process, with string streams standing for standard input,
// output and error. It returns what went to the output; `err` and `status` are overwritten by each
// call, so a caller needs no reset between two decisions.
std::string Decide(OpponentLevel level, const std::string& json, std::string& err, int& status) {
    std::istringstream in(json);
    std::ostringstream out, errors;
    status = DecideCommand::Run(level, in, out, errors);
    err = errors.str();
    return out.str();
}

// The same play as the table's, at every level and every table size: the position written
// out as a seat sees it, read back as --decide reads it, and decided; the table decides on
// its own match, with the hidden cards where they really are. The rules levels are checked
// against the rules' own choice on the match too.
TEST(DecideTest, APositionGetsThePlayTheTableMakesOfIt) {
    struct Game {
        int players;
        const char* mode;
        MatchVariants variants;
        uint64_t seed;
    };
    // The rows cover 2, 3 and 4 players and the three modes. The variants are off in the first
    // row, all on in the second, then re bello alone, then ace takes all with napola.
    const Game games[] = {
        {2, "Point11", {}, 11},
        {2, "OneRound", {true, true, true}, 12},  // ace takes all, re bello, napola
        {3, "Point21", {false, true, false}, 13},
        {4, "Point11", {true, false, true}, 14},
    };
    int compared = 0;
    for (const Game& g : games) {
        std::vector<Seated> turns = TurnsOf(g.players, g.mode, g.variants, g.seed);
        // Also guards the loop below: with fewer than 5 turns the step turns.size() / 5 would be 0
        // and the loop would never advance.
        ASSERT_GE(turns.size(), 12u);
        // Some turns of the round, the last (the stock empty, every card placed) among them.
        for (size_t t = 0; t < turns.size(); t += turns.size() / 5) {
            // When the next step would run past the end, this sample is moved to the last turn.
            // With 36 turns the step is 7 and the samples are 0, 7, 14, 21, 28 and 35; with 12
            // turns the step is 2 and the sixth sample moves from 10 to 11.
            if (t + turns.size() / 5 >= turns.size()) t = turns.size() - 1;
            const MatchState& table = turns[t].match;  // its emptied slots behind the cards, as the table keeps them
            const int seat = turns[t].seat;
            const std::string json = DecidePosition::Write(table, seat);
            std::string error;
            // The position goes through its text form and back. The result may hold nothing, with
            // the reason in `error`, so it is asserted before it is dereferenced below.
            auto position = DecidePosition::Read(json, error);
            ASSERT_TRUE(position) << error << "\n" << json;
            const PublicView view = PublicView::Of(table, seat);
            // The cards hidden from the seat must come out the same from the text as from the real
            // match. Checked ahead of the levels, so that a difference here stops the test before
            // it can show up as a puzzling difference in play.
            ASSERT_EQ(PublicView::Of(position->match, position->seat).Unseen(), view.Unseen());
            for (OpponentLevel level : OpponentLevels::kAll) {
                // The expected play is worked out from the real match's view, without the text
                // form. SourceFor is called again for each level with nothing but the view, so the
                // order in which the levels are tried has no part in the result.
                ExpertChoice play = LevelPlayer::Choose(level, view, ExpertPlayer::SourceFor(view));
                std::vector<CardId> taken;
                // `taken` holds slots of the view's table, not cards, so each one is looked up
                // there before it can be written as a name.
                for (int slot : play.taken) taken.push_back(view.table()[static_cast<size_t>(slot)]);
                int status = -1;
                std::string err;
                std::string answer = Decide(level, json, err, status);
                EXPECT_EQ(status, 0) << err;
                EXPECT_EQ(answer, AnswerOf(play.id, taken) + "\n")
                    << OpponentLevels::Name(level) << " at " << g.players << " players, turn " << t << "\n" << json;
                // Levels that do not search have a second, independent reference: the rules
                // applied straight to the match, without LevelPlayer or the view's table.
                if (!OpponentLevels::Searches(level)) {
                    // Gives an index into the seat's `cardlist`, not a card. The flag is true for
                    // Beginner and false for the other levels that reach this branch. A negative
                    // result would not be a usable index, hence the assertion before the lookup.
                    int card = MatchRules::ChooseComputerCard(table, seat, level == OpponentLevel::Beginner,
                                                              ExpertPlayer::SourceFor(view));
                    ASSERT_GE(card, 0);
                    CardId id = table.seats[static_cast<size_t>(seat)].cardlist[static_cast<size_t>(card)];
                    PlayOutcome out = MatchRules::ResolvePlay(table, id);
                    // A play that leaves a choice has its captures in `choices`, and one must be
                    // picked; otherwise `slots` already names what is taken.
                    CaptureSet slots = out.kind == PlayOutcome::Kind::Choose ? MatchRules::BestCapture(table, out.choices)
                                                                             : out.slots;
                    std::vector<CardId> rulesTaken;
                    // When the ace takes all, the captured cards are listed in `allSlots` instead
                    // of `slots`. In both cases the slots index the match's own tableCards, whose
                    // numbering need not be that of the view's table used above.
                    if (out.kind == PlayOutcome::Kind::AceTakesAll)
                        for (int slot : out.allSlots) rulesTaken.push_back(table.tableCards[static_cast<size_t>(slot)]);
                    else
                        for (int slot : slots) rulesTaken.push_back(table.tableCards[static_cast<size_t>(slot)]);
                    EXPECT_EQ(answer, AnswerOf(id, rulesTaken) + "\n") << OpponentLevels::Name(level) << "\n" << json;
                }
                ++compared;
            }
        }
    }
    // A floor on the work done, since loops that ran too rarely would otherwise pass unnoticed: 4
    // games with 6 sampled turns and 5 levels make 120 comparisons.
    EXPECT_GE(compared, 4 * 6 * 5);
}

// A position and the same again: the same play, for the level whose card is sometimes random too.
TEST(DecideTest, TheSamePositionAlwaysGetsTheSamePlay) {
    std::vector<Seated> turns = TurnsOf(3, "Point11", {}, 7);
    // Takes one turn in four, which still samples different stages of the round.
    for (size_t t = 0; t < turns.size(); t += 4) {
        const std::string json = DecidePosition::Write(turns[t].match, turns[t].seat);
        for (OpponentLevel level : {OpponentLevel::Beginner, OpponentLevel::Strong}) {
            int s1 = -1, s2 = -1;
            std::string e1, e2;
            std::string first = Decide(level, json, e1, s1);
            EXPECT_EQ(first, Decide(level, json, e2, s2)) << json;
            // Two refusals would both print nothing and so compare equal; the status shows that a
            // play was really given.
            EXPECT_EQ(s1, 0) << e1;
        }
    }
}

// A plain two-player position in the middle of a round to 11, which every case below damages:
//   hand d7 c1 s10, table c3 s4 h6 d2; 6 cards in each pile, the top's hand of 3, a stock of 18.
ordered_json Base() {
    // The cards add up to the deck: 3 in hand, 4 on the table, 6 and 6 captured, 3 in the other
    // hand and 18 in the stock make 40. Keep that sum when changing it, or the cases below will
    // meet the wrong fault. Each call parses a new object, so damage done to one copy does not
    // reach the next case.
    return ordered_json::parse(R"({
        "players": 2, "seat": 0,
        "hand": ["d7", "c1", "s10"],
        "table": ["c3", "s4", "h6", "d2"],
        "seats": [
            {"captured": ["h5", "d5", "c6", "s6", "h9", "c9"], "scopas": 1, "points": 3},
            {"captured": ["c2", "h2", "s8", "c8", "d1", "s1"], "scopas": 0, "points": 5, "cards": 3}
        ],
        "stock": 18, "lastCapture": 1,
        "variants": {"aceTakesAll": false, "reBello": false, "napola": false},
        "mode": "Point11"
    })");
}

TEST(DecideTest, AnImpossibleOrDamagedPositionIsRefusedWithItsFault) {
    {
        // The undamaged position must be accepted first; otherwise a refusal below could come from
        // the base and not from the damage. The seven takes the three and the four, 3 + 4 = 7.
        // Names are given as "d7" and answered as "d-7".
        int status = -1;
        std::string err;
        EXPECT_EQ(Decide(OpponentLevel::Expert, Base().dump(), err, status), "{\"card\":\"d-7\",\"takes\":[\"c-3\",\"s-4\"]}\n");
        ASSERT_EQ(status, 0) << err;
    }
    // One way to spoil the base position. `damage` edits a fresh copy in place, and `what` labels
    // the row when an expectation fails.
    struct Case {
        const char* what;
        std::function<void(ordered_json&)> damage;
        const char* fault;  // a part of the message
    };
    using J = ordered_json;
    // Several rows break more than one rule, and the expected text then fixes which fault is
    // reported: another hand of 4 also makes 41 cards, yet its range is what is named. Rows aimed
    // at a later check keep the total at 40: a stock of 15 comes with three more cards on the
    // table, and so fails because 15 cannot be dealt out in sixes.
    const Case cases[] = {
        {"a card of no deck", [](J& p) { p["hand"][1] = "x4"; }, "\"hand\"[1] \"x4\" is no card"},
        {"a value past 10", [](J& p) { p["table"][0] = "c11"; }, "\"table\"[0] \"c11\" is no card"},
        {"a card twice", [](J& p) { p["table"][2] = "d7"; }, "\"table\"[2] \"d-7\" is also at \"hand\"[0]"},
        {"a captured card also on the table",
         [](J& p) { p["seats"][1]["captured"][0] = "c-3"; }, "\"seats[1].captured\"[0] \"c-3\" is also at \"table\"[0]"},
        {"a card missing", [](J& p) { p["stock"] = 12; }, "the position holds 34 cards, not the deck's 40"},
        {"a card too many", [](J& p) { p["table"].push_back("h4"); }, "holds 41 cards"},
        {"another hand of 4", [](J& p) { p["seats"][1]["cards"] = 4; }, "\"seats[1].cards\" must be 0 to 3, not 4"},
        {"the deciding hand empty",
         [](J& p) { p["hand"] = J::array(); }, "\"hand\" must hold 1 to 3 cards, not 0"},
        {"the deciding hand of 4", [](J& p) { p["hand"].push_back("h4"); }, "\"hand\" must hold 1 to 3 cards, not 4"},
        {"its size told otherwise", [](J& p) { p["seats"][0]["cards"] = 2; }, "\"seats[0].cards\" is 2, but \"hand\" holds 3"},
        {"a seat out of range", [](J& p) { p["seat"] = 2; }, "\"seat\" must be 0 to 1, not 2"},
        {"a negative seat", [](J& p) { p["seat"] = -1; }, "\"seat\" must be 0 to 1, not -1"},
        {"a seat past any integer", [](J& p) { p["seat"] = 18446744073709551615ull; }, "\"seat\" must be 0 to 1"},
        {"five players", [](J& p) { p["players"] = 5; }, "\"players\" must be 2, 3 or 4, not 5"},
        {"players as text", [](J& p) { p["players"] = "2"; }, "\"players\" must be 2, 3 or 4, not \"2\""},
        {"fewer seats than players", [](J& p) { p["players"] = 3; }, "\"seats\" must be a list of 3 seats"},
        {"an unknown mode", [](J& p) { p["mode"] = "Point15"; }, "\"mode\" must be \"OneRound\", \"Point11\" or \"Point21\""},
        {"a mode in lower case", [](J& p) { p["mode"] = "point11"; }, "\"mode\" must be"},
        {"a count as a fraction", [](J& p) { p["stock"] = 18.0; }, "\"stock\" must be a whole number, not 18.0"},
        {"a variant as a number", [](J& p) { p["variants"]["napola"] = 1; }, "\"variants.napola\" must be true or false, not 1"},
        {"an unknown variant", [](J& p) { p["variants"]["scopone"] = true; }, "\"variants\" has an unknown member \"scopone\""},
        {"a misspelt member", [](J& p) { p["lastCaptured"] = 1; }, "the position has an unknown member \"lastCaptured\""},
        {"a member missing", [](J& p) { p.erase("table"); }, "the position lacks \"table\""},
        {"another hand's size missing", [](J& p) { p["seats"][1].erase("cards"); }, "\"seats[1]\" lacks \"cards\""},
        {"a pile that is no list", [](J& p) { p["seats"][0]["captured"] = "h5"; }, "\"seats[0].captured\" must be a list of cards"},
        {"a card that is no text", [](J& p) { p["hand"][0] = 7; }, "\"hand\"[0] must be a card's name, not 7"},
        {"negative points", [](J& p) { p["seats"][1]["points"] = -2; }, "\"seats[1].points\" must be 0 to 999, not -2"},
        {"a stock no deal leaves", [](J& p) { p["stock"] = 15, p["table"].push_back("h4"), p["table"].push_back("h7"),
                                              p["table"].push_back("h8"); },
         "every deal gives 3 to each of 2 players"},
        {"a hand that has played twice while the other has not",
         [](J& p) {
             // The two cards taken from the hand go to the seat's own pile, so the deck still
             // counts 40. What is wrong is the hands themselves: 1 card against 3, though the
             // seats play in turn.
             p["hand"] = J::array({"d7"});
             p["seats"][0]["captured"].push_back("c1"), p["seats"][0]["captured"].push_back("s10");
         },
         "do not fit a turn"},
        {"more scopas than captures allow", [](J& p) { p["seats"][1]["scopas"] = 4; }, "has 4 scopas but 6 cards captured"},
        {"captures but no last capturer", [](J& p) { p.erase("lastCapture"); }, "\"lastCapture\" must name the seat"},
        {"the last capturer as text", [](J& p) { p["lastCapture"] = "top"; }, "\"lastCapture\" (a seat, or null"},
        {"a position that is a list", [](J& p) { p = J::array({1, 2}); }, "the position must be an object"},
    };
    for (const Case& c : cases) {
        ordered_json p = Base();
        c.damage(p);
        int status = -1;
        std::string err;
        std::string out = Decide(OpponentLevel::Expert, p.dump(), err, status);
        // A refusal has three parts: status 2, nothing on standard output, and the fault on
        // standard error. A calling program can therefore rely on the status without reading the
        // text.
        EXPECT_EQ(status, 2) << c.what;
        EXPECT_EQ(out, "") << c.what;
        EXPECT_NE(err.find(c.fault), std::string::npos) << c.what << " gave: " << err;
        EXPECT_EQ(err.rfind("scopa: --decide: ", 0), 0u) << c.what << " gave: " << err;
        // The first newline must be the last character, which makes the message a single line even
        // when it quotes input.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << c.what << " gave more than one line: " << err;
    }

    // Text that is no position at all, quoted safely when it is shown.
    const std::pair<std::string, const char*> texts[] = {
        {"", "the position is not JSON"},
        {"{\"players\": 2,", "the position is not JSON"},
        {std::string(100, '[') + std::string(100, ']'), "the position is nested deeper than 4 levels"},
        {std::string(DecidePosition::kMaxBytes + 1, ' '), "the position is longer than 65536 bytes"},
        {R"({"players": 2, "players": 3})", "the member \"players\" is given twice"},
        {R"({"players": 2, "evil\nline\u001b[31m": 1})", "has an unknown member \"evil\\nline\\u001b[31m\""},
    };
    // These inputs are raw text because a JSON value could not express them: text cut short, a
    // member given twice, or plain blanks one byte over the limit.
    for (const auto& [text, fault] : texts) {
        int status = -1;
        std::string err;
        Decide(OpponentLevel::Classic, text, err, status);
        // Shows at most 40 characters of the input, since one of the texts is more than 65536
        // bytes long.
        EXPECT_EQ(status, 2) << text.substr(0, 40);
        EXPECT_NE(err.find(fault), std::string::npos) << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    }
}

// The four-player game: a partnership's captures may stand on either partner, and the
// partners' match points must agree.
TEST(DecideTest, PartnersShareTheirPileAndTheirPoints) {
    std::vector<Seated> turns = TurnsOf(4, "Point11", {}, 21);
    // Taken from the middle of the recorded round, after a number of cards have been played.
    const Seated& at = turns[turns.size() / 2];
    const MatchState& m = at.match;
    ordered_json p = ordered_json::parse(DecidePosition::Write(m, at.seat));
    ordered_json moved = p;
    // Seat 0's pile is handed to its partner, seat 2, and seat 0 is left with none. The scopas
    // have to travel with the cards, because a seat showing more scopas than its captures allow is
    // refused.
    moved["seats"][2]["captured"] = moved["seats"][0]["captured"];
    moved["seats"][0]["captured"] = ordered_json::array();
    std::swap(moved["seats"][2]["scopas"], moved["seats"][0]["scopas"]);
    std::string error;
    auto position = DecidePosition::Read(moved.dump(), error);
    ASSERT_TRUE(position) << error;
    // However the text divides the pile, reading gathers it on seat 0 again and leaves seat 2
    // empty, as in the original match, so the scores come out the same.
    EXPECT_EQ(position->match.seats[0].PointCard, m.seats[0].PointCard);
    EXPECT_EQ(position->match.seats[0].scopa, m.seats[0].scopa);
    EXPECT_TRUE(position->match.seats[2].PointCard.empty());
    EXPECT_EQ(MatchRules::SeatScores(position->match), MatchRules::SeatScores(m));

    ordered_json apart = p;
    // Seats 1 and 3 are partners, so one point of difference between them is enough for a refusal
    // that names both.
    apart["seats"][3]["points"] = apart["seats"][1]["points"].get<int>() + 1;
    EXPECT_FALSE(DecidePosition::Read(apart.dump(), error));
    EXPECT_NE(error.find("\"seats[1].points\" and \"seats[3].points\" differ"), std::string::npos) << error;
}

// --- the program itself -------------------------------------------------------------------

using apptest::ProgramRun;

// Runs the built program through the shell with `input` on its standard input, as the README's
// command does with its redirection. The input and error files are placed in `dir` and are written
// anew by each call.
ProgramRun Scopa(const std::string& args, const std::string& input, const enginetest::TempDir& dir) {
    enginetest::WriteFile(dir / "in.json", input);
    std::string err = (dir / "err.txt").string();
    return apptest::RunCommand("'" SCOPA_BINARY "' " + args + " < '" + (dir / "in.json").string() + "' 2> '" + err + "'",
                               err);
}

// The fenced block that follows the line `after` in the README's section on --decide.
std::string ReadmeBlock(const std::string& readme, const std::string& after) {
    // Each search starts where the one before it ended, so the same words in an earlier section
    // cannot be picked up. A missing heading or line gives an empty string, which the caller
    // reports as a missing example.
    size_t section = readme.find("\n## Another engine's position: `--decide`");
    if (section == std::string::npos) return "";
    size_t line = readme.find("\n" + after + "\n", section);
    if (line == std::string::npos) return "";
    size_t open = readme.find("```", line);
    // Skips the rest of the fence's line, such as a language name after the backquotes. If no
    // fence was found this wraps round to 0, which is harmless because the return below tests
    // `open` first.
    size_t start = readme.find('\n', open) + 1;
    size_t close = readme.find("\n```", start);
    // The + 1 keeps the newline in front of the closing fence, so the block ends as the program's
    // printed line does.
    return open == std::string::npos || close == std::string::npos ? "" : readme.substr(start, close - start + 1);
}

// The README's example, run as it stands by the program: its position, the command's level,
// the printed line.
TEST(DecideTest, TheReadmeExampleRunsAsWritten) {
    // Three parents up from this source file, through tests/app and tests, is the folder that
    // holds the README.
    const std::string readme =
        enginetest::ReadFile(std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "README.md");
    const std::string command = ReadmeBlock(readme, "The example:");
    const std::string position = ReadmeBlock(readme, "with `position.json`:");
    const std::string printed = ReadmeBlock(readme, "prints:");
    ASSERT_FALSE(command.empty() || position.empty() || printed.empty()) << "the README's example of --decide is missing";
    // What stands between these two is the level. The program path in the README is checked as
    // text but not run; the test starts the binary it was built with.
    const std::string prefix = "build/release/scopa --decide ", suffix = " < position.json\n";
    ASSERT_EQ(command.rfind(prefix, 0), 0u) << command;
    // Ensures that the level is not empty and that the two subtractions on unsigned sizes below
    // cannot wrap.
    ASSERT_GT(command.size(), prefix.size() + suffix.size());
    ASSERT_EQ(command.substr(command.size() - suffix.size()), suffix) << command;
    const std::string level = command.substr(prefix.size(), command.size() - prefix.size() - suffix.size());

    enginetest::TempDir dir("decide");
    ProgramRun r = Scopa("--decide " + level, position, dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, printed);
    EXPECT_EQ(r.err, "");

    // Cut short, it is refused: exit status 2 and one line.
    ProgramRun cut = Scopa("--decide " + level, position.substr(0, position.size() / 2), dir);
    EXPECT_EQ(cut.status, 2);
    EXPECT_EQ(cut.out, "");
    EXPECT_EQ(cut.err, "scopa: --decide: the position is not JSON\n");
    // An unknown level is the command line's fault.
    ProgramRun unknown = Scopa("--decide grandmaster", position, dir);
    EXPECT_EQ(unknown.status, 2);
    // Shares exit status 2 with a bad position but not its wording: here no colon follows
    // `--decide`, because the option is at fault and not the input.
    EXPECT_EQ(unknown.err.rfind("scopa: --decide takes a level", 0), 0u) << unknown.err;
}

}  // namespace
}  // namespace scopa
