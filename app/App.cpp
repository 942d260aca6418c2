/*
 * Turns the parsed command line into one run of the program and its exit status. Main answers
 * --help, --version and --verify-deal at once; other runs first need the resource folder, then go
 * to Simulation or to RunGame. RunGame checks the script and the backend before Prepare opens the
 * preference store, so a refused start leaves the store alone. Its loop then takes events, script,
 * time limit, frame and drawing in that order. Status 2 stands for a bad argument or script, 1 for
 * a window, resource or internal failure.
 */
#include "app/App.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/BackendFactory.h"
#include "app/CommandLine.h"
#include "app/DesktopServices.h"
#include "app/GameStatics.h"
#include "app/ScriptRunner.h"
#include "app/Simulation.h"
#include "app/StateDump.h"
#include "app/VerifyDeal.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "platform/PrefStore.h"
#include "scenes/Scenes.h"
#include "session/GameData.h"
#include "session/MPlayerPrefs.h"

namespace scopa {

namespace {

// Usage() states this number as plain text, so the two must change together.
constexpr double kDefaultHeadlessSeconds = 10.0;

// The store has to be open before the language is written, since both keys go through
// MPlayerPrefs. Without --seed the steady clock's tick count seeds the generator, so two runs
// normally differ; --seed 0 still counts as given, because the test is for presence and not for
// the value.
void Prepare(const CommandLine& cl) {
    std::string dir = cl.dataDir.empty() ? PrefStore::DefaultDataDir() : cl.dataDir;
    PrefStore::Open(dir);  // logs its one line itself when the file cannot be used as it should
    uint64_t seed = cl.seed ? *cl.seed
                            : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine::Random::InitState(seed);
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

int RunGame(const CommandLine& cl) {
    std::optional<ScriptRunner> script;
    if (!cl.script.empty()) {
        std::string err;
        script = ScriptRunner::Load(cl.script, err);
        if (!script) {
            std::fprintf(stderr, "scopa: %s\n", err.c_str());
            return 2;
        }
    }

    // The window is opened before Prepare, so a failure here returns with no store opened and no
    // services installed.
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
            return 1;
        }
    }
    if (!cl.screenshot.empty() && !backend->canRender()) {
        std::fprintf(stderr, "scopa: --screenshot needs the SDL backend (leave out --headless)\n");
        return 2;
    }
    Prepare(cl);

    // The same rule as in Prepare, so the event file lands in the folder of the preference store.
    std::string dataDir = cl.dataDir.empty() ? PrefStore::DefaultDataDir() : cl.dataDir;
    InstallDesktopServices(dataDir, !cl.headless && !VideoDriverIsOffscreen());
    int status = 0;
    {
        engine::World world;
        world.onTeardown.push_back(ResetGameStatics);
        RegisterScenes();
        engine::SceneManager::LoadScene("Loading");
        std::optional<double> limit = cl.seconds;
        // Headless has no window to close, so it needs an end of its own. A script brings one, as
        // BeforeFrame returns Quit after its last command; a window without --seconds runs until
        // PumpEvents returns false.
        if (!limit && cl.headless && !script) limit = kDefaultHeadlessSeconds;
        double realStart = engine::Time::realtimeSinceStartup();
        for (;;) {
            if (!backend->PumpEvents()) break;
            if (script) {
                auto step = script->BeforeFrame(world, *backend);
                if (step == ScriptRunner::Step::Quit) break;
                if (step == ScriptRunner::Step::Error) {
                    std::fprintf(stderr, "scopa: %s\n", script->error().c_str());
                    status = 2;
                    break;
                }
            }
            double elapsed = backend->virtualClock() ? engine::Time::time : engine::Time::realtimeSinceStartup() - realStart;
            // The small margin absorbs rounding in summed frame steps: 9.9999999999 counts as 10
            // and no extra frame runs. With --seconds 0 the loop ends before the first frame.
            if (limit && elapsed + 1e-9 >= *limit) break;
            world.Frame(backend->NextFrameDelta());
            backend->Render(world);
            backend->WaitForNextFrame();
        }
        // Both files are written while the world still exists, and also after a script error, when
        // they show the state at the failure. An earlier status is kept.
        std::string err;
        // A file that cannot be written is a bad argument, as it is from a script.
        if (!cl.dump.empty() && !StateDump::Write(world, cl.dump, err)) {
            std::fprintf(stderr, "scopa: %s\n", err.c_str());
            status = status ? status : 2;
        }
        if (!cl.screenshot.empty() && !backend->SaveScreenshot(world, cl.screenshot, err)) {
            std::fprintf(stderr, "scopa: cannot write the screenshot to %s: %s\n", cl.screenshot.c_str(), err.c_str());
            status = status ? status : 2;
        }
    }
    RemoveDesktopServices();
    return status;
}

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
        // Passing nullopt keeps "no --players" apart from the default of 2, so that every table
        // size is shown.
        std::fputs(VerifyDeal::Text(*cl->verifyDeal, cl->playersGiven ? std::optional<int>(cl->players) : std::nullopt).c_str(),
                   stdout);
        return 0;
    }
    try {
        if (cl->simulate) engine::Log::SetStderrLevel(engine::LogLevel::Warning);
        // Without its pictures the game would run on as a black window.
        engine::Resources::SetRoot(engine::Resources::DefaultRoot());
        if (std::string problem; !engine::Resources::CheckRoot(problem)) {
            std::fprintf(stderr, "scopa: %s\n", problem.c_str());
            return 1;
        }
        int status = 0;
        if (cl->simulate) {
            Prepare(*cl);
            status = Simulation::Run(*cl);
        } else {
            status = RunGame(*cl);
        }
        PrefStore::Close();
        return status;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "scopa: internal error: %s\n", e.what());
        return 1;
    }
}

}  // namespace scopa
