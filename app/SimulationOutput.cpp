/*
 * Collects the round lines in memory and writes them to stdout in large pieces. A run ends with
 * either Stopped or Finished, which flush what is left and give the exit code.
 */
#include "app/SimulationOutput.h"

#include <cstdio>

#include "app/CommandLine.h"

namespace scopa {

// Only a reference to cl is kept, so it must outlive this object.
SimulationOutput::SimulationOutput(const CommandLine& cl) : cl_(cl), tally_(cl.players) { out_.reserve(1 << 20); }

void SimulationOutput::Round(int match, int round, const MatchState& m) {
    ++rounds_;
    SimulationLine::Append(out_, match, round, m);
    if (out_.size() > (1u << 20)) Flush();
}

int SimulationOutput::Stopped(int match, int round, const std::string& problem) {
    // Flushed first so that the rounds already played are not lost.
    Flush();
    std::fprintf(stderr, "scopa: simulation stopped in match %d, round %d: %s\n", match, round, problem.c_str());
    return 1;
}

int SimulationOutput::Finished() {
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    SimulationLine::AppendSummary(out_, *cl_.simulate, rounds_, cl_.players, cl_.mode, cl_.bottom, cl_.top, tally_, seconds);
    Flush();
    return 0;
}

void SimulationOutput::Flush() {
    std::fwrite(out_.data(), 1, out_.size(), stdout);
    out_.clear();
}

}  // namespace scopa
