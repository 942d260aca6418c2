#pragma once
// FlurryNetwork: the start-up connectivity report. The analytics service is not connected
// yet, so the checks report nothing.
#include "engine/Behaviour.h"

namespace scopa {

class FlurryNetwork : public engine::Component<FlurryNetwork> {
public:
    int checks = 0;  // how many times the start-up check ran
    void NetworkConnect() { ++checks; }
    void PingGoogle() {}
    static bool IsInternetAvailable() { return false; }
};

}  // namespace scopa
