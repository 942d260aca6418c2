// Frame cost of the real table scene with the software renderer on the offscreen driver, at
// 720 x 1260, and what the running program costs as a whole:
//   - a forced redraw of the table while it waits for the player;
//   - every frame of the busiest moment of play: four table cards captured and flying to the
//     pile while the deck pile slides back and forth and a toast slides in;
//   - process CPU of the real-time loop at 60 frames a second while the table waits;
//   - the real program, started as a child: time from exec to its first presented frame,
//     and its peak resident memory over 60 s of play.
//
// Frame benchmarks run every frame of a sequence inside one run and report the frame time
// distribution as counters (median_ms, p99_ms, max_ms); render_* counters time Render alone.
// They run with either blitter of the software renderer (/own:1, see BlitterArgs.h).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TableScene.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/sdl/SdlRenderer.h"
#include "match/CardCatcher.h"
#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "match/TableCards.h"
#include "presentation/CardBase.h"
#include "presentation/ToastManager.h"
#include "settings/GameSettings.h"

using namespace scopa;
namespace fs = std::filesystem;
using Clock = benchtable::Clock;

namespace {

using benchtable::Ms;
using benchtable::Report;
using benchtable::Table;

// The table as it waits for the human's card, drawn again and again.
void BM_TableStatic(benchmark::State& state) {
    Table t(true);
    t.UseBlitter(state);
    t.WaitForTheHuman();
    auto& renderer = t.backend->sceneRenderer();
    renderer.Draw(*t.world, true);
    SDL_RenderPresent(t.backend->renderer());
    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = Clock::now();
        renderer.Draw(*t.world, true);
        SDL_RenderPresent(t.backend->renderer());
        double f = Ms(Clock::now() - t0);
        ms.push_back(f);
        state.SetIterationTime(f / 1000);
    }
    Report(state, "", ms);
}
BENCHMARK(BM_TableStatic)->Apply(benchtable::BlitterArgs)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

// The human plays the king onto 1 + 2 + 3 + 4: the four table cards and the king fly to the
// pile; meanwhile the deck pile slides out and back every 0.25 s and a toast slides in.
// Every frame from the tap to the end of the capture is timed, over several captures.
void BM_TableBusyMoment(benchmark::State& state) {
    Table t(true);
    t.UseBlitter(state);
    std::vector<double> frame, render;
    int captures = 0;
    for (auto _ : state) {
        frame.clear();
        render.clear();
        for (captures = 0; captures < 6; ++captures) {
            state.PauseTiming();
            t.WaitForTheHuman();
            Dealer* d = t.d;
            d->TableCard->InitTable();
            d->round.Edit().tableCards = {"c-1", "h-2", "s-3", "d-4"};
            d->TableCard->SetTableCard(d->match().tableCards);
            d->player_main->InitPlayer();
            d->player_main->state().cardlist = {"h-10", "c-9", "s-7"};
            d->player_main->SetHandCard(d->player_main->state().cardlist);
            d->player_main->SetMyTurn(true);
            d->TableCard->UpdatePosition(0, -1);
            t.RunFor(0.6);
            engine::Node* king = t.world->FindNode("Canvas/player_main/handTrans/h10");
            if (!king) {
                state.SkipWithError("the king is not in the hand");
                return;
            }
            state.ResumeTiming();
            engine::Input::PointerDown(king->position().xy());
            engine::Input::PointerUp(king->position().xy());
            if (ToastManager::single) ToastManager::single->AddToast("Scopa!", "Quattro carte in una presa", {}, 3, 11);
            double length = CardCatcher::CaptureDuration(4) * GameSettings::sec();
            double start = engine::Time::time, nextSlide = start;
            bool out = false;
            while (engine::Time::time < start + length) {
                if (engine::Time::time >= nextSlide) {
                    out = !out;
                    if (out) d->CardBase->Show();
                    else d->CardBase->Hide();
                    nextSlide += 0.25;
                }
                auto t0 = Clock::now();
                double r = t.Frame();
                frame.push_back(Ms(Clock::now() - t0));
                render.push_back(r);
            }
        }
    }
    Report(state, "", frame);
    Report(state, "render_", render);
    state.counters["frames"] = static_cast<double>(frame.size());
}
BENCHMARK(BM_TableBusyMoment)->Apply(benchtable::BlitterArgs)->Iterations(1)->Unit(benchmark::kMillisecond);

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           1e-6 * static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

