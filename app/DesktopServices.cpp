/*
 * Supplies the game with its desktop implementations of outside services through one
 * PlatformServices value. The game side reaches them by way of Platform, so installing has to come
 * before the world starts and removal after it has ended, as RunGame does.
 */
#include "app/DesktopServices.h"

#include <SDL.h>

#include "engine/Log.h"
#include "platform/Platform.h"
#include "platform/desktop/CurlWebRequest.h"
#include "platform/desktop/EventFile.h"
#include "platform/desktop/LocalAdClient.h"

namespace scopa {

namespace {
class SdlUrlOpener : public UrlOpener {
protected:
    bool OpenAllowed(const std::string& url) override {
        // SDL_OpenURL returns 0 on success. A failure becomes a warning and false, so a missing
        // browser does not stop the game.
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        engine::Log::Warning(std::string("could not open a web page: ") + SDL_GetError());
        return false;
    }
};
}  // namespace

void InstallDesktopServices(const std::string& dataDir, bool visibleWindow) {
    PlatformServices s;
    // One object fills all three slots, so the three share a single EventFile.
    auto events = std::make_shared<EventFile>(dataDir);
    s.events = events;
    s.session = events;
    s.attribution = events;
    s.ads = std::make_shared<LocalAdClient>();
    s.web = std::make_shared<CurlWebRequest>();
    // Otherwise urls keeps its default, and no SdlUrlOpener exists that could start a browser.
    if (visibleWindow) s.urls = std::make_shared<SdlUrlOpener>();
    Platform::Install(std::move(s));
}

void RemoveDesktopServices() { Platform::Reset(); }

}  // namespace scopa
