// The capture search, run once per played card and once per hand card the computer weighs:
// the pruned search on the worst table (twelve slots of 1s, 2s and 3s, target 10: 372 sets)
// and on a typical one, against the plain enumeration of every combination.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "rules/CaculateCard.h"

namespace {

using scopa::CaculateCard;
using scopa::CardList;
using scopa::CardRecord;

struct Table {
    std::vector<std::unique_ptr<CardRecord>> records;
    CardList slots;
    explicit Table(const std::vector<std::string>& names) {
        for (auto& n : names) {
            auto r = std::make_unique<CardRecord>();
            r->card_name = n;
            r->value = CaculateCard::GetValue(n);
            r->type = n.substr(0, 1);
            slots.push_back(r.get());
            records.push_back(std::move(r));
        }
    }
};

Table WorstTable() {
    std::vector<std::string> names;
    for (const char* s : {"c", "d", "h", "s"})
        for (int v = 1; v <= 3; ++v) names.push_back(std::string(s) + "-" + std::to_string(v));
    return Table(names);
}

// Fails the run when the search does not find what it should.
void Expect(bool ok, benchmark::State& state, const char* what) {
    if (!ok) state.SkipWithError(what);
}

void BM_PrunedWorstCase(benchmark::State& state) {
    Table t = WorstTable();
    Expect(CaculateCard::CaculateCardSum(t.slots, 10).size() == 372, state, "expected 372 sets");
    for (auto _ : state) {
        auto sets = CaculateCard::CaculateCardSum(t.slots, 10);
        benchmark::DoNotOptimize(sets.data());
    }
}
BENCHMARK(BM_PrunedWorstCase);

void BM_PlainWorstCase(benchmark::State& state) {
    Table t = WorstTable();
    Expect(CaculateCard::EnumerateAllThenFilter(t.slots, 10).size() == 372, state, "expected 372 sets");
    for (auto _ : state) {
        auto sets = CaculateCard::EnumerateAllThenFilter(t.slots, 10);
        benchmark::DoNotOptimize(sets.data());
    }
}
BENCHMARK(BM_PlainWorstCase);

// A table of 1, 2, 3, 4, 6 and a 7 played: {1, 6}, {3, 4}, {1, 2, 4}.
void BM_PrunedTypical(benchmark::State& state) {
    Table t({"c-1", "d-2", "h-3", "s-4", "c-6"});
    Expect(CaculateCard::CaculateCardSum(t.slots, 7).size() == 3, state, "expected 3 sets");
    for (auto _ : state) {
        auto sets = CaculateCard::CaculateCardSum(t.slots, 7);
        benchmark::DoNotOptimize(sets.data());
    }
}
BENCHMARK(BM_PrunedTypical);

void BM_PlainTypical(benchmark::State& state) {
    Table t({"c-1", "d-2", "h-3", "s-4", "c-6"});
    for (auto _ : state) {
        auto sets = CaculateCard::EnumerateAllThenFilter(t.slots, 7);
        benchmark::DoNotOptimize(sets.data());
    }
}
BENCHMARK(BM_PlainTypical);

}  // namespace