// The real-time loop while the table waits for the human: process CPU time over wall time
// (100 % = one core busy), the audio mixer thread included. The second argument is how long
// the table has waited before the measure: past the hint's nudge its bulb beats, past the
// idle reminder the reminder shows too.
void BM_TableIdleCpu(benchmark::State& state) {
    Table t(false);
    t.d->player_main->isAi = true;
    t.d->NewGame(4, "Point11");
    t.d->player_main->isAi = false;
    auto frame = [&] {
        t.backend->PumpEvents();
        t.world->Frame(t.backend->NextFrameDelta());
        t.backend->Render(*t.world);
        t.backend->WaitForNextFrame();
    };
    // Played in real time up to the human's turn, and a second more for the table to settle.
    auto deadline = Clock::now() + std::chrono::seconds(60);
    while (!(t.d->player_main->myTurn && !t.d->sendingcard) && Clock::now() < deadline) frame();
    for (auto settle = Clock::now() + std::chrono::seconds(1 + state.range(1)); Clock::now() < settle;) frame();
    double seconds = static_cast<double>(state.range(0));
    for (auto _ : state) {
        auto start = Clock::now();
        double cpu0 = CpuSeconds();
        int64_t drawn0 = t.backend->framesDrawn();
        int64_t partial0 = t.backend->sceneRenderer().partialFrames();
        int frames = 0;
        double elapsed = 0;
        while (elapsed < seconds) {
            frame();
            ++frames;
            elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        }
        state.counters["cpu_percent"] = 100.0 * (CpuSeconds() - cpu0) / elapsed;
        state.counters["fps"] = frames / elapsed;
        state.counters["drawn_per_s"] = static_cast<double>(t.backend->framesDrawn() - drawn0) / elapsed;
        // Of those, the frames that drew only the part of the window that changed.
        state.counters["partial_per_s"] = static_cast<double>(t.backend->sceneRenderer().partialFrames() - partial0) / elapsed;
    }
}
BENCHMARK(BM_TableIdleCpu)
    ->Args({5, 0})
    ->Args({10, 7})  // the bulb beating (ExpertHint::kNudgeSeconds is 6)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// ----- the real program as a child process -----

std::string ProgramPath() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path() / "scopa").string();
}

struct ChildRun {
    bool ok = false;
    double firstFrameMs = -1;  // from just before exec
    double peakMb = 0;         // resident high-water mark
};

// Runs the program offscreen with a throw-away data folder; its stderr is read for the line
// that SCOPA_REPORT_FIRST_FRAME makes the backend write.
ChildRun RunProgram(double seconds) {
    ChildRun run;
    std::string program = ProgramPath();
    fs::path data = fs::temp_directory_path() / ("scopa_bench_data_" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return run;
    timespec before{};
    clock_gettime(CLOCK_MONOTONIC, &before);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFd[1], 2);
        close(pipeFd[0]);
        close(pipeFd[1]);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SCOPA_REPORT_FIRST_FRAME", "1", 1);
        unsetenv("SCOPA_RESOURCES");
        std::string secs = std::to_string(seconds);
        execl(program.c_str(), program.c_str(), "--data-dir", data.c_str(), "--seconds", secs.c_str(), nullptr);
        _exit(127);
    }
    close(pipeFd[1]);
    std::string err;
    char buf[4096];
    for (ssize_t n; (n = read(pipeFd[0], buf, sizeof buf)) > 0;) err.append(buf, static_cast<size_t>(n));
    close(pipeFd[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    fs::remove_all(data);
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    const std::string tag = "monotonic ";
    if (size_t at = err.find("first frame presented"); at != std::string::npos) {
        if (size_t m = err.find(tag, at); m != std::string::npos) {
            double when = std::strtod(err.c_str() + m + tag.size(), nullptr);
            run.firstFrameMs = (when - (static_cast<double>(before.tv_sec) + 1e-9 * static_cast<double>(before.tv_nsec))) * 1000.0;
        }
    }
    if (!run.ok) std::fprintf(stderr, "%s\n", err.c_str());
    return run;
}

void BM_ProgramFirstFrame(benchmark::State& state) {
    std::vector<double> ms;
    for (auto _ : state) {
        ChildRun run = RunProgram(0.05);
        if (!run.ok || run.firstFrameMs < 0) {
            state.SkipWithError("the program failed or did not report its first frame");
            return;
        }
        ms.push_back(run.firstFrameMs);
    }
    Report(state, "first_frame_", ms);
}
BENCHMARK(BM_ProgramFirstFrame)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_ProgramPeakMemory(benchmark::State& state) {
    double peak = 0;
    for (auto _ : state) {
        ChildRun run = RunProgram(static_cast<double>(state.range(0)));
        if (!run.ok) {
            state.SkipWithError("the program failed");
            return;
        }
        peak = std::max(peak, run.peakMb);
    }
    state.counters["peak_rss_mb"] = peak;
}
BENCHMARK(BM_ProgramPeakMemory)->Arg(60)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
