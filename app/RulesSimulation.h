#pragma once
// --simulate --rules-only: the simulation's matches played on the rules alone (RoundPlayer),
// with no scene, no engine clock and no animation; the rounds and their lines are the same
// as the full simulation's for a seed.
namespace scopa {

struct CommandLine;

class RulesSimulation {
public:
    static int Run(const CommandLine& cl);
};

}  // namespace scopa
