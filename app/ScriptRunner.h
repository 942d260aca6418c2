#pragma once
// ScriptRunner: drives the game from a script, one command a line ('#' starts a comment):
//   wait S | until PATH [active|inactive] [timeout S] | tap PATH | tap-at X Y
//   key NAME | drag X1 Y1 X2 Y2 [S] | dump FILE | screenshot FILE | quit
// where a key NAME is back (or escape), any, left, right, up, down, tab, shift+tab, enter,
// space, 1 to 9 or h.
// A PATH is a node path from the scene root; '*' matches one level and '**' any number.
// Called before every frame, it runs commands until one needs frames to pass. The text side
// (loading, checking, writing back) lives in ScriptRunnerText.cpp.
#include <optional>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"

namespace engine {
class World;
class Backend;
}  // namespace engine

namespace scopa {

class ScriptRunner {
public:
    enum class Step { RunFrame, Quit, Error };

    static std::optional<ScriptRunner> Load(const std::string& file, std::string& error);
    static std::optional<ScriptRunner> FromText(const std::string& text, std::string& error);

    struct Command {
        int line = 0;
        std::string verb;
        std::vector<std::string> args;
    };
    const std::vector<Command>& commands() const { return commands_; }
    // The commands as script text, one a line, that reads back as the same commands.
    std::string ToText() const;

    Step BeforeFrame(engine::World& world, engine::Backend& backend);
    const std::string& error() const { return error_; }
    bool finished() const { return pc_ >= commands_.size(); }

    // The key a `key` command names, if it names one.
    static std::optional<engine::Key> KeyNamed(const std::string& name);

    static constexpr double kDefaultUntilTimeout = 60.0;
    // Bounds on outside input: a script far longer than any written by hand, a wait or timeout
    // of more than an hour of play, is a mistake and is refused.
    static constexpr size_t kMaxScriptBytes = 1024 * 1024;
    static constexpr double kMaxSeconds = 3600.0;

private:
    Step Fail(const Command& c, const std::string& message);
    std::optional<engine::Vec2> NodeCentre(engine::World& world, const std::string& path);

    std::vector<Command> commands_;
    size_t pc_ = 0;
    std::string error_;
    // Progress of the command in hand.
    bool started_ = false;
    double until_ = 0;
    int framesLeft_ = 0;
    engine::Vec2 dragFrom_, dragTo_;
    double dragStart_ = 0, dragSeconds_ = 0;
};

}  // namespace scopa
