// Preference store costs: a read from memory, and a write-through commit, the latter also
// with raw SQLite under each synchronous level to back the choice made in PrefStore.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/PrefStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The process id keeps concurrent runs apart and the counter keeps calls within one run apart, so
// a benchmark function that the library enters several times starts from a new folder each time.
fs::path MakeTempDir(const char* tag) {
    static int counter = 0;
    fs::path dir = fs::temp_directory_path() /
                   ("scopa-prefs-bench-" + std::string(tag) + "-" + std::to_string(getpid()) + "-" +
                    std::to_string(++counter));
    // A folder left by an earlier process with the same id would bring its old database into this
    // run.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Per-call latencies, since the mean hides the occasional checkpoint.
void ReportPercentiles(benchmark::State& state, std::vector<double>& micros) {
    // With no samples, size() - 1 would wrap around and back() would be undefined.
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    // The rank is cut down to a whole index, without interpolation: for 5000 samples, 0.99 * 4999
    // = 4949.01 reads element 4949, and the median reads 2499.
    auto at = [&](double q) { return micros[static_cast<size_t>(q * static_cast<double>(micros.size() - 1))]; };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
    // Needs the sorted order; a sample of exactly 1000 us is not counted.
    state.counters["over_1ms"] = static_cast<double>(micros.end() - std::upper_bound(micros.begin(), micros.end(), 1000.0));
}

void BM_PrefRead(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    fs::path dir = MakeTempDir("read");
    scopa::PrefStore::Open(dir.string());
    // Fills the store so that the timed key is looked up among 201.
    for (int i = 0; i < 200; ++i) scopa::PrefStore::SetInt("Key " + std::to_string(i), i);
    scopa::PrefStore::SetInt("Sound On", 1);
    // Built once, so that the loop does not also time making a string.
    const std::string key = "Sound On";
    for (auto _ : state) benchmark::DoNotOptimize(scopa::PrefStore::GetInt(key));
    scopa::PrefStore::Close();
    fs::remove_all(dir);
}
BENCHMARK(BM_PrefRead);

void BM_PrefWrite(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    fs::path dir = MakeTempDir("write");
    scopa::PrefStore::Open(dir.string());
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(state.max_iterations));
    int32_t i = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        scopa::PrefStore::SetInt("Coins", ++i);
        // The elapsed time is computed before the push, so storing the sample is not part of it.
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    ReportPercentiles(state, micros);
    scopa::PrefStore::Close();
    fs::remove_all(dir);
}
BENCHMARK(BM_PrefWrite)->Iterations(5000)->Unit(benchmark::kMicrosecond);

// The same commit PrefStore makes, with synchronous = NORMAL (1) or FULL (2).
void BM_SqliteCommit(benchmark::State& state) {
    fs::path dir = MakeTempDir("sync");
    sqlite3* db = nullptr;
    sqlite3_open((dir / "prefs.sqlite3").c_str(), &db);
    // In WAL mode, level 1 syncs at checkpoints while level 2 also syncs the log at every commit,
    // which is the cost compared here.
    const std::string setup = "PRAGMA journal_mode = WAL; PRAGMA synchronous = " + std::to_string(state.range(0)) +
                              "; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                              "value NOT NULL) WITHOUT ROWID";
    sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    // The first step inserts the row and later ones update it. With no open transaction, each step
    // commits by itself.
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs(key, kind, value) VALUES('Coins', 0, ?1) "
                       "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                       -1, &stmt, nullptr);
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(state.max_iterations));
    int64_t i = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        sqlite3_bind_int64(stmt, 1, ++i);
        if (sqlite3_step(stmt) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
        // A statement must be reset before its parameter can be bound again, so this belongs to
        // the cost of each write.
        sqlite3_reset(stmt);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    ReportPercentiles(state, micros);
    // sqlite3_close refuses with SQLITE_BUSY while a statement is still unfinalized.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    fs::remove_all(dir);
}
BENCHMARK(BM_SqliteCommit)->ArgName("synchronous")->Arg(1)->Arg(2)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
