#pragma once
// Platform: the outside services of the device, behind small interfaces. The program
// installs the desktop ones at start; an Android build installs its SDKs instead, and tests
// install recorders. Nothing installed means silence: each slot then holds a service that
// does nothing (no advert ever loads, no event goes anywhere, no request leaves).
#include <memory>

#include "platform/AdClient.h"
#include "platform/Analytics.h"
#include "platform/UrlOpener.h"
#include "platform/WebRequest.h"

namespace scopa {

struct PlatformServices {
    std::shared_ptr<AdClient> ads;
    std::shared_ptr<EventAnalytics> events;
    std::shared_ptr<SessionAnalytics> session;
    std::shared_ptr<AttributionService> attribution;
    std::shared_ptr<WebRequest> web;
    std::shared_ptr<UrlOpener> urls;
};

class Platform {
public:
    static PlatformServices& Get();
    // Fills every empty slot with the silent service and makes the result current.
    static void Install(PlatformServices services);
    static void Reset();  // back to silence

    static AdClient& ads() { return *Get().ads; }
    static EventAnalytics& events() { return *Get().events; }
    static SessionAnalytics& session() { return *Get().session; }
    static AttributionService& attribution() { return *Get().attribution; }
    static WebRequest& web() { return *Get().web; }
    static UrlOpener& urls() { return *Get().urls; }
};

}  // namespace scopa
