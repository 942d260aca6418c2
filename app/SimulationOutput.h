#pragma once
// What a simulation prints, the same for both (with the scene and on the rules alone): a line
// a round, kept in a buffer written out a megabyte at a time, the match winners counted, and
// the summary at the end; or, when a round goes wrong, the lines so far and the problem.
#include <chrono>
#include <string>

#include "app/SimulationLine.h"

namespace scopa {

struct CommandLine;

class SimulationOutput {
public:
    explicit SimulationOutput(const CommandLine& cl);
    void Round(int match, int round, const MatchState& m);
    void MatchOver(const Decision& ended) { tally_.Add(ended); }
    // Prints what was played and the problem; the program's exit code.
    int Stopped(int match, int round, const std::string& problem);
    // Prints the summary; the program's exit code.
    int Finished();

private:
    void Flush();
    const CommandLine& cl_;
    std::string out_;
    long rounds_ = 0;
    SimulationTally tally_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

}  // namespace scopa
