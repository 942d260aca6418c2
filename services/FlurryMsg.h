#pragma once
// FlurryMsg: the analytics event reporter the whole game calls, one operation per event.
// The reporting service is not connected yet, so every report does nothing.
#include <string>

namespace scopa {

class FlurryMsg {
public:
    static void Report(const std::string&, const std::string&, const std::string&) {}
    static void ReportScreenSize() {}
    static void Report_VedioAds(const std::string&) {}
    static void Report_RateStar(const std::string&) {}
    static void Report_RoundPlayed(const std::string&) {}
    static void Report_FirstRoundPlayed(const std::string&) {}
    static void Report_GuideStep(const std::string&) {}
    static void Report_ModeSelect(const std::string&) {}
    static void Report_Result(const std::string&) {}
    static void Report_Score(const std::string&) {}
    static void Report_RoundTime(const std::string&) {}
    static void Report_GuidePlay(const std::string&) {}
    static void Report_GameSpeed(const std::string&) {}
    static void Report_GameSound(const std::string&) {}
    static void Report_Language(const std::string&) {}
    static void Report_Background(const std::string&) {}
    static void Report_CardDeck(const std::string&) {}
    static void Report_HeadChange(const std::string&) {}
};

}  // namespace scopa
