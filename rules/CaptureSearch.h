#pragma once
// The capture search: every set of table slots whose values add up to a played card.
// Pure arithmetic on slot values; no engine, no I/O.
#include <vector>

#include "rules/CaptureSet.h"

namespace scopa {

// All sets of enabled slots with positive values summing to target, shortest first and,
// within one length, in ascending lexicographic order of slot indices. Values are positive,
// so a branch whose sum already exceeds the target is cut: the result is the same as
// enumerating every combination and filtering, without building the ones that cannot fit.
std::vector<CaptureSet> FindCaptureSets(const int* values, const bool* enabled, int count, int target);
// The same, appended to `out`: a caller that searches often keeps one list.
void FindCaptureSets(const int* values, const bool* enabled, int count, int target, std::vector<CaptureSet>& out);
// Only the first `limit` of those sets, in the same order, into `first`; returns how many it
// found. Whether a card takes one set or offers a choice is told by the first two.
int FindFirstCaptureSets(const int* values, const bool* enabled, int count, int target, CaptureSet* first, int limit);

}  // namespace scopa
