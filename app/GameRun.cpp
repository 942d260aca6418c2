/*
 * Carries one run from the first scene to the exit status. The constructor prepares the world,
 * Frame is called until it returns false, and Finish then writes the outputs. Finish must come
 * last and once, as it destroys the world that Frame and world() dereference.
 */
#include "app/GameRun.h"

#include <cstdio>

#include "app/GameStatics.h"
#include "app/StateDump.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "scenes/Scenes.h"

namespace scopa {

namespace {
constexpr double kDefaultHeadlessSeconds = 10.0;
}

GameRun::GameRun(const CommandLine& cl, std::unique_ptr<engine::Backend> backend, std::optional<ScriptRunner> script)
    : dump_(cl.dump),
      screenshot_(cl.screenshot),
      backend_(std::move(backend)),
      script_(std::move(script)),
      world_(std::make_unique<engine::World>()),
      limit_(cl.seconds) {
    world_->onTeardown.push_back(ResetGameStatics);
    RegisterScenes();
    engine::SceneManager::LoadScene("Loading");
    // A headless run with neither a script nor a time limit would have nothing here to end it, so
    // it gets ten seconds.
    if (!limit_ && cl.headless && !script_) limit_ = kDefaultHeadlessSeconds;
    // Taken last, so that time spent in this constructor does not count against a limit on the
    // real clock.
    realStart_ = engine::Time::realtimeSinceStartup();
}

bool GameRun::Frame() {
    if (!backend_->PumpEvents()) return false;
    if (script_) {
        auto step = script_->BeforeFrame(*world_, *backend_);
        if (step == ScriptRunner::Step::Quit) return false;
        if (step == ScriptRunner::Step::Error) {
            std::fprintf(stderr, "scopa: %s\n", script_->error().c_str());
            status_ = 2;
            return false;
        }
    }
    double elapsed =
        backend_->virtualClock() ? engine::Time::time : engine::Time::realtimeSinceStartup() - realStart_;
    // The small margin absorbs rounding: sixty steps of 1/60 s may add up to a hair under 1.0,
    // which would otherwise cost an extra frame.
    if (limit_ && elapsed + 1e-9 >= *limit_) return false;
    world_->Frame(backend_->NextFrameDelta());
    backend_->Render(*world_);
    backend_->WaitForNextFrame();
    return true;
}

int GameRun::Finish() {
    std::string err;
    // A file that cannot be written is a bad argument, as it is from a script.
    if (!dump_.empty() && !StateDump::Write(*world_, dump_, err)) {
        std::fprintf(stderr, "scopa: %s\n", err.c_str());
        // A status already set by a script error is kept.
        status_ = status_ ? status_ : 2;
    }
    if (!screenshot_.empty() && !backend_->SaveScreenshot(*world_, screenshot_, err)) {
        std::fprintf(stderr, "scopa: cannot write the screenshot to %s: %s\n", engine::Log::Escape(screenshot_).c_str(),
                     err.c_str());
        status_ = status_ ? status_ : 2;
    }
    // Only now, since the dump and the screenshot both read the world.
    world_.reset();
    return status_;
}

}  // namespace scopa
