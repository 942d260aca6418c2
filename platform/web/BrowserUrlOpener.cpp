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

std::optional<std::string> BrowserUrlOpener::PageAddress(const std::string& url) const {
    if (url.rfind("file://", 0) != 0) return url;
    std::string prefix = "file://" + resourcesRoot_ + "/";
    if (resourcesRoot_.empty() || url.rfind(prefix, 0) != 0) return std::nullopt;
    std::string page = url.substr(prefix.size());
    if (page.empty() || page.find("..") != std::string::npos) return std::nullopt;
    return page;  // relative: the page's own folder
}

bool BrowserUrlOpener::OpenAllowed(const std::string& url) {
    auto address = PageAddress(url);
    if (!address) {
        engine::Log::Warning("not opening a file that was not shipped with the page");
        return false;
    }
    return OpenInNewTab(address->c_str()) != 0;
}

}  // namespace scopa
