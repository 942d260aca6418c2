#pragma once
// The scopa program: parses the command line, opens the preference store, registers the
// scenes, picks the backend and runs the frame loop, a script or a simulation.
namespace scopa {

class App {
public:
    static int Main(int argc, char** argv);
};

}  // namespace scopa
