#include "services/FlurryNetwork.h"

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "platform/Platform.h"
#include "services/FlurryMsg.h"
#include "settings/MPlayerPrefs.h"
#include "settings/PlayState.h"

namespace scopa {

namespace {
void ReportUseable(bool ok) {
    const char* state = ok ? "on" : "off";
    Platform::session().LogEvent("NetworkUseable", {{"state", state}});
    if (PlayState::TestMode) engine::Log::Info(std::string("event NetworkUseable state = ") + state);
}
}  // namespace

// Only Android tells an app whether it is online; everywhere else the answer is no.
bool FlurryNetwork::IsInternetAvailable() { return false; }

std::string FlurryNetwork::ProbeUrl() { return MPlayerPrefs::GetString(kProbeUrlPref); }

void FlurryNetwork::NetworkConnect() {
    ++checks;
    FlurryMsg::Report("NetworkConnect", "state", IsInternetAvailable() ? "on" : "off");
}

void FlurryNetwork::PingGoogle() {
    std::string url = ProbeUrl();
    if (url.empty()) {
        ReportUseable(false);
        return;
    }
    // The lambdas capture just `ok`, by value, so a reply that arrives after this component is
    // gone touches nothing of it. The report itself runs from the MainThread queue.
    Platform::web().Get(url, kTimeout, [](bool ok) { engine::MainThread::Post([ok] { ReportUseable(ok); }); });
}

}  // namespace scopa
