#pragma once
// GameRun: one run of the game on a backend, frame by frame: the world with its scenes, the
// automation script if one was given, and the time limit. The desktop calls Frame in a loop;
// the browser calls it from the page's animation frames. Finish writes the state dump and
// the screenshot the command line asked for and ends the world.
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/ScriptRunner.h"
#include "engine/Backend.h"
#include "engine/World.h"

namespace scopa {

class GameRun {
public:
    GameRun(const CommandLine& cl, std::unique_ptr<engine::Backend> backend, std::optional<ScriptRunner> script);
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // One frame: events, the script's commands, the world's frame, the picture. False once
    // the run is over (the window closed, the script quit or failed, the time is up).
    bool Frame();
    // The exit status: 2 for a script error or a dump or screenshot that could not be written.
    int Finish();

    engine::World& world() { return *world_; }

private:
    std::string dump_, screenshot_;
    std::unique_ptr<engine::Backend> backend_;
    std::optional<ScriptRunner> script_;
    std::unique_ptr<engine::World> world_;
    std::optional<double> limit_;
    double realStart_ = 0;
    int status_ = 0;
};

}  // namespace scopa
