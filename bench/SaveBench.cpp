// The saved match at the human's turn, on the real table scene with the store written through
// to an SQLite file in a temporary folder:
//   - one save as the dealer makes it: the record gathered from the live match, written as
//     JSON and stored (what every human turn pays);
//   - the JSON writing alone;
//   - reading the record back and checking it, as the start-up does.
// Counters: the per-call median and p99 in microseconds, and the record's size in bytes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameStatics.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "match/ChoseBanner.h"
#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "platform/PrefStore.h"
#include "presentation/Card.h"
#include "rules/DataSaver.h"
#include "rules/GameConstants.h"
#include "scenes/Scenes.h"
#include "scoring/EndPanel.h"
#include "session/GameControl.h"
#include "session/GameData.h"
#include "session/Option.h"
#include "settings/MPlayerPrefs.h"

using namespace scopa;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// A three-player match to 11 played by taps to the human's turn in the third deal, so that the
// piles, the table and the stock hold what a mid-round save usually holds.
class MidRoundTable {
public:
    MidRoundTable() {
        engine::Log::SetStderrLevel(engine::LogLevel::Warning);
        engine::Resources::SetRoot(engine::Resources::DefaultRoot());
        dir_ = fs::temp_directory_path() / ("scopa-save-bench-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        PrefStore::Open(dir_.string());
        // A returning player's store: a new one would start the guided first game instead.
        MPlayerPrefs::SetString(GameData::kInstallVersionKey, SCOPA_VERSION);
        engine::Random::InitState(5);
        world_ = std::make_unique<engine::World>();
        world_->onTeardown.push_back(ResetGameStatics);
        RegisterScenes();
        engine::SceneManager::LoadScene("Main");
        Frame();
        MPlayerPrefs::SetInt("GameMode_PlayerCount", 3);
        MPlayerPrefs::SetString("GameMode_Mode", "Point11");
        Option::single->StartGame();
        ready_ = PlayTo([] { return Dealer::single->match().baseCard.size() == 18; });
    }
    ~MidRoundTable() {
        world_.reset();
        PrefStore::Close();
        fs::remove_all(dir_);
    }
    bool ready() const { return ready_; }

private:
    void Frame() { world_->Frame(1.0 / 60.0); }
    void Tap(engine::Node* n) {
        engine::Vec2 p = n->position().xy();
        engine::Input::PointerDown(p);
        engine::Input::PointerUp(p);
        Frame();
        Frame();
    }
    bool HumansTurn() const {
        Dealer* d = Dealer::single;
        return d->player_main->myTurn && !d->sendingcard && !d->IsInvoking(Dealer::kNextPlayer) &&
               !d->player_main->HandCard.empty();
    }
    template <class Pred>
    bool PlayTo(Pred wanted) {
        Dealer* d = Dealer::single;
        for (int frame = 0; frame < 60 * 600; ++frame) {
            if (EndPanel::single->node()->activeSelf()) return false;
            if (d->choseBanner->node()->activeSelf()) {
                Tap(world_->FindNode("Canvas/choseBanner/layout/group_0"));
            } else if (HumansTurn()) {
                if (wanted()) return true;
                Tap(d->player_main->HandCard.back()->node());
            } else {
                Frame();
            }
        }
        return false;
    }

    fs::path dir_;
    std::unique_ptr<engine::World> world_;
    bool ready_ = false;
};

template <class Work>
void Timed(benchmark::State& state, Work work) {
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        auto t0 = Clock::now();
        work();
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) { return micros[static_cast<size_t>(q * static_cast<double>(micros.size() - 1))]; };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["record_bytes"] = static_cast<double>(MPlayerPrefs::GetString(DataSaver::kKey).size());
}

void BM_SaveAtHumansTurn(benchmark::State& state) {
    MidRoundTable table;
    if (!table.ready()) return state.SkipWithError("the match did not reach the human's turn");
    Timed(state, [] { GameControl::SaveData(GameState::PLAYER_TURN); });
}
BENCHMARK(BM_SaveAtHumansTurn)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_RecordToJson(benchmark::State& state) {
    MidRoundTable table;
    if (!table.ready()) return state.SkipWithError("the match did not reach the human's turn");
    const DataSaver& saver = GameControl::saver;
    Timed(state, [&] { benchmark::DoNotOptimize(saver.ToJson()); });
}
BENCHMARK(BM_RecordToJson)->Iterations(20000)->Unit(benchmark::kMicrosecond);

void BM_RecordReadBack(benchmark::State& state) {
    MidRoundTable table;
    if (!table.ready()) return state.SkipWithError("the match did not reach the human's turn");
    const std::string text = MPlayerPrefs::GetString(DataSaver::kKey);
    Timed(state, [&] {
        std::string problem;
        auto record = DataSaver::FromJson(text, problem);
        if (!record || !record->Consistent(problem)) state.SkipWithError(problem.c_str());
        benchmark::DoNotOptimize(record);
    });
}
BENCHMARK(BM_RecordReadBack)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
