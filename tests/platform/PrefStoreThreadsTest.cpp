// The preference store used from several threads at once, as workers will (an analytics
// callback, a service's worker): every change is taken whole, reads see a value that was
// written, and all of it is on disk afterwards. The tsan preset runs it under ThreadSanitizer.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/TempResources.h"
#include "platform/PrefStore.h"

namespace scopa {
namespace {

constexpr int kWorkers = 4;
constexpr int kChanges = 300;  // each

TEST(PrefStoreThreads, WorkersWritingAndReadingAtOnceLoseNothing) {
    enginetest::TempDir dir{"prefs-threads"};
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    ASSERT_TRUE(PrefStore::Open(dir.str()));
    PrefStore::SetInt("Shared", -1);

    std::atomic<bool> go{false};
    std::atomic<int> badReads{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            while (!go) std::this_thread::yield();
            const std::string own = "Worker " + std::to_string(w);
            for (int i = 0; i < kChanges; ++i) {
                PrefStore::SetInt(own, i);
                PrefStore::SetString(own + " text", std::string(static_cast<size_t>(i % 50), 'x'));
                PrefStore::SetInt("Shared", w * kChanges + i);
                if (PrefStore::GetInt(own) != i) ++badReads;
                if (i % 50 == 0) PrefStore::DeleteKey(own + " text");
            }
        });
    }
    // The main thread reads the whole store meanwhile, as the state dump does.
    go = true;
    size_t seen = 0;
    for (int i = 0; i < 200; ++i) seen += PrefStore::Entries().size();
    for (auto& t : workers) t.join();
    EXPECT_GT(seen, 0u);
    EXPECT_EQ(badReads, 0);
    EXPECT_EQ(PrefStore::UnsavedChanges(), 0u);

    PrefStore::Close();
    ASSERT_TRUE(PrefStore::Open(dir.str()));
    for (int w = 0; w < kWorkers; ++w) {
        EXPECT_EQ(PrefStore::GetInt("Worker " + std::to_string(w)), kChanges - 1);
        EXPECT_EQ(PrefStore::GetString("Worker " + std::to_string(w) + " text"), std::string((kChanges - 1) % 50, 'x'));
    }
    int32_t shared = PrefStore::GetInt("Shared").value_or(-1);
    EXPECT_EQ(shared % kChanges, kChanges - 1) << "the last write of one of the workers";
    PrefStore::Close();
}

// Another program holds the file: the workers' changes are kept, said once, written later.
TEST(PrefStoreThreads, ChangesAWorkerCouldNotWriteAreSaidOnceAndWrittenLater) {
    enginetest::TempDir dir{"prefs-threads"};
    engine::Log::SetStderrLevel(engine::LogLevel::Silent);
    ASSERT_TRUE(PrefStore::Open(dir.str()));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / PrefStore::kFileName).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    engine::Log::ClearRing();

    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w)
        workers.emplace_back([w] {
            for (int i = 0; i < 20; ++i) PrefStore::SetInt("Worker " + std::to_string(w), i);
        });
    for (int i = 0; i < 100; ++i) engine::Log::Info("the main thread goes on");  // logging meanwhile
    for (auto& t : workers) t.join();
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(PrefStore::UnsavedChanges(), static_cast<size_t>(kWorkers));

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(PrefStore::RetryUnsaved());
    PrefStore::Close();
    ASSERT_TRUE(PrefStore::Open(dir.str()));
    for (int w = 0; w < kWorkers; ++w) EXPECT_EQ(PrefStore::GetInt("Worker " + std::to_string(w)), 19);
    PrefStore::Close();
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
}

}  // namespace
}  // namespace scopa
