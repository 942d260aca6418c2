// The command line: what each argument sets, and every way of getting one wrong.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace scopa {
namespace {

// Runs the parser on a command line written as one string. The string is split at white space, so
// an argument with a space or a newline inside cannot be passed this way.
std::optional<CommandLine> Parse(const std::string& args, std::string& error) {
    // The first word stands for the program's name, which argv carries in front of the arguments.
    std::vector<std::string> words = {"scopa"};
    std::istringstream in(args);
    for (std::string w; in >> w;) words.push_back(w);
    // Filled only after the last word is in place: argv points into the strings, and a growing
    // vector may move them and leave the pointers dangling.
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    return CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), error);
}

// Six spellings, each given both as a separate word and after an equals sign, must give the same
// canonical name.
TEST(CommandLineTest, TheLanguageIsTakenInAnyCaseAndStoredByItsName) {
    const std::pair<const char*, const char*> cases[] = {
        {"Italian", "Italian"}, {"italian", "Italian"}, {"ITALIAN", "Italian"},
        {"English", "English"}, {"english", "English"}, {"eNGLISH", "English"},
    };
    for (const auto& [given, stored] : cases) {
        std::string error;
        auto cl = Parse(std::string("--lang ") + given, error);
        // ASSERT, because the next line dereferences the result; a refused argument would
        // otherwise be read through an empty optional.
        ASSERT_TRUE(cl) << given << ": " << error;
        EXPECT_EQ(cl->lang, stored) << given;
        auto equals = Parse(std::string("--lang=") + given, error);
        ASSERT_TRUE(equals) << given << ": " << error;
        EXPECT_EQ(equals->lang, stored) << given;
    }
}

// Accepted command lines. The result of the empty one is kept as "none" and consulted again
// further down, so that each switch is seen both set by its argument and unset without it.
TEST(CommandLineTest, GoodArgumentsSetTheirFields) {
    std::string error;
    auto none = Parse("", error);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->headless || none->help || none->seed || none->seconds || none->simulate || none->testMode);
    // The defaults of a run without arguments: two players and a single round.
    EXPECT_EQ(none->players, 2);
    EXPECT_EQ(none->mode, "OneRound");

    auto all = Parse("--data-dir /tmp/d --seed 18446744073709551615 --lang Italian --headless --seconds 2.5 "
                     "--script s.txt --dump d.json --screenshot p.png --test-mode",
                     error);
    ASSERT_TRUE(all) << error;
    EXPECT_EQ(all->dataDir, "/tmp/d");
    // 2^64 - 1, the largest unsigned 64-bit value; the refusals below try the next number up.
    EXPECT_EQ(all->seed, 18446744073709551615ull);
    EXPECT_EQ(all->lang, "Italian");
    EXPECT_TRUE(all->headless);
    // Exact comparison is sound here, since 2.5 has an exact binary form.
    EXPECT_EQ(all->seconds, 2.5);
    EXPECT_EQ(all->script, "s.txt");
    EXPECT_EQ(all->dump, "d.json");
    EXPECT_EQ(all->screenshot, "p.png");
    EXPECT_TRUE(all->testMode);

    // The switches that need --simulate stand before it, so their dependence on it can be judged
    // only after the whole line has been read.
    auto sim = Parse("--mode Point21 --check-records --bottom expert --players 4 --simulate 3", error);  // order does not matter
    ASSERT_TRUE(sim) << error;
    EXPECT_EQ(sim->simulate, 3);
    EXPECT_EQ(sim->players, 4);
    EXPECT_EQ(sim->mode, "Point21");
    EXPECT_TRUE(sim->checkRecords);
    EXPECT_EQ(sim->bottom, "expert");
    EXPECT_FALSE(none->checkRecords);
    // --rules-only and --with-saves are each accepted alone with --simulate; the pair together is
    // among the refusals.
    auto rules = Parse("--simulate 3 --rules-only", error);
    ASSERT_TRUE(rules) << error;
    EXPECT_TRUE(rules->rulesOnly);
    EXPECT_FALSE(rules->withSaves);
    auto saves = Parse("--with-saves --simulate 3", error);
    ASSERT_TRUE(saves) << error;
    EXPECT_TRUE(saves->withSaves);
    EXPECT_FALSE(none->rulesOnly || none->withSaves);
    EXPECT_TRUE(none->bottom.empty());

    // Help is accepted in its long form, its short form and beside another switch.
    for (const char* help : {"--help", "-h", "--headless --help"}) {
        auto h = Parse(help, error);
        ASSERT_TRUE(h) << help;
        EXPECT_TRUE(h->help) << help;
    }
    // A value after an equals sign is the same as the next word; only the first '=' splits.
    auto equals = Parse("--data-dir=/tmp/a=b --seed=7 --lang=Italian --seconds=2.5 --script=s.txt --simulate=3 "
                        "--players=4 --mode=Point11 --bottom=rules",
                        error);
    ASSERT_TRUE(equals) << error;
    // The second equals sign stays in the value, so a folder name may contain one.
    EXPECT_EQ(equals->dataDir, "/tmp/a=b");
    EXPECT_EQ(equals->seed, 7u);
    EXPECT_EQ(equals->lang, "Italian");
    EXPECT_EQ(equals->seconds, 2.5);
    EXPECT_EQ(equals->script, "s.txt");
    EXPECT_EQ(equals->simulate, 3);
    EXPECT_EQ(equals->players, 4);
    EXPECT_EQ(equals->mode, "Point11");
    EXPECT_EQ(equals->bottom, "rules");
    // Both ways of giving a value may be mixed in one line.
    auto mixed = Parse("--seed=5 --dump d.json", error);
    ASSERT_TRUE(mixed) << error;
    EXPECT_EQ(mixed->seed, 5u);
    EXPECT_EQ(mixed->dump, "d.json");

    auto version = Parse("--version", error);
    ASSERT_TRUE(version);
    EXPECT_TRUE(version->version);
    EXPECT_FALSE(none->version);

    // Sixteen digits is the longest seed accepted. These are in upper case and have no prefix, and
    // are read as hexadecimal all the same.
    auto verify = Parse("--verify-deal 0123456789ABCDEF", error);
    ASSERT_TRUE(verify) << error;
    EXPECT_EQ(verify->verifyDeal, 0x0123456789abcdefULL);
    // The player count has a default, so this flag is what tells a count that was typed from one
    // that was not.
    EXPECT_FALSE(verify->playersGiven);
    // The 0x prefix is optional: 0x14 is 20, and the 14 used in the refusals below is also read as
    // hexadecimal.
    auto verifyAt = Parse("--players=3 --verify-deal=0x14", error);
    ASSERT_TRUE(verifyAt) << error;
    EXPECT_EQ(verifyAt->verifyDeal, 0x14u);
    EXPECT_EQ(verifyAt->players, 3);
    EXPECT_TRUE(verifyAt->playersGiven);
    EXPECT_FALSE(none->verifyDeal);

    // Zero is the lowest value either argument takes; -2 seconds and a seed of -1 are refused
    // below.
    auto zero = Parse("--seconds 0 --seed 0", error);
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->seconds, 0.0);
    EXPECT_EQ(zero->seed, 0u);
}

