// Frame cost of the SDL backend with the software renderer on the offscreen driver, at
// 720 x 1260, on a table-sized scene of about 150 nodes (40 cards, some turned; nine-slice
// panels; text labels): a full redraw, the check that skips an unchanged frame, and the
// process CPU of the real-time loop at 60 frames a second, idle and animated.
//
// Per-frame times are single-iteration repetitions, so that median and p99 are over frames.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlRenderer.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

void WritePicture(const fs::path& file, int w, int h, Uint8 r, Uint8 g, Uint8 b, int border) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool edge = x < border || y < border || x >= w - border || y >= h - border;
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = edge ? 40 : static_cast<Uint8>(r ^ (x * 7 + y * 3));
            p[1] = edge ? 40 : g;
            p[2] = edge ? 40 : b;
            p[3] = 255;
        }
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
}

// Pictures and fonts in a temporary resource root, made once per process.
const std::string& BenchRoot() {
    static const std::string root = [] {
        std::string previous = Resources::DefaultRoot();
        fs::path dir = fs::temp_directory_path() / ("scopa_sdl_bench_" + std::to_string(getpid()));
        fs::create_directories(dir / "fonts");
        for (const char* face : {"Lato-Regular.ttf", "Lato-Bold.ttf", "Lato-Black.ttf"}) {
            fs::path from = fs::path(previous) / "fonts" / face;
            if (!fs::exists(from)) from = fs::path("/usr/share/fonts/truetype/lato") / face;
            fs::copy_file(from, dir / "fonts" / face, fs::copy_options::overwrite_existing);
        }
        for (int i = 0; i < 10; ++i) WritePicture(dir / ("card" + std::to_string(i) + ".png"), 240, 380, 200, 40 + 20 * i, 60, 6);
        WritePicture(dir / "table.png", 360, 630, 20, 110, 50, 0);
        WritePicture(dir / "panel.png", 64, 64, 30, 50, 120, 12);
        WritePicture(dir / "icon.png", 48, 48, 240, 200, 40, 4);
        std::ofstream(dir / "sprite_borders.txt") << "panel 16 16 16 16\n";
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(fs::temp_directory_path() / ("scopa_sdl_bench_" + std::to_string(getpid())), ec);
        });
        return dir.string();
    }();
    return root;
}

Node* Add(Node* parent, const std::string& sprite, Vec2 at, Vec2 size) {
    Node* n = parent->AddChild(sprite.empty() ? "group" : sprite);
    if (!sprite.empty()) n->sprite = Resources::LoadSprite(sprite);
    n->localPosition = at;
    n->size = size;
    return n;
}

Node* Label(Node* parent, const std::string& text, Vec2 at, float fontSize) {
    Node* n = Add(parent, "", at, {300, fontSize * 1.4f});
    n->SetText(text);
    n->text->fontSize = fontSize;
    return n;
}

// A game table: background, 4 hands of 3 turned cards, 4 table cards, 2 capture piles of
// 12 overlapping cards each, 4 player panels with names and scores, a score bar, buttons,
// badges and icons. Returns the nodes that an animation may move.
std::vector<Node*> BuildTable(Node* root) {
    std::vector<Node*> cards;
    Add(root, "table", {0, 0}, {720, 1260})->coverWindow = true;
    int card = 0;
    auto cardSprite = [&] { return "card" + std::to_string(card++ % 10); };
    for (int player = 0; player < 4; ++player) {
        Node* hand = Add(root, "", {0, player == 0 ? -480.0f : player == 2 ? 480.0f : 0.0f}, {0, 0});
        if (player % 2 == 1) {
            hand->localPosition.x = player == 1 ? 300.0f : -300.0f;
            hand->localEulerAngles.z = player == 1 ? 90.0f : -90.0f;
        }
        for (int i = 0; i < 3; ++i) {
            Node* c = Add(hand, cardSprite(), {(i - 1) * 90.0f, 0}, {120, 190});
            c->localEulerAngles.z = (1 - i) * 8.0f;
            if (player != 0) c->localEulerAngles.y = 180;  // face down, mirrored
            cards.push_back(c);
        }
        Node* panel = Add(root, "panel", {player % 2 ? 0.0f : -230.0f, -590.0f + player * 393.0f}, {240, 70});
        Label(panel, "Giocatore " + std::to_string(player + 1), {0, 10}, 24)->text->bold = true;
        Label(panel, "Punti: " + std::to_string(player * 3), {0, -18}, 20);
        Add(panel, "icon", {-95, 0}, {40, 40});
        Add(panel, "icon", {95, 0}, {30, 30});
    }
    for (int i = 0; i < 4; ++i) {
        Node* c = Add(root, cardSprite(), {(i - 1.5f) * 135.0f, 0}, {120, 190});
        Add(c, "icon", {40, 70}, {28, 28});
        Label(c, std::to_string(i + 4), {-40, 70}, 26)->text->color = Color(0.1f, 0.1f, 0.1f);
        cards.push_back(c);
    }
    for (int i = 0; i < 16; ++i) Add(root, "icon", {-300.0f + i * 40, -400}, {20, 20});
    for (int pile = 0; pile < 2; ++pile)
        for (int i = 0; i < 12; ++i) {
            Node* c = Add(root, cardSprite(), {pile ? 250.0f : -250.0f, (pile ? 300.0f : -300.0f) + i * 1.5f}, {100, 158});
            c->localEulerAngles.z = static_cast<float>((i * 37) % 11 - 5);
            cards.push_back(c);
        }
    Node* bar = Add(root, "panel", {0, 560}, {600, 40});
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillAmount = 0.6f;
    Node* hud = Add(root, "", {0, 0}, {0, 0});
    for (int i = 0; i < 6; ++i) {
        Node* b = Add(hud, "panel", {-250.0f + i * 100, 620}, {90, 44});
        Label(b, i % 2 ? "Menu" : "Aiuto", {0, 0}, 18);
    }
    for (int i = 0; i < 20; ++i) {
        Node* badge = Add(hud, "icon", {-330.0f + (i % 10) * 70.0f, i < 10 ? 180.0f : -180.0f}, {36, 36});
        Label(badge, std::to_string(i + 1), {0, 0}, 16);
    }
    Label(hud, "Scopa! Il settebello è tuo", {0, 250}, 40)->text->shadow = true;
    Label(hud, "Primiera • Denari • Carte", {0, -250}, 28);
    for (int i = 0; i < 4; ++i) Label(hud, "Mano " + std::to_string(i + 1) + " di 6", {-270.0f + i * 180, 520}, 18);
    return cards;
}

