#include "services/FlurryMsg.h"

#include <utility>

#include "engine/Log.h"
#include "engine/Screen.h"
#include "platform/Platform.h"
#include "services/FireBaseInit.h"
#include "settings/MPlayerPrefs.h"
#include "settings/PlayState.h"
#include "settings/ProfileData.h"

namespace scopa {

namespace {
const std::string kGameState = "0GameState";
const std::string kNewPlayer = "0NewPlayerState";
}  // namespace

void FlurryMsg::Start() {
    if (started_) return;
    started_ = true;
    // A key stored in the preferences takes precedence over the built-in default.
    apiKeyAndroid = MPlayerPrefs::HasKey(kAndroidKeyPref) ? MPlayerPrefs::GetString(kAndroidKeyPref) : kAndroidKeyDefault;
    apiKey = apiKeyAndroid;
    Platform::session().Start(apiKey);
}

void FlurryMsg::OnEventServiceReady() {
    FireBaseInit::firebaseIsReadyToBeUsed = true;
    std::deque<Event> waiting;
    waiting.swap(waitingList1);
    long dropped = std::exchange(droppedEvents, 0);
    // The dropped events were the oldest: the gap comes before what waited.
    if (dropped > 0) Platform::events().LogEvent(kDroppedEvent, "count", std::to_string(dropped));
    for (auto& [name, key, value] : waiting) Platform::events().LogEvent(name, key, value);
}

void FlurryMsg::Report(const std::string& eventsname, const std::string& key, const std::string& value) {
    if (!reporting) return;
    if (PlayState::TestMode) engine::Log::Info("event " + eventsname + " " + key + " = " + value);
    if (FireBaseInit::firebaseIsReadyToBeUsed) {
        Platform::events().LogEvent(eventsname, key, value);
        return;
    }
    if (waitingList1.size() >= kWaitingLimit) {
        waitingList1.pop_front();
        if (droppedEvents++ == 0)
            engine::Log::Warning("analytics: the event service is not ready; only the newest " +
                                 std::to_string(kWaitingLimit) + " events wait for it");
    }
    waitingList1.emplace_back(eventsname, key, value);
}

void FlurryMsg::ReportScreenSize() {
    // Height comes first: a screen 1920 wide and 1080 high is reported as 1080*1920.
    Report("Screen", "screensize", std::to_string(engine::Screen::height) + "*" + std::to_string(engine::Screen::width));
}

void FlurryMsg::Report_VedioAds(const std::string& src) { Report("AdsSource", "VideoAds", src); }
void FlurryMsg::Report_RateStar(const std::string& star) { Report("Rating", "Star", star); }

void FlurryMsg::Report_RoundPlayed(const std::string& result) {
    long n = 0;
    try {
        n = std::stol(result);
    } catch (const std::exception&) {
        n = 0;
    }
    Report("0RoundPlayed", "Round_" + std::to_string(n / 50), result);
    if (PlayState::firstPlay) Report_FirstRoundPlayed(result);
}

void FlurryMsg::Report_FirstRoundPlayed(const std::string& result) { Report(kNewPlayer, "RoundPlayed", result); }

void FlurryMsg::Report_GuideStep(const std::string& result) {
    // Only the steps of a brand-new player, before the first finished game; guide steps only
    // while the guide runs.
    if (!PlayState::firstPlay || ProfileData::gameEndCount() > 0) return;
    if (result.find("Guide") != std::string::npos && !PlayState::state_guide) return;
    Report(kNewPlayer, "Step", result);
}

// These functions share one event name and differ by key. The strings identify the data on the
// service's side, so changing one would split its series.
void FlurryMsg::Report_ModeSelect(const std::string& result) { Report(kGameState, "0Game_ModeSelect", result); }
void FlurryMsg::Report_Result(const std::string& result) { Report(kGameState, "0Round_Result", result); }
void FlurryMsg::Report_Score(const std::string& result) { Report(kGameState, "0Round_Score", result); }
void FlurryMsg::Report_RoundTime(const std::string& result) { Report(kGameState, "0Round_Time", result); }
void FlurryMsg::Report_GuidePlay(const std::string& result) { Report(kGameState, "0Guide_Play", result); }
void FlurryMsg::Report_GameSpeed(const std::string& result) { Report(kGameState, "Switch_GameSpead", result); }
void FlurryMsg::Report_GameSound(const std::string& result) { Report(kGameState, "Switch_GameSound", result); }
void FlurryMsg::Report_Language(const std::string& result) { Report(kGameState, "Switch_Language", result); }
void FlurryMsg::Report_Background(const std::string& result) { Report(kGameState, "Switch_Background", result); }
void FlurryMsg::Report_CardDeck(const std::string& result) { Report(kGameState, "Switch_CardDeck", result); }
void FlurryMsg::Report_HeadChange(const std::string& result) { Report(kGameState, "Switch_HeadChange", result); }

}  // namespace scopa
