/*
 * Counts coins cards and measures the napola by matching captured card names as text.
 */
#include "scoring/ScoreRules.h"

#include <algorithm>

namespace scopa {

namespace {
constexpr int kNapolaMinimum = 3;  // ace, two and three of coins
constexpr int kSuitSize = 10;
}  // namespace

int ScoreRules::CoinCount(const std::vector<std::string>& captured) {
    return static_cast<int>(std::count_if(captured.begin(), captured.end(),
                                          [](const std::string& s) { return s.find('d') != std::string::npos; }));
}

int ScoreRules::NapolaValue(const std::vector<std::string>& captured) {
    int result = 0;
    // With d-1 to d-4 and d-6, result becomes 3, then 4, and the loop stops at d-5. With only d-1
    // and d-2 it stays 0.
    for (int v = 1; v <= kSuitSize; ++v) {
        if (std::find(captured.begin(), captured.end(), "d-" + std::to_string(v)) == captured.end()) break;
        if (v >= kNapolaMinimum) result = v;
    }
    return result;
}

}  // namespace scopa
