#pragma once
// --simulate: whole matches played headless by the computer rules at the game-speed factor 0.
namespace scopa {

struct CommandLine;

class Simulation {
public:
    static int Run(const CommandLine& cl);
};

}  // namespace scopa
