#pragma once
// ScoreRules: the arithmetic of round scoring on captured card names.
#include <string>
#include <vector>

namespace scopa {

class ScoreRules {
public:
    // Captured names that contain "d": only coins cards do.
    static int CoinCount(const std::vector<std::string>& captured);
    // The unbroken run of coins from the ace, when it reaches at least ace-2-3; else 0.
    static int NapolaValue(const std::vector<std::string>& captured);
};

}  // namespace scopa
