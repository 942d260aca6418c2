/*
 * Turns argv into a CommandLine in two stages: a loop reads each option and checks its value
 * alone, then a series of checks refuses options that do not go together. The second stage waits
 * for the end of the loop, so the order of the arguments does not matter to it. Reading stops at
 * the first fault with one message, and the public entry escapes that message on its way out. The
 * small parsers before it refuse rather than guess: a number must use up its whole text, and a
 * name must match a known one.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>

#include "engine/Log.h"
#include "match/RoundSeed.h"
#include "rules/OpponentLevel.h"
#include "settings/GameSettings.h"

namespace scopa {

// One string literal joined from adjacent pieces, so the caller never frees it. Its option names
// and value lists are plain text, not derived from the parser: a new option has to be added in
// both places.
const char* CommandLine::Usage() {
    return "usage: scopa [--data-dir DIR] [--seed N] [--lang English|Italian] [--test-mode]\n"
           "             [--headless] [--seconds S] [--script FILE] [--dump FILE] [--screenshot FILE]\n"
           "             [--simulate N [--players 2|3|4] [--mode OneRound|Point11|Point21] [--check-records]\n"
           "                           [--rules-only | --with-saves] [--bottom B] [--top LEVEL]]\n"
           "       scopa --verify-deal SEED [--players 2|3|4]\n"
           "       scopa --decide LEVEL < position.json\n"
           "\n"
           "  --data-dir DIR     where the preference store lives (default $XDG_DATA_HOME/scopa)\n"
           "  --seed N           seed of the random generator (default: unpredictable)\n"
           "  --lang L           store the display language before the game starts\n"
           "  --headless         no window; a virtual clock at 60 frames per second\n"
           "  --seconds S        stop after S seconds (headless default 10)\n"
           "  --script FILE      drive the game by a script of commands\n"
           "  --dump FILE        write the state dump at exit\n"
           "  --screenshot FILE  save the last frame as PNG at exit (needs the SDL backend)\n"
           "  --simulate N       play N matches with every seat played by the computer rules\n"
           "  --check-records    with --simulate: save and reload the match after every play\n"
           "  --rules-only       with --simulate: play on the rules alone, with no scene (the same rounds)\n"
           "  --with-saves       with --simulate: store the match at every turn of the bottom seat and\n"
           "                     every round end, as for a player (the same rounds, slower)\n"
           "  --bottom B         with --simulate: the bottom seat plays a LEVEL, or rules (the rules\n"
           "                     with no leniency), or oracle (reads every hidden card; with\n"
           "                     --rules-only), and no seat goes easy on the bottom's record\n"
           "  --top LEVEL        with --simulate: the other seats play that level\n"
           "  --test-mode        the debug panel: triple speed, a forced win or loss, open hands\n"
           "  --verify-deal SEED the commitment and the deal of a round's seed (as the results show\n"
           "                     it: 16 hexadecimal digits), at every table size or at --players\n"
           "  --decide LEVEL     read one position as JSON on standard input and print the play\n"
           "                     that level makes there as one line of JSON (see the README)\n"
           "  --help             this text\n"
           "  --version          the version of the game\n"
           "\n"
           "LEVEL is one of beginner, classic, strong, expert, master.\n"
           "A value may also follow its option after an equals sign: --seed=5.\n";
}

namespace {
// std::from_chars takes no leading space or sign for an unsigned type and reports overflow, and
// the test on the last pointer refuses leftovers, so "", "-5" and "5x" all fail. "5x" still stores
// 5 in `out`: look at the result before the number.
bool ParseUnsigned(const char* s, uint64_t& out) {
    auto r = std::from_chars(s, s + std::strlen(s), out);
    return r.ec == std::errc() && *r.ptr == '\0';
}
// The stored name of the language, written in any case ("italian", "ITALIAN"); empty for another.
std::string LanguageNamed(const std::string& given) {
    // The cast comes first because std::tolower is undefined for a negative char, which a byte
    // outside ASCII can be.
    auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    // With both ends given, std::equal compares the lengths too, so "ital" does not pass for a
    // longer name.
    for (const std::string& name : LanguageList::all)
        if (std::equal(given.begin(), given.end(), name.begin(), name.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }))
            return name;
    return "";
}
// The lower-case name of an opponent level given by its stored or lower-case name; empty for another.
std::string LevelNamed(const std::string& given) {
    // Lowering comes after this check, so it cannot make good a spelling that FromName refuses.
    if (!OpponentLevels::FromName(given)) return "";
    std::string name = given;
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return name;
}
// Wording for the error messages only: the levels accepted are those FromName knows.
constexpr const char* kLevelNames = "beginner, classic, strong, expert or master";
// strtod reads forms such as "1e3" as well as "2.5". If it finds no number, `end` stays at `s`; if
// something is left, as in "5s", `end` does not reach the closing zero. The limit itself, 86400,
// is accepted.
bool ParseSeconds(const char* s, double& out) {
    char* end = nullptr;
    out = std::strtod(s, &end);
    // Also refuses inf, nan and what overflows to them: a run must end.
    return end && end != s && *end == '\0' && out >= 0 && out <= CommandLine::kMaxSeconds;
}
}  // namespace

// Escaping in this one place lets every message built in ParseArguments quote the raw argument.
std::optional<CommandLine> CommandLine::Parse(int argc, char** argv, std::string& error) {
    auto c = ParseArguments(argc, argv, error);
    if (!c) error = engine::Log::Escape(error);
    return c;
}

// A repeated option overwrites its earlier value, so the last one wins. --help and --version do
// not end the loop: a bad argument after them is still an error.
std::optional<CommandLine> CommandLine::ParseArguments(int argc, char** argv, std::string& error) {
    CommandLine c;
    // An alias of the member, so the caller also learns whether --players was given: an explicit 2
    // looks the same as the default 2.
    bool& playersGiven = c.playersGiven;
    // The last two note that an option was seen which --verify-deal or --decide does not allow
    // beside it; the checks after the loop read them.
    bool modeGiven = false, othersGiven = false, besidesDecide = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        std::optional<std::string> given;  // the value of "--opt=value"
        // Only an argument that starts with two dashes is split, and at its first equals sign:
        // "--dump=a=b" is --dump with the value "a=b", while "-h=1" stays whole and ends as an
        // unknown argument.
        if (size_t eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            given = a.substr(eq + 1);
            a.resize(eq);
        }
        // Gives the option's value from after the equals sign or from the next argument, which it
        // consumes by advancing `i`, so a branch calls it once. The next argument is taken even
        // when it looks like an option: "--dump --headless" names a file "--headless". Null means
        // that `error` is set. The pointer may lead into `given`, so it is good only for this turn
        // of the loop.
        auto value = [&](const char* what) -> const char* {
            if (!given && i + 1 >= argc) {
                error = a + " needs " + what;
                return nullptr;
            }
            const char* v = given ? given->c_str() : argv[++i];
            // An empty value would quietly mean "not given": the real store, no script.
            if (*v == '\0') {
                error = a + " needs " + what + ", not an empty argument";
                return nullptr;
            }
            return v;
        };
        // Help and version count as a companion in neither group, so they may stand beside
        // --decide or --verify-deal.
        const bool asksForHelp = a == "--help" || a == "-h" || a == "--version";
        if (a != "--verify-deal" && a != "--players" && !asksForHelp) othersGiven = true;
        // The language changes nothing of a decision: a wrapper that always passes it may.
        if (a != "--decide" && a != "--lang" && !asksForHelp) besidesDecide = true;
        // Only the equals form can hand a value to a flag. In "--headless 5" the 5 is read as the
        // next argument and refused there as unknown.
        if (given && (a == "--help" || a == "--version" || a == "--headless" || a == "--test-mode" || a == "--check-records" ||
                      a == "--rules-only" || a == "--with-saves")) {
            error = a + " takes no value";
            return std::nullopt;
        }
        if (a == "--help" || a == "-h") {
            c.help = true;
        } else if (a == "--version") {
            c.version = true;
        } else if (a == "--test-mode") {
            c.testMode = true;
        } else if (a == "--check-records") {
            c.checkRecords = true;
        } else if (a == "--rules-only") {
            c.rulesOnly = true;
        } else if (a == "--with-saves") {
            c.withSaves = true;
        } else if (a == "--headless") {
            c.headless = true;
        } else if (a == "--data-dir") {
            const char* v = value("a folder");
            if (!v) return std::nullopt;
            c.dataDir = v;
        } else if (a == "--seed") {
            const char* v = value("a number");
            uint64_t n;
            if (!v) return std::nullopt;
            if (!ParseUnsigned(v, n)) {
                error = "--seed needs a non-negative whole number, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            c.seed = n;
        } else if (a == "--lang") {
            const char* v = value("English or Italian");
            if (!v) return std::nullopt;
            // Keeps the list's own spelling, not the one typed.
            c.lang = LanguageNamed(v);
            if (c.lang.empty()) {
                error = "--lang takes English or Italian, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
        } else if (a == "--seconds") {
            const char* v = value("a number of seconds");
            double s;
            if (!v) return std::nullopt;
            if (!ParseSeconds(v, s)) {
                // Without the cast std::to_string would write 86400.000000.
                error = "--seconds needs a non-negative number of at most " +
                        std::to_string(static_cast<int>(kMaxSeconds)) + ", not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            c.seconds = s;
        } else if (a == "--script" || a == "--dump" || a == "--screenshot") {
            const char* v = value("a file name");
            if (!v) return std::nullopt;
            (a == "--script" ? c.script : a == "--dump" ? c.dump : c.screenshot) = v;
        } else if (a == "--simulate") {
            const char* v = value("a number of matches");
            uint64_t n;
            if (!v) return std::nullopt;
            // The upper bound also keeps the cast to int below exact, and refusing 0 means that
            // `simulate`, once set, holds at least 1.
            if (!ParseUnsigned(v, n) || n == 0 || n > 100000000) {
                error = "--simulate needs a positive whole number, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            c.simulate = static_cast<int>(n);
        } else if (a == "--verify-deal") {
            const char* v = value("a round's seed");
            if (!v) return std::nullopt;
            // An optional, tested for presence and not for value, so a seed of zero counts as
            // given.
            c.verifyDeal = RoundSeed::Parse(v);
            if (!c.verifyDeal) {
                error = "--verify-deal needs a round's seed of 1 to 16 hexadecimal digits, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
        } else if (a == "--players") {
            const char* v = value("2, 3 or 4");
            if (!v) return std::nullopt;
            std::string s = v;
            // Compared as text, so "02" and "+2" are refused and the subtraction below is exact:
            // '3' - '0' is 3.
            if (s != "2" && s != "3" && s != "4") {
                error = "--players takes 2, 3 or 4, not \"" + s + "\"";
                return std::nullopt;
            }
            c.players = s[0] - '0';
            playersGiven = true;
        } else if (a == "--mode") {
            const char* v = value("OneRound, Point11 or Point21");
            if (!v) return std::nullopt;
            std::string s = v;
            if (s != "OneRound" && s != "Point11" && s != "Point21") {
                error = "--mode takes OneRound, Point11 or Point21, not \"" + s + "\"";
                return std::nullopt;
            }
            c.mode = s;
            modeGiven = true;
        } else if (a == "--bottom") {
            const char* v = value("a level, rules or oracle");
            if (!v) return std::nullopt;
            std::string s = v;
            // "rules" and "oracle" count in lower case only; any other text has to be a level.
            c.bottom = s == "rules" || s == "oracle" ? s : LevelNamed(s);
            if (c.bottom.empty()) {
                error = std::string("--bottom takes ") + "rules, oracle or a level (" + kLevelNames + "), not \"" + s + "\"";
                return std::nullopt;
            }
        } else if (a == "--top" || a == "--decide") {
            const char* v = value("a level");
            if (!v) return std::nullopt;
            std::string level = LevelNamed(v);
            if (level.empty()) {
                error = a + " takes a level (" + kLevelNames + "), not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            (a == "--top" ? c.top : c.decide) = level;
        } else {
            // argv[i] and not `a`, so that the message keeps an "=value" part. `i` still points at
            // this argument, since no branch has taken a value.
            error = "unknown argument \"" + std::string(argv[i]) + "\"";
            return std::nullopt;
        }
    }
    // This check answers first when --decide and --verify-deal are given together.
    if (!c.decide.empty() && besidesDecide) {
        error = "--decide goes with --lang only";
        return std::nullopt;
    }
    if (c.verifyDeal && othersGiven) {
        error = "--verify-deal goes with --players only";
        return std::nullopt;
    }
    // `players` is 2 by default, so the flag has to tell whether it was given. --players has a
    // second use with --verify-deal, --mode has not.
    if ((playersGiven && !c.simulate && !c.verifyDeal) || (modeGiven && !c.simulate)) {
        error = "--players and --mode go with --simulate";
        return std::nullopt;
    }
    if ((!c.bottom.empty() || !c.top.empty()) && !c.simulate) {
        error = std::string(c.bottom.empty() ? "--top" : "--bottom") + " goes with --simulate";
        return std::nullopt;
    }
    // The all-seeing player is a measure of the searches, never a player of the table.
    if (c.bottom == "oracle" && !c.rulesOnly) {
        // --simulate is known to be given here: the check above refuses --bottom without it.
        error = "--bottom oracle plays on the rules alone: it goes with --rules-only";
        return std::nullopt;
    }
    if (c.checkRecords && !c.simulate) {
        error = "--check-records goes with --simulate";
        return std::nullopt;
    }
    if ((c.rulesOnly || c.withSaves) && !c.simulate) {
        error = std::string(c.rulesOnly ? "--rules-only" : "--with-saves") + " goes with --simulate";
        return std::nullopt;
    }
    if (c.rulesOnly && c.withSaves) {
        error = "--with-saves needs the scene, which --rules-only leaves out";
        return std::nullopt;
    }
    return c;
}

}  // namespace scopa
