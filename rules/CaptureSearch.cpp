/*
 * Finds capture sets by a depth-first search over table slots. FindCaptureSets lists the usable
 * slots in ascending order and runs Walk once per set length, from 1 up, which gives the
 * shortest-first order. Walk overwrites `picked` in place and copies it to `out` when a full set
 * hits the target.
 */
#include "rules/CaptureSearch.h"

#include <algorithm>

namespace scopa {

namespace {
constexpr int kMaxSlots = 64;

struct Search {
    const int* values;
    const bool* enabled;
    int count;
    int target;
    int length;
    int picked[kMaxSlots];
    int live[kMaxSlots];  // enabled slots, ascending
    int liveCount;
    std::vector<CaptureSet>* out;

    // Chooses the depth-th index of a set of `length`, from live[from..].
    void Walk(int from, int depth, int sum) {
        int remaining = length - depth;  // picks still to make, this one included
        for (int k = from; k <= liveCount - remaining; ++k) {
            int slot = live[k];
            // Slots are in table order, not value order, so one that is too high is skipped and
            // later ones are still tried. With a target of 7 and three picks to make, a 6 fails: 6
            // + 2 > 7.
            int s = sum + values[slot];
            // Every later pick adds at least 1.
            if (s + (remaining - 1) > target) continue;
            picked[depth] = slot;
            if (remaining == 1) {
                if (s == target) out->emplace_back(picked, picked + length);
            } else {
                Walk(k + 1, depth + 1, s);
            }
        }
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
    if (target <= 0 || count <= 0) return;
    Search s{values, enabled, std::min(count, kMaxSlots), target, 0, {}, {}, 0, &out};
    for (int i = 0; i < s.count; ++i)
        if (enabled[i] && values[i] > 0) s.live[s.liveCount++] = i;
    int maxLength = std::min(target, s.liveCount);
    for (int len = 1; len <= maxLength; ++len) {
        s.length = len;
        s.Walk(0, 0, 0);
    }
}

}  // namespace scopa
