#pragma once
// The command line of the scopa program.
#include <cstdint>
#include <optional>
#include <string>

namespace scopa {

struct CommandLine {
    std::string dataDir;            // --data-dir
    std::optional<uint64_t> seed;   // --seed
    std::string lang;               // --lang English|Italian
    bool headless = false;
    std::optional<double> seconds;  // --seconds
    std::string script, dump, screenshot;
    std::optional<int> simulate;    // --simulate N
    int players = 2;                // --players
    bool playersGiven = false;
    std::string mode = "OneRound";  // --mode
    bool testMode = false;          // --test-mode: the debug panel, for this run only
    bool checkRecords = false;      // --check-records: the saved record round-trips after every play
    bool rulesOnly = false;         // --rules-only: the simulation on the rules alone, no scene
    bool withSaves = false;         // --with-saves: the simulated match is saved as for a player
    // Lower-case names. --bottom: who plays the bottom seat of a simulation, a level, "rules"
    // (the rules with no leniency) or "oracle" (reads every card; the rules-only simulation
    // alone). --top: the level of the other seats. Empty: not given.
    std::string bottom, top;
    std::string decide;             // --decide LEVEL: the play of that level for a position on stdin
    std::optional<uint64_t> verifyDeal;  // --verify-deal SEED: print the commitment and deal of a round seed
    bool help = false;
    bool version = false;

    // Parses argv ("--opt value" or "--opt=value"); on a bad argument returns nullopt and
    // sets `error`, which quotes what was given with its control characters escaped as the
    // log writes them, so that no argument can forge a line or reach the terminal as a command.
    static std::optional<CommandLine> Parse(int argc, char** argv, std::string& error);
    static const char* Usage();

    static constexpr double kMaxSeconds = 86400.0;  // a day: any longer run is a mistake

private:
    static std::optional<CommandLine> ParseArguments(int argc, char** argv, std::string& error);
};

}  // namespace scopa
