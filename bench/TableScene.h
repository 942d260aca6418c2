#pragma once
// The Main scene in an offscreen 720 x 1260 window on the virtual clock or in real time,
// with preferences in memory and a fixed seed: the base of the table's frame benchmarks.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BlitterArgs.h"
#include "app/GameStatics.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlRenderer.h"
#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "platform/PrefStore.h"
#include "scenes/Scenes.h"
#include "session/GameData.h"
#include "settings/MPlayerPrefs.h"

namespace benchtable {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

inline double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

// Median, p99 and max of a list of frame times, as counters named prefix + "median_ms" ...
inline void Report(benchmark::State& state, const std::string& prefix, const std::vector<double>& ms) {
    state.counters[prefix + "median_ms"] = Percentile(ms, 0.5);
    state.counters[prefix + "p99_ms"] = Percentile(ms, 0.99);
    state.counters[prefix + "max_ms"] = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
}

struct Table {
    // A player who has been here before (no guided first game). fromLoading: start as the
    // program does, with the loading screen, which decodes the deck.
    explicit Table(bool virtualClock, bool fromLoading = false, uint64_t seed = 20261223) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::Resources::SetRoot(engine::Resources::DefaultRoot());
        scopa::PrefStore::Close();  // preferences in memory: nothing of the user's is read or written
        scopa::MPlayerPrefs::SetString(scopa::GameData::kInstallVersionKey, SCOPA_VERSION);
        engine::Random::InitState(seed);
        engine::SdlBackend::Options o;
        o.title = "bench";
        o.virtualClock = virtualClock;
        o.windowWidth = engine::kCanvasWidth;
        o.windowHeight = engine::kCanvasHeight;
        backend = std::make_unique<engine::SdlBackend>(o);
        world = std::make_unique<engine::World>();
        world->onTeardown.push_back(scopa::ResetGameStatics);
        scopa::RegisterScenes();
        engine::SceneManager::LoadScene(fromLoading ? "Loading" : "Main");
        Frame();
        RunUntil([] { return engine::SceneManager::activeScene() == "Main"; }, 30);
        d = scopa::Dealer::single;
    }
    void UseBlitter(const benchmark::State& state) { backend->sceneRenderer().canvas().SetBlitter(BlitterOf(state)); }
    ~Table() {
        world.reset();
        backend.reset();
    }

    // One frame as the game runs it; returns the time spent in Render.
    double Frame() {
        world->Frame(1.0 / 60.0);
        auto t0 = Clock::now();
        backend->Render(*world);
        return Ms(Clock::now() - t0);
    }
    void RunFor(double s) {
        double end = engine::Time::time + s;
        while (engine::Time::time < end) Frame();
    }
    void RunUntil(const std::function<bool()>& f, double limit = 120) {
        double end = engine::Time::time + limit;
        while (!f() && engine::Time::time < end) Frame();
    }
    // A new four-seat match, played by the computer until the human has the turn.
    void WaitForTheHuman() {
        d->player_main->isAi = true;
        d->NewGame(4, "Point11");
        d->player_main->isAi = false;
        RunUntil([&] { return d->player_main->myTurn && !d->sendingcard; });
        RunFor(0.6);
    }

    std::unique_ptr<engine::SdlBackend> backend;
    std::unique_ptr<engine::World> world;
    scopa::Dealer* d = nullptr;
};

}  // namespace benchtable
