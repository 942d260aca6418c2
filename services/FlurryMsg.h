#pragma once
// FlurryMsg: the analytics event reporter the whole game calls, one operation per event.
// Events go to the event analytics service (Platform::events()); until that service is
// ready they wait in `waitingList1`, and they are delivered in the order they were made.
// The queue keeps the newest kWaitingLimit: a service that never becomes ready must not have
// the game's memory grow with every round. What it dropped is counted, and the count goes
// out first once the service is ready. The component starts the session analytics service
// with the game's key.
#include <cstddef>
#include <deque>
#include <string>
#include <tuple>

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
    static inline std::deque<Event> waitingList1;
    static constexpr std::size_t kWaitingLimit = 256;  // a start's events many times over
    static inline long droppedEvents = 0;              // taken from the queue's front while it was full
    static constexpr const char* kDroppedEvent = "EventsDropped";  // parameter "count": how many
    // The event service became ready: the count of dropped events and what waited go out
    // first, then everything at once.
    static void OnEventServiceReady();
    // Off while nobody plays (the simulation): reports then go nowhere, not even into the queue.
    static inline bool reporting = true;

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
        droppedEvents = 0;
        reporting = true;
        started_ = false;
    }

private:
    static inline bool started_ = false;  // the session service starts once per process
};

}  // namespace scopa
