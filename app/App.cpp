#include "app/App.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <random>

#include "app/BackendFactory.h"
#include "app/CommandLine.h"
#include "app/DecideCommand.h"
#include "app/GameRun.h"
#include "app/ScriptRunner.h"
#include "app/Simulation.h"
#include "app/VerifyDeal.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/headless/HeadlessBackend.h"
#include "platform/InstanceLock.h"
#include "platform/PrefStore.h"
#include "session/GameData.h"
#include "settings/MPlayerPrefs.h"

#ifdef __EMSCRIPTEN__
#include "app/BrowserLoop.h"
#include "app/BrowserServices.h"
#else
#include "app/DesktopServices.h"
#endif

namespace scopa {

namespace {

// The clock alone is not enough: a page's clock starts near zero at every load.
uint64_t UnpredictableSeed() {
    uint64_t seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    try {
        std::random_device device;
        seed ^= (static_cast<uint64_t>(device()) << 32) | device();
    } catch (const std::exception&) {
        // No source of randomness: the clock it is.
    }
    return seed;
}

std::string DataDir(const CommandLine& cl) { return cl.dataDir.empty() ? PrefStore::DefaultDataDir() : cl.dataDir; }

void Prepare(const CommandLine& cl) {
    // A simulation plays on a store in memory: the player's is neither opened nor locked.
    if (!cl.simulate) PrefStore::Open(DataDir(cl));  // logs its one line itself when the file cannot be used
    engine::Random::InitState(cl.seed ? *cl.seed : UnpredictableSeed());
    GameData::TestMode = cl.testMode;
    if (!cl.lang.empty()) {
        MPlayerPrefs::SetLanguage(cl.lang);
        // The language is chosen: the first start must not replace it by the device's.
        if (!MPlayerPrefs::HasKey(GameData::kInstallLanguageKey))
            MPlayerPrefs::SetString(GameData::kInstallLanguageKey, cl.lang);
    }
}

bool VideoDriverIsOffscreen() {
    // getenv gives null for an unset variable, and building a std::string from null is undefined,
    // hence the test before the comparison.
    const char* v = std::getenv("SDL_VIDEODRIVER");
    return v && std::string(v) == "offscreen";
}

// One game on a folder at a time: a second would write back values the first had changed.
bool TakeDataDir(const CommandLine& cl, InstanceLock& lock) {
    std::string detail;
    switch (lock.Take(DataDir(cl), detail)) {
        case InstanceLock::Result::Held: return true;
        case InstanceLock::Result::Busy: {
            const std::string who = detail.empty() ? "" : " (" + detail + ")";
            std::fprintf(stderr,
                         "scopa: another game%s is using the data folder %s; close it first, or give another "
                         "folder with --data-dir\n",
                         who.c_str(), DataDir(cl).c_str());
            return false;
        }
        case InstanceLock::Result::Unavailable:
            // A folder where no lock file can be made takes no changes either: nothing to guard.
            engine::Log::Warning("no instance lock on " + DataDir(cl) + " (" + detail + ")");
            return true;
    }
    return true;
}

// The window or the virtual clock, the lock on the data folder, the store and the outside
// services, then the run itself.
std::unique_ptr<GameRun> StartRun(const CommandLine& cl, InstanceLock& lock, int& status) {
    std::optional<ScriptRunner> script;
    if (!cl.script.empty()) {
        std::string err;
        script = ScriptRunner::Load(cl.script, err);
        if (!script) {
            std::fprintf(stderr, "scopa: %s\n", err.c_str());
            status = 2;
            return nullptr;
        }
    }

    std::unique_ptr<engine::Backend> backend;
    if (cl.headless) {
        backend = std::make_unique<engine::HeadlessBackend>();
    } else {
        std::string err;
        backend = MakeWindowBackend(VideoDriverIsOffscreen(), err);
        if (!backend) {
            std::fprintf(stderr,
                         "scopa: cannot open a window: %s; run with --headless for none, or with "
                         "SDL_VIDEODRIVER=offscreen to draw the frames in memory\n",
                         err.c_str());
            status = 1;
            return nullptr;
        }
    }
    if (!cl.screenshot.empty() && !backend->canRender()) {
        std::fprintf(stderr, "scopa: --screenshot needs the SDL backend (leave out --headless)\n");
        status = 2;
        return nullptr;
    }
    if (!TakeDataDir(cl, lock)) {
        status = 1;
        return nullptr;
    }
    Prepare(cl);
    std::string dataDir = DataDir(cl);
#ifdef __EMSCRIPTEN__
    InstallBrowserServices(dataDir);
#else
    InstallDesktopServices(dataDir, !cl.headless && !VideoDriverIsOffscreen());
#endif
    return std::make_unique<GameRun>(cl, std::move(backend), std::move(script));
}

#ifndef __EMSCRIPTEN__
int RunGame(const CommandLine& cl, InstanceLock& lock) {
    int status = 0;
    auto run = StartRun(cl, lock, status);
    if (!run) return status;
    while (run->Frame()) {
    }
    status = run->Finish();
    run.reset();
    RemoveDesktopServices();
    return status;
}
#endif

}  // namespace

int App::Main(int argc, char** argv) {
    std::string error;
    auto cl = CommandLine::Parse(argc, argv, error);
    if (!cl) {
        std::fprintf(stderr, "scopa: %s\n\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (cl->help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (cl->version) {
        std::printf("scopa %s\n", SCOPA_VERSION);
        return 0;
    }
    if (cl->verifyDeal) {
        std::fputs(VerifyDeal::Text(*cl->verifyDeal, cl->playersGiven ? std::optional<int>(cl->players) : std::nullopt).c_str(),
                   stdout);
        return 0;
    }
    try {
        // A position from outside: no store, no resources, nothing but the rules.
        if (!cl->decide.empty())
            return DecideCommand::Run(OpponentLevels::FromName(cl->decide).value_or(OpponentLevel::Classic), std::cin,
                                      std::cout, std::cerr);
        if (cl->simulate) engine::Log::SetStderrLevel(engine::LogLevel::Warning);
        // Without its pictures the game would run on as a black window.
        engine::Resources::SetRoot(engine::Resources::DefaultRoot());
        if (std::string problem; !engine::Resources::CheckRoot(problem)) {
            std::fprintf(stderr, "scopa: %s\n", problem.c_str());
            return 1;
        }
        int status = 0;
        InstanceLock lock;  // held until the store is closed below
        if (cl->simulate) {
            Prepare(*cl);
            status = Simulation::Run(*cl);
        } else {
#ifdef __EMSCRIPTEN__
            // The page calls the frames from now on, and the store stays open as long as it.
            auto run = StartRun(*cl, lock, status);
            if (run) BrowserLoop::Start(std::move(run));
            return status;
#else
            status = RunGame(*cl, lock);
#endif
        }
        PrefStore::Close();
        return status;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "scopa: internal error: %s\n", e.what());
        return 1;
    }
}

}  // namespace scopa
