#pragma once
// AdjustEventReport: the attribution events at 10, 20, 50, 120, 250 and 500 won matches,
// each sent at most once per installation ("AdjustEvent_<token>" remembers it).
#include <string>

namespace scopa {

class AdjustEventReport {
public:
    static void AdjustCheck(int wonCount);
    static void TrackEvent(const std::string& id);
    static bool IsHasReported(const std::string& id);
    static void SetReported(const std::string& id);
    static std::string TokenFor(int wonCount);  // "" for a count without a token
};

}  // namespace scopa
