/*
 * Runs the script as a state machine that is re-entered before each frame. pc_ marks the command
 * in hand, and started_, until_ and framesLeft_ remember how far it has got between calls.
 * Commands that need no time run one after another in the same call; the others return RunFrame
 * and are resumed at the next. Arguments are converted without a check here, so they must have
 * been checked when the script was loaded.
 */
#include "app/ScriptRunner.h"

#include "app/StateDump.h"
#include "engine/Backend.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace scopa {

using engine::Input;
using engine::Time;

// pc_ stays on the failed command, so finished() remains false after an error.
ScriptRunner::Step ScriptRunner::Fail(const Command& c, const std::string& message) {
    // A script's words are outside input: escaped as the log escapes them.
    error_ = engine::Log::Escape("script line " + std::to_string(c.line) + " (" + c.verb + "): " + message);
    return Step::Error;
}

std::optional<engine::Vec2> ScriptRunner::NodeCentre(engine::World& world, const std::string& path) {
    engine::Node* n = world.FindNode(path);
    if (!n) return std::nullopt;
    return n->position().xy();
}

ScriptRunner::Step ScriptRunner::BeforeFrame(engine::World& world, engine::Backend& backend) {
    while (pc_ < commands_.size()) {
        const Command& c = commands_[pc_];
        // Clearing started_ makes the next command set up its own deadline or input instead of
        // inheriting this one's.
        auto next = [&] {
            ++pc_;
            started_ = false;
        };
        if (c.verb == "wait") {
            if (!started_) {
                until_ = Time::time + std::stod(c.args[0]);
                started_ = true;
            }
            if (!Time::Reached(Time::time, until_)) return Step::RunFrame;
            next();
        } else if (c.verb == "until") {
            std::string state;
            double timeout = kDefaultUntilTimeout;
            for (size_t i = 1; i < c.args.size(); ++i) {
                // The extra increment steps over the number, which would otherwise be read as the
                // state.
                if (c.args[i] == "timeout") timeout = std::stod(c.args[++i]);
                else state = c.args[i];
            }
            if (!started_) {
                until_ = Time::time + timeout;
                started_ = true;
            }
            auto nodes = world.FindNodes(c.args[0]);
            bool ok;
            if (state == "active") {
                ok = false;
                for (auto* n : nodes) ok = ok || n->activeInHierarchy();
            } else if (state == "inactive") {
                // With no matching node this stays true, so a node that has been destroyed or
                // never existed counts as inactive. For "active", one active match is enough.
                ok = true;
                for (auto* n : nodes) ok = ok && !n->activeInHierarchy();
            } else {
                ok = !nodes.empty();
            }
            if (ok) {
                next();
                continue;
            }
            // Tested after the condition, so a state reached just at the deadline still passes.
            if (Time::Reached(Time::time, until_))
                return Fail(c, "timed out after " + std::to_string(timeout) + " s waiting for " + c.args[0] +
                                   (state.empty() ? "" : " to be " + state));
            return Step::RunFrame;
        } else if (c.verb == "tap" || c.verb == "tap-at" || c.verb == "key") {
            if (!started_) {
                started_ = true;
                if (c.verb == "key") {
                    Input::KeyDown(*KeyNamed(c.args[0]));
                    // The count is the number of frames let through before the script goes on. A
                    // tap sets 2: this call lowers it to 1 and runs a frame, the next lowers it to
                    // 0 and runs another, and the third moves on. A key gets one frame.
                    framesLeft_ = 1;
                } else {
                    engine::Vec2 p;
                    if (c.verb == "tap") {
                        auto centre = NodeCentre(world, c.args[0]);
                        if (!centre) return Fail(c, "no node matches " + c.args[0]);
                        p = *centre;
                    } else {
                        p = {std::stof(c.args[0]), std::stof(c.args[1])};
                    }
                    // Press and release are both queued before the frame runs, with no move
                    // between them.
                    Input::PointerDown(p);
                    Input::PointerUp(p);
                    framesLeft_ = 2;
                }
            }
            if (framesLeft_ > 0) {
                --framesLeft_;
                return Step::RunFrame;
            }
            next();
        } else if (c.verb == "drag") {
            if (!started_) {
                started_ = true;
                dragFrom_ = {std::stof(c.args[0]), std::stof(c.args[1])};
                dragTo_ = {std::stof(c.args[2]), std::stof(c.args[3])};
                dragSeconds_ = c.args.size() > 4 ? std::stod(c.args[4]) : 0.3;
                dragStart_ = Time::time;
                Input::PointerDown(dragFrom_);
                // -1 marks the pointer as still held; it becomes 2 once the drag is released, to
                // let two more frames run.
                framesLeft_ = -1;
                return Step::RunFrame;
            }
            if (framesLeft_ < 0) {
                // The share of the drag's time that has passed. From (100, 200) to (300, 200) over
                // 0.5 s, the pointer is at (150, 200) after 0.125 s, where k is 0.25. A duration
                // of zero gives 1, which releases at once.
                double k = dragSeconds_ > 0 ? (Time::time - dragStart_) / dragSeconds_ : 1.0;
                if (k < 1) {
                    Input::PointerMove(dragFrom_ + (dragTo_ - dragFrom_) * static_cast<float>(k));
                    return Step::RunFrame;
                }
                // Frames seldom land exactly on the end time, so the pointer is put on the end
                // point before the release.
                Input::PointerMove(dragTo_);
                Input::PointerUp(dragTo_);
                framesLeft_ = 2;
            }
            if (framesLeft_ > 0) {
                --framesLeft_;
                return Step::RunFrame;
            }
            next();
        } else if (c.verb == "dump") {
            std::string err;
            if (!StateDump::Write(world, c.args[0], err)) return Fail(c, err);
            next();
        } else if (c.verb == "screenshot") {
            if (!backend.canRender())
                return Fail(c, "a screenshot needs the SDL backend (leave out --headless; SDL_VIDEODRIVER=offscreen draws without a window)");
            std::string err;
            if (!backend.SaveScreenshot(world, c.args[0], err))
                return Fail(c, "cannot write the screenshot to " + c.args[0] + ": " + err);
            next();
        } else if (c.verb == "quit") {
            ++pc_;
            return Step::Quit;
        }
    }
    // Running out of commands ends the run just as quit does, so an empty script stops before its
    // first frame.
    return Step::Quit;
}

}  // namespace scopa
