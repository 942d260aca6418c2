#include "services/AdjustEventReport.h"

#include <utility>

#include "platform/Platform.h"
#include "settings/MPlayerPrefs.h"

namespace scopa {

namespace {
const std::pair<int, const char*> kTokens[] = {{10, "m2qv7d"},  {20, "z8kw3n"},  {50, "r5te9j"},
                                               {120, "w3pz6a"}, {250, "v7gq2l"}, {500, "n4bx8u"}};
const std::string kPrefix = "AdjustEvent_";
}  // namespace

std::string AdjustEventReport::TokenFor(int wonCount) {
    // Only an exact count matches: 20 has a token, 21 has none. A count that is skipped is not
    // caught up later.
    for (auto [count, token] : kTokens)
        if (count == wonCount) return token;
    return "";
}

void AdjustEventReport::AdjustCheck(int wonCount) {
    std::string token = TokenFor(wonCount);
    if (!token.empty()) TrackEvent(token);
}

void AdjustEventReport::TrackEvent(const std::string& id) {
    if (IsHasReported(id)) return;
    Platform::attribution().TrackEvent(id);
    SetReported(id);
}

bool AdjustEventReport::IsHasReported(const std::string& id) { return MPlayerPrefs::HasKey(kPrefix + id); }
void AdjustEventReport::SetReported(const std::string& id) { MPlayerPrefs::SetBool(kPrefix + id, true); }

}  // namespace scopa
