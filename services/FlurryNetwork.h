#pragma once
// FlurryNetwork: the start-up connectivity report — whether the device says it is online,
// and whether a web page can really be reached. The page's address is a preference; with
// none (the desktop's default) no request leaves the machine and the page counts as
// unreachable at once.
#include <string>

#include "engine/Behaviour.h"

namespace scopa {

class FlurryNetwork : public engine::Component<FlurryNetwork> {
public:
    int checks = 0;  // how many times the start-up check ran
    void NetworkConnect();
    void PingGoogle();
    static bool IsInternetAvailable();

    static constexpr const char* kProbeUrlPref = "Network_ProbeUrl";
    static constexpr double kTimeout = 30;
    static std::string ProbeUrl();
};

}  // namespace scopa
