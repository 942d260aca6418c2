#include "platform/web/BrowserUrlOpener.h"

#include <emscripten.h>

#include "engine/Log.h"

namespace scopa {

namespace {
// clang-format off
EM_JS(int, OpenInNewTab, (const char* address), {
    try {
        var url = new URL(UTF8ToString(address), document.baseURI);
        // With noopener the browser tells nothing of the new tab.
        window.open(url.href, "_blank", "noopener,noreferrer");
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on
}  // namespace

bool BrowserUrlOpener::OpenAllowed(const std::string& url) {
    auto address = PageAddress(url, resourcesRoot_);
    if (!address) {
        engine::Log::Warning("not opening a file that was not shipped with the page");
        return false;
    }
    return OpenInNewTab(address->c_str()) != 0;
}

}  // namespace scopa
