#include "rules/CaptureSearch.h"

#include <algorithm>

namespace scopa {

namespace {
constexpr int kMaxSlots = 64;

struct Search {
    Search(const int* values, const bool* enabled, int count, int target)
        : values(values), enabled(enabled), count(count), target(target) {}

    const int* values;
    const bool* enabled;
    int count;
    int target;
    int length = 0;
    int picked[kMaxSlots];  // the set being built, its first `length` entries
    int live[kMaxSlots];    // enabled slots, ascending, the first `liveCount`
    int liveCount = 0;
    std::vector<CaptureSet>* out = nullptr;  // every set goes here, or
    CaptureSet* first = nullptr;             // the first `limit` sets here
    int limit = 0;
    int found = 0;

    bool Full() const { return first && found == limit; }

    void Found() {
        if (out) out->emplace_back(picked, picked + length);
        else first[found] = CaptureSet(picked, picked + length);
        ++found;
    }

    // Chooses the depth-th index of a set of `length`, from live[from..].
    void Walk(int from, int depth, int sum) {
        int remaining = length - depth;  // picks still to make, this one included
        for (int k = from; k <= liveCount - remaining && !Full(); ++k) {
            int slot = live[k];
            int s = sum + values[slot];
            // Every later pick adds at least 1.
            if (s + (remaining - 1) > target) continue;
            picked[depth] = slot;
            if (remaining == 1) {
                if (s == target) Found();
            } else {
                Walk(k + 1, depth + 1, s);
            }
        }
    }

    // Shortest sets first.
    void Run() {
        if (target <= 0 || count <= 0) return;
        count = std::min(count, kMaxSlots);
        for (int i = 0; i < count; ++i)
            if (enabled[i] && values[i] > 0) live[liveCount++] = i;
        int maxLength = std::min(target, liveCount);
        for (length = 1; length <= maxLength && !Full(); ++length) Walk(0, 0, 0);
    }
};
}  // namespace

std::vector<CaptureSet> FindCaptureSets(const int* values, const bool* enabled, int count, int target) {
    std::vector<CaptureSet> out;
    if (target <= 0 || count <= 0) return out;
    out.reserve(16);
    FindCaptureSets(values, enabled, count, target, out);
    return out;
}

void FindCaptureSets(const int* values, const bool* enabled, int count, int target, std::vector<CaptureSet>& out) {
    Search s(values, enabled, count, target);
    s.out = &out;
    s.Run();
}

int FindFirstCaptureSets(const int* values, const bool* enabled, int count, int target, CaptureSet* first, int limit) {
    if (limit <= 0) return 0;
    Search s(values, enabled, count, target);
    s.first = first;
    s.limit = limit;
    s.Run();
    return s.found;
}

}  // namespace scopa