// Each row is a command line that must give no result, with a piece of the message it must give. A
// shortened piece is enough where another row already holds the full wording.
TEST(CommandLineTest, BadArgumentsAreRefusedWithAReason) {
    struct Case {
        const char* args;
        const char* reason;  // a part of the message
    };
    // Rows with two mistakes also fix which one is reported: "--bottom oracle --rules-only" lacks
    // --simulate for both switches and the message names --bottom. "--verify-deal 14 --players 5"
    // gets the range message, because --players is allowed there. "Ital" and "Italiano" show that
    // a language must match as a whole word. The value 1e400 is beyond the range of a double and
    // is refused like "inf". A value after a plain switch, as in "--headless=yes", is an error and
    // is not ignored.
    const Case cases[] = {
        {"--frobnicate", "unknown argument \"--frobnicate\""},
        {"headless", "unknown argument \"headless\""},
        {"--seed x", "--seed needs a non-negative whole number, not \"x\""},
        {"--seed -1", "--seed needs"},
        {"--seed 1.5", "--seed needs"},
        {"--seed 18446744073709551616", "--seed needs"},  // one past the largest
        {"--seed", "--seed needs a number"},
        {"--players 5 --simulate 1", "--players takes 2, 3 or 4, not \"5\""},
        {"--players 3", "--players and --mode go with --simulate"},
        {"--mode Point11", "--players and --mode go with --simulate"},
        {"--simulate 2 --mode Point15", "--mode takes OneRound, Point11 or Point21"},
        {"--check-records", "--check-records goes with --simulate"},
        {"--bottom expert", "--bottom goes with --simulate"},
        {"--simulate 2 --bottom human",
         "--bottom takes rules, oracle or a level (beginner, classic, strong, expert or master), not \"human\""},
        {"--simulate 2 --bottom EXPERT", "--bottom takes rules, oracle or a level"},
        {"--simulate 2 --bottom", "--bottom needs a level, rules or oracle"},
        {"--simulate 2 --check-records=yes", "--check-records takes no value"},
        {"--rules-only", "--rules-only goes with --simulate"},
        {"--with-saves --seed 3", "--with-saves goes with --simulate"},
        {"--simulate 2 --rules-only=1", "--rules-only takes no value"},
        {"--simulate 2 --rules-only --with-saves", "--with-saves needs the scene, which --rules-only leaves out"},
        {"--simulate 0", "--simulate needs a positive whole number"},
        {"--simulate many", "--simulate needs"},
        {"--lang French", "--lang takes English or Italian, not \"French\""},
        {"--lang Italiano", "--lang takes English or Italian, not \"Italiano\""},
        {"--lang Ital", "--lang takes English or Italian"},
        {"--lang Englishman", "--lang takes English or Italian"},
        {"--lang", "--lang needs English or Italian"},
        {"--seconds -2", "--seconds needs a non-negative number"},
        {"--seconds soon", "--seconds needs"},
        {"--seconds 3s", "--seconds needs"},
        {"--data-dir", "--data-dir needs a folder"},
        {"--dump", "--dump needs a file name"},
        {"--seed=x", "--seed needs a non-negative whole number, not \"x\""},
        {"--seed=", "--seed needs a number, not an empty argument"},
        {"--data-dir=", "--data-dir needs a folder, not an empty argument"},
        {"--script=", "--script needs a file name, not an empty argument"},
        {"--seconds inf", "--seconds needs a non-negative number of at most 86400, not \"inf\""},
        {"--seconds=1e400", "--seconds needs a non-negative number of at most 86400, not \"1e400\""},
        {"--seconds nan", "--seconds needs"},
        {"--lang=French", "--lang takes English or Italian, not \"French\""},
        {"--headless=yes", "--headless takes no value"},
        {"--version=2", "--version takes no value"},
        {"--help=me", "--help takes no value"},
        {"--frobnicate=1", "unknown argument \"--frobnicate=1\""},
        {"-h=1", "unknown argument \"-h=1\""},
        {"--verify-deal", "--verify-deal needs a round's seed"},
        {"--verify-deal 12345678901234567", "--verify-deal needs a round's seed of 1 to 16 hexadecimal digits, not \"12345678901234567\""},
        {"--verify-deal 0xg1", "--verify-deal needs a round's seed of 1 to 16 hexadecimal digits"},
        {"--verify-deal=", "--verify-deal needs a round's seed, not an empty argument"},
        {"--verify-deal 14 --mode Point11", "--verify-deal goes with --players only"},
        {"--seed 3 --verify-deal 14", "--verify-deal goes with --players only"},
        {"--verify-deal 14 --simulate 2", "--verify-deal goes with --players only"},
        {"--verify-deal 14 --players 5", "--players takes 2, 3 or 4"},
        // The ladder's switches.
        {"--simulate 2 --bottom Rules", "--bottom takes rules, oracle or a level"},
        {"--simulate 2 --rules-only --bottom ORACLE", "--bottom takes rules, oracle or a level"},
        {"--simulate 2 --bottom oracle", "--bottom oracle plays on the rules alone: it goes with --rules-only"},
        {"--simulate 2 --with-saves --bottom oracle", "it goes with --rules-only"},
        {"--bottom oracle --rules-only", "--bottom goes with --simulate"},
        {"--top expert", "--top goes with --simulate"},
        {"--simulate 2 --top rules", "--top takes a level (beginner, classic, strong, expert or master), not \"rules\""},
        {"--simulate 2 --rules-only --top oracle", "--top takes a level"},
        {"--simulate 2 --top", "--top needs a level"},
        {"--simulate 2 --top=", "--top needs a level, not an empty argument"},
        {"--decide", "--decide needs a level"},
        {"--decide grandmaster", "--decide takes a level (beginner, classic, strong, expert or master), not \"grandmaster\""},
        {"--decide rules", "--decide takes a level"},
        {"--decide oracle", "--decide takes a level"},
        {"--decide=", "--decide needs a level, not an empty argument"},
        {"--decide expert --simulate 2", "--decide goes with --lang only"},
        {"--seed 4 --decide expert", "--decide goes with --lang only"},
        {"--decide expert --headless", "--decide goes with --lang only"},
        {"--decide expert --data-dir /tmp/d", "--decide goes with --lang only"},
        {"--decide master --players 3", "--decide goes with --lang only"},
        {"--decide master --verify-deal 14", "goes with"},
    };
    for (const Case& c : cases) {
        // A fresh string for each row, so a message left by the row before cannot satisfy this
        // one.
        std::string error;
        // EXPECT lets the loop go on after a failure, so one run shows all the rows that differ.
        EXPECT_FALSE(Parse(c.args, error)) << c.args;
        // A search and not an equality, so wording around the expected piece may change without
        // breaking the row.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.args << " gave: " << error;
    }
}

