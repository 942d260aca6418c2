#pragma once
// FlurryMsg: the analytics event reporter the whole game calls, one operation per event.
// Events go to the event analytics service (Platform::events()); until that service is
// ready they wait in `waitingList1`, and they are delivered in the order they were made.
// The component starts the session analytics service with the game's key.
#include <string>
#include <tuple>
#include <vector>

#include "engine/Behaviour.h"

namespace scopa {

class FlurryMsg : public engine::Component<FlurryMsg> {
public:
    // The session service's key for Android; a preference of the same name overrides it.
    // It is never logged nor written to the event file.
    static constexpr const char* kAndroidKeyPref = "FlurryApiKey_Android";
    static constexpr const char* kAndroidKeyDefault = "QM7TZB4KWP8DHA3LNE5G";
    std::string apiKeyAndroid, apiKeyOther, apiKey;

    void Start() override;

    using Event = std::tuple<std::string, std::string, std::string>;  // event, parameter, value
    static inline std::vector<Event> waitingList1;
    // The event service became ready: what waited goes out first, then everything at once.
    static void OnEventServiceReady();

    static void Report(const std::string& eventsname, const std::string& key, const std::string& value);
    static void ReportScreenSize();
    static void Report_VedioAds(const std::string& src);
    static void Report_RateStar(const std::string& star);
    static void Report_RoundPlayed(const std::string& result);
    static void Report_FirstRoundPlayed(const std::string& result);
    static void Report_GuideStep(const std::string& result);
    static void Report_ModeSelect(const std::string& result);
    static void Report_Result(const std::string& result);
    static void Report_Score(const std::string& result);
    static void Report_RoundTime(const std::string& result);
    static void Report_GuidePlay(const std::string& result);
    static void Report_GameSpeed(const std::string& result);
    static void Report_GameSound(const std::string& result);
    static void Report_Language(const std::string& result);
    static void Report_Background(const std::string& result);
    static void Report_CardDeck(const std::string& result);
    static void Report_HeadChange(const std::string& result);

    static void ResetStatics() {
        waitingList1.clear();
        started_ = false;
    }

private:
    static inline bool started_ = false;  // the session service starts once per process
};

}  // namespace scopa
