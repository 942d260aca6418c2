/*
 * Holds the one current set of platform services and fills its gaps with silent ones. Install
 * completes the set it is given and then replaces the current one whole, while Get installs an
 * all-silent set if nothing was installed before.
 */
#include "platform/Platform.h"

#include "engine/Log.h"

namespace scopa {

namespace {

class SilentAds : public AdClient {
public:
    // The callback is dropped, so a caller that waits for it before loading never starts.
    void Initialize(std::function<void()>) override {}
    void LoadRewardVideo() override {}
    bool IsRewardLoaded() const override { return false; }
    void ShowRewardAd() override {}
    void CleanUp() override {}
};

// Never ready: events wait in the reporter's queue, as they would without the service.
class SilentEvents : public EventAnalytics {
public:
    void CheckDependencies(std::function<void(int)>) override {}
    void LogEvent(const std::string&, const std::string&, const std::string&) override {}
};

class SilentSession : public SessionAnalytics {
public:
    void Start(const std::string&) override {}
    void LogEvent(const std::string&, const std::map<std::string, std::string>&) override {}
};

class SilentAttribution : public AttributionService {
public:
    void TrackEvent(const std::string&) override {}
};

class NoNetwork : public WebRequest {
public:
    // Reports failure at once, before Get returns, so the caller is not left waiting for an
    // answer.
    void Get(const std::string&, double, std::function<void(bool)> done) override {
        if (done) done(false);
    }
};

class NoBrowser : public UrlOpener {
protected:
    bool OpenAllowed(const std::string& url) override {
        engine::Log::Info("no browser here; would open " + url);
        return false;
    }
};

PlatformServices& Current() {
    static PlatformServices s;
    return s;
}

template <class T, class Silent>
void Fill(std::shared_ptr<T>& slot) {
    if (!slot) slot = std::make_shared<Silent>();
}

}  // namespace

PlatformServices& Platform::Get() {
    PlatformServices& s = Current();
    // Testing one slot is enough, because Install leaves none empty.
    if (!s.ads) Install({});
    return s;
}

// The old set is released here, so a reference taken earlier from ads() or its siblings may no
// longer be valid afterwards.
void Platform::Install(PlatformServices services) {
    Fill<AdClient, SilentAds>(services.ads);
    Fill<EventAnalytics, SilentEvents>(services.events);
    Fill<SessionAnalytics, SilentSession>(services.session);
    Fill<AttributionService, SilentAttribution>(services.attribution);
    Fill<WebRequest, NoNetwork>(services.web);
    Fill<UrlOpener, NoBrowser>(services.urls);
    Current() = std::move(services);
}

void Platform::Reset() { Install({}); }

}  // namespace scopa