// The opponent levels by name, as the simulation's seats and the door for other engines take
// them: every level, by its stored name or in lower case, kept in lower case.
TEST(CommandLineTest, LevelsNameTheBottomTheTopAndTheDecision) {
    // Pairs of the spelling given and the spelling kept. Case is not ignored altogether: "EXPERT"
    // is refused in the table above, while "Beginner" and "Master" are taken here.
    const std::pair<const char*, const char*> levels[] = {
        {"beginner", "beginner"}, {"classic", "classic"}, {"strong", "strong"}, {"expert", "expert"},
        {"master", "master"},     {"Beginner", "beginner"}, {"Master", "master"},
    };
    for (const auto& [given, kept] : levels) {
        std::string error;
        // One seat gets its level as the next word and the other after an equals sign, so a single
        // parse covers both forms.
        auto sim = Parse(std::string("--simulate 4 --bottom ") + given + " --top=" + given, error);
        ASSERT_TRUE(sim) << given << ": " << error;
        EXPECT_EQ(sim->bottom, kept);
        EXPECT_EQ(sim->top, kept);
        // --decide stands alone here; together with --simulate it is refused.
        auto decide = Parse(std::string("--decide ") + given, error);
        ASSERT_TRUE(decide) << given << ": " << error;
        EXPECT_EQ(decide->decide, kept);
        EXPECT_FALSE(decide->simulate || decide->verifyDeal);
    }
    std::string error;
    // "rules" is a choice for the bottom seat only; the refusals hold the same word given to
    // --top.
    auto rules = Parse("--simulate 2 --bottom rules --top master", error);
    ASSERT_TRUE(rules) << error;
    EXPECT_EQ(rules->bottom, "rules");
    EXPECT_EQ(rules->top, "master");
    // The all-seeing ceiling: on the rules alone only.
    auto oracle = Parse("--bottom=oracle --rules-only --simulate 2", error);
    ASSERT_TRUE(oracle) << error;
    EXPECT_EQ(oracle->bottom, "oracle");
    EXPECT_TRUE(oracle->top.empty());  // the other seats as today
    // The language changes nothing of a decision; help and the version still answer.
    auto lang = Parse("--lang italian --decide strong", error);
    // --lang is the one setting that --decide tolerates beside it; --seed, --headless and
    // --data-dir are among those refused.
    ASSERT_TRUE(lang) << error;
    EXPECT_EQ(lang->decide, "strong");
    // Asking for help lifts the rule that --decide goes with --lang only, so the line is accepted.
    auto help = Parse("--decide strong --help", error);
    ASSERT_TRUE(help) << error;
    EXPECT_TRUE(help->help);
    auto none = Parse("", error);
    ASSERT_TRUE(none);
    // An empty name stands for "not given" in all three fields, so a caller can tell it from a
    // chosen level.
    EXPECT_TRUE(none->bottom.empty() && none->top.empty() && none->decide.empty());
}

