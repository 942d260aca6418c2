/*
 * Fills one set of platform services for the web page and installs it; a single event file serves
 * as event, session and attribution service, and removal resets the platform.
 */
#include "app/BrowserServices.h"

#include "engine/Resources.h"
#include "platform/Platform.h"
#include "platform/desktop/EventFile.h"
#include "platform/desktop/LocalAdClient.h"
#include "platform/web/BrowserUrlOpener.h"

namespace scopa {

namespace {
constexpr std::uintmax_t kEventFileLimit = 64 * 1024;  // copied whole to IndexedDB at every change
}

void InstallBrowserServices(const std::string& dataDir) {
    PlatformServices s;
    // Shared ownership, because the three services below hold this same object.
    auto events = std::make_shared<EventFile>(dataDir, kEventFileLimit);
    s.events = events;
    s.session = events;
    s.attribution = events;
    s.ads = std::make_shared<LocalAdClient>();
    s.urls = std::make_shared<BrowserUrlOpener>(engine::Resources::root());
    Platform::Install(std::move(s));
}

void RemoveBrowserServices() { Platform::Reset(); }

}  // namespace scopa
