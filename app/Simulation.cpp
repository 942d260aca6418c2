#include "app/Simulation.h"

#include <cstdio>

#include "app/CommandLine.h"

namespace scopa {

int Simulation::Run(const CommandLine&) {
    std::fprintf(stderr, "scopa: --simulate is not available yet\n");
    return 2;
}

}  // namespace scopa