size_t CountNodes(const Node* n) {
    size_t count = 1;
    for (auto& c : n->children()) count += CountNodes(c.get());
    return count;
}

// Everything one benchmark needs: the offscreen window, the world and its table.
struct Fixture {
    explicit Fixture(bool virtualClock) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Resources::SetRoot(BenchRoot());
        SdlBackend::Options o;
        o.title = "bench";
        o.virtualClock = virtualClock;
        o.windowWidth = kCanvasWidth;
        o.windowHeight = kCanvasHeight;
        backend = std::make_unique<SdlBackend>(o);
        world = std::make_unique<World>();
        cards = BuildTable(world->sceneRoot());
    }
    std::unique_ptr<SdlBackend> backend;
    std::unique_ptr<World> world;
    std::vector<Node*> cards;
};

double Percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

void FrameStatistics(benchmark::internal::Benchmark* b) {
    b->Iterations(1)->Repetitions(300)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
    b->ComputeStatistics("p99", [](const std::vector<double>& v) { return Percentile(v, 0.99); });
    b->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

// One virtual-clock fixture serves the per-frame benchmarks (each repetition calls them anew).
std::unique_ptr<Fixture> shared;
Fixture& Shared() {
    if (!shared) shared = std::make_unique<Fixture>(true);
    return *shared;
}

// A full frame: every node drawn and the window presented.
void BM_FullRedraw(benchmark::State& state) {
    Fixture& f = Shared();
    // Textures and texts decoded before timing; drawing is queued until the present, so the
    // warm-up frame is presented too.
    f.backend->sceneRenderer().Draw(*f.world, true);
    SDL_RenderPresent(f.backend->renderer());
    for (auto _ : state) {
        f.backend->sceneRenderer().Draw(*f.world, true);
        SDL_RenderPresent(f.backend->renderer());
    }
    state.counters["nodes"] = static_cast<double>(CountNodes(f.world->sceneRoot()));
}
BENCHMARK(BM_FullRedraw)->Apply(FrameStatistics);

// A frame in which cards move: the signature changes, so it draws.
void BM_AnimatedFrame(benchmark::State& state) {
    Fixture& f = Shared();
    f.backend->Render(*f.world);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < 4; ++i) f.cards[i]->localPosition.y += (frame % 2 ? 1.0f : -1.0f);
        f.backend->Render(*f.world);
    }
}
BENCHMARK(BM_AnimatedFrame)->Apply(FrameStatistics);

// A frame in which nothing changed: only the draw list and its signature are computed.
void BM_UnchangedFrame(benchmark::State& state) {
    Fixture& f = Shared();
    f.backend->Render(*f.world);
    int64_t drawn = f.backend->framesDrawn();
    for (auto _ : state) f.backend->Render(*f.world);
    if (f.backend->framesDrawn() != drawn) state.SkipWithError("an unchanged frame was drawn");
}
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMicrosecond);

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + 1e-6 * static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

// The real-time loop as the game runs it, for a few seconds: process CPU time over wall
// time (100 % = one core busy), with the audio mixer thread included.
void RealTimeLoop(benchmark::State& state, bool animate) {
    shared.reset();  // one window at a time
    Fixture f(false);
    double seconds = static_cast<double>(state.range(0));
    for (int i = 0; i < 10; ++i) {  // decoding and the first full frame are not idle time
        f.backend->PumpEvents();
        f.world->Frame(f.backend->NextFrameDelta());
        f.backend->Render(*f.world);
        f.backend->WaitForNextFrame();
    }
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        double cpu0 = CpuSeconds();
        int64_t drawn0 = f.backend->framesDrawn();
        int frames = 0;
        double elapsed = 0;
        while (elapsed < seconds) {
            f.backend->PumpEvents();
            f.world->Frame(f.backend->NextFrameDelta());
            if (animate) f.cards[0]->localEulerAngles.z += 1.0f;
            f.backend->Render(*f.world);
            f.backend->WaitForNextFrame();
            ++frames;
            elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        state.counters["cpu_percent"] = 100.0 * (CpuSeconds() - cpu0) / elapsed;
        state.counters["fps"] = frames / elapsed;
        state.counters["drawn_per_s"] = static_cast<double>(f.backend->framesDrawn() - drawn0) / elapsed;
    }
}
void BM_IdleLoopCpu(benchmark::State& state) { RealTimeLoop(state, false); }
void BM_AnimatedLoopCpu(benchmark::State& state) { RealTimeLoop(state, true); }
BENCHMARK(BM_IdleLoopCpu)->Arg(5)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_AnimatedLoopCpu)->Arg(3)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
