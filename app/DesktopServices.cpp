/*
 * Fills one PlatformServices value and hands it over to Platform in a single call. Which web
 * request class goes in is settled at build time by SCOPA_WITH_CURL, while the page opener depends
 * on visibleWindow at run time.
 */
#include "app/DesktopServices.h"

#include <SDL.h>

#include "engine/Log.h"
#include "platform/Platform.h"
#include "platform/desktop/EventFile.h"
#include "platform/desktop/LocalAdClient.h"
#if SCOPA_WITH_CURL
#include "platform/desktop/CurlWebRequest.h"
#endif

namespace scopa {

namespace {
class SdlUrlOpener : public UrlOpener {
protected:
    // SDL_OpenURL returns 0 on success, so any other result is logged with SDL's reason and
    // reported as false.
    bool OpenAllowed(const std::string& url) override {
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        engine::Log::Warning(std::string("could not open a web page: ") + SDL_GetError());
        return false;
    }
};

#if !SCOPA_WITH_CURL
// Built without libcurl: every request fails at once, as an unreachable address would.
class UnbuiltWebRequest : public WebRequest {
public:
    // The callback runs before Get returns, so a caller must have its own state ready before
    // asking.
    void Get(const std::string& url, double, std::function<void(bool)> done) override {
        engine::Log::Info("web requests are not built in (SCOPA_WITH_CURL=OFF); not requested: " + url);
        if (done) done(false);
    }
};
#endif
}  // namespace

void InstallDesktopServices(const std::string& dataDir, bool visibleWindow) {
    PlatformServices s;
    // One EventFile object fills three slots and lives as long as any of them holds it.
    auto events = std::make_shared<EventFile>(dataDir);
    s.events = events;
    s.session = events;
    s.attribution = events;
    s.ads = std::make_shared<LocalAdClient>();
#if SCOPA_WITH_CURL
    s.web = std::make_shared<CurlWebRequest>();
#else
    s.web = std::make_shared<UnbuiltWebRequest>();
#endif
    if (visibleWindow) s.urls = std::make_shared<SdlUrlOpener>();
    Platform::Install(std::move(s));
}

void RemoveDesktopServices() { Platform::Reset(); }

}  // namespace scopa
