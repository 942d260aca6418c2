// Cost of one engine frame with no window (phases 1-8, no drawing): a tree of 500 nodes with
// 100 tweens running, with tweens that keep finishing and being replaced, with behaviours
// updating; with tweens of no length made and finished every frame; the path search the
// automation script runs every frame while it waits; and a frame of the real table scene.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameStatics.h"
#include "engine/Behaviour.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "platform/PrefStore.h"
#include "scenes/Scenes.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class Spinner : public Component<Spinner> {
public:
    void Update() override { node()->localEulerAngles.z += 1.0f; }
};

// 500 nodes: 10 panels of 49 children, the way the table's panels and cards nest.
std::vector<Node*> BuildTree(World& w) {
    std::vector<Node*> nodes;
    Node* canvas = w.sceneRoot()->AddChild("Canvas");
    nodes.push_back(canvas);
    for (int p = 0; p < 10; ++p) {
        Node* panel = canvas->AddChild("panel_" + std::to_string(p));
        nodes.push_back(panel);
        for (int c = 0; nodes.size() < 500 && c < 49; ++c) {
            Node* n = panel->AddChild("d" + std::to_string(c % 10 + 1));
            n->size = {80, 120};
            n->localPosition = {static_cast<float>(c * 10), static_cast<float>(p * 100), 0};
            nodes.push_back(n);
        }
    }
    return nodes;
}

void Restart(Node* n, int i) {
    Tween::MoveLocal(n, {static_cast<float>(i % 300), static_cast<float>(i % 200), 0}, 0.5f).OnComplete([n, i] {
        Restart(n, i + 1);
    });
}

// state.range(0): running tweens; range(1): 1 = tweens end every half second and are replaced;
// range(2): nodes with an updating behaviour.
void BM_HeadlessFrame(benchmark::State& state) {
    World w;
    auto nodes = BuildTree(w);
    const int tweens = static_cast<int>(state.range(0));
    const bool churn = state.range(1) != 0;
    for (int i = 0; i < tweens; ++i) {
        Node* n = nodes[static_cast<size_t>(i * 4 + 1) % nodes.size()];
        if (churn) {
            Restart(n, i);
        } else {
            Tween::MoveLocal(n, {300, 200, 0}, 1e6f).Ease(Ease::Linear);  // runs for the whole benchmark
        }
    }
    for (int i = 0; i < state.range(2); ++i) nodes[static_cast<size_t>(i * 7 + 3) % nodes.size()]->AddComponent<Spinner>();
    w.Frame(kFrame);
    for (auto _ : state) w.Frame(kFrame);
    state.counters["nodes"] = static_cast<double>(nodes.size());
    state.counters["tweens"] = static_cast<double>(w.tweens().Count());
}
BENCHMARK(BM_HeadlessFrame)
    ->ArgNames({"tweens", "churn", "updaters"})
    ->Args({0, 0, 0})
    ->Args({100, 0, 0})
    ->Args({100, 1, 0})
    ->Args({100, 0, 100})
    ->Unit(benchmark::kMicrosecond);

// At the simulation's speed a tween has no length: made in Update, it starts and ends in the
// same frame. range(0) nodes each get a move, a turn and a scale every frame.
class Relayout : public Component<Relayout> {
public:
    std::vector<Node*> nodes;
    void Update() override {
        float x = static_cast<float>(Time::frameCount % 100);
        for (Node* n : nodes) {
            Tween::MoveLocal(n, {x, x, 0}, 0);
            Tween::Rotate(n, {0, 0, x}, 0);
            Tween::Scale(n, 1.0f + x / 100, 0);
        }
    }
};

void BM_InstantTweens(benchmark::State& state) {
    World w;
    auto nodes = BuildTree(w);
    auto* relayout = w.sceneRoot()->AddComponent<Relayout>();
    relayout->nodes.assign(nodes.begin() + 1, nodes.begin() + 1 + state.range(0));
    w.Frame(kFrame);
    for (auto _ : state) w.Frame(kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0) * 3);  // tweens
}
BENCHMARK(BM_InstantTweens)->ArgName("nodes")->Arg(100)->Unit(benchmark::kMicrosecond);

// What `until **/d7 active` costs each frame it waits.
void BM_FindNodesWildcard(benchmark::State& state) {
    World w;
    BuildTree(w);
    for (auto _ : state) benchmark::DoNotOptimize(w.FindNodes("**/d7"));
}
BENCHMARK(BM_FindNodesWildcard)->Unit(benchmark::kMicrosecond);

// A frame of the table scene: range(0) frames are run before measuring.
void BM_MainSceneFrame(benchmark::State& state) {
    Log::SetStderrLevel(LogLevel::Error);
    Resources::SetRoot(Resources::DefaultRoot());
    scopa::PrefStore::Close();
    Random::InitState(1);
    auto w = std::make_unique<World>();
    w->onTeardown.push_back(scopa::ResetGameStatics);
    scopa::RegisterScenes();
    SceneManager::LoadScene("Main");
    for (int i = 0; i < state.range(0); ++i) w->Frame(kFrame);
    for (auto _ : state) w->Frame(kFrame);
    size_t count = 0;
    std::vector<Node*> stack = {w->sceneRoot()};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        ++count;
        for (auto& c : n->children()) stack.push_back(c.get());
    }
    state.counters["nodes"] = static_cast<double>(count);
    state.counters["tweens"] = static_cast<double>(w->tweens().Count());
    w.reset();
    scopa::PrefStore::Close();
}
// The first five seconds (the deal animating), then frames at rest waiting for the player.
BENCHMARK(BM_MainSceneFrame)->ArgName("warmupFrames")->Arg(0)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainSceneFrame)->ArgName("warmupFrames")->Arg(600)->Unit(benchmark::kMicrosecond);

}  // namespace