// An argument is outside input: its control characters reach the message escaped, so that
// no argument can forge a line of the log or send the terminal a command.
TEST(CommandLineTest, ControlCharactersOfAnArgumentAreEscapedInItsError) {
    struct Case {
        // A list of words instead of one string: the splitting in Parse would break "2\nINFO:
        // forged" into three arguments and the newline would never reach the parser.
        std::vector<std::string> args;
        const char* shown;
    };
    // The doubled backslashes stand for one real backslash in the message. A newline is shown as
    // \n, the other control characters here as \x and two hex digits, so byte 0x1b becomes the
    // four characters \x1b. The bell is written \a in the input because a hex escape would take
    // the digits 12 after it as its own. The last row puts the characters in the argument's name,
    // so the unknown-argument message is covered as well as the messages about values.
    const Case cases[] = {
        {{"--lang", "It\x1b[31malian"}, "not \"It\\x1b[31malian\""},
        {{"--simulate", "1", "--players", "2\nINFO: forged"}, "not \"2\\nINFO: forged\""},
        {{"--verify-deal", "\a12"}, "\\x07"},
        {{"--\x1b]0;title\x07"}, "unknown argument \"--\\x1b]0;title\\x07\""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words = {"scopa"};
        words.insert(words.end(), c.args.begin(), c.args.end());
        // Built after the insert, when the strings no longer move.
        std::vector<char*> argv;
        for (auto& w : words) argv.push_back(w.data());
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), error));
        EXPECT_NE(error.find(c.shown), std::string::npos) << error;
        // The whole message is checked, not just the quoted piece; 0x20, the space, is the first
        // code after the control characters. The loop variable is unsigned because, where char is
        // signed, a byte above 0x7f would be negative and fail the comparison.
        for (unsigned char ch : error) EXPECT_GE(ch, 0x20) << error;
    }
}

}  // namespace
}  // namespace scopa
