#pragma once
// BrowserUrlOpener: opens web pages in a new tab of the browser, with no hold on the page
// that opened it. The pages shipped with the game (a file address under the resources
// folder, such as the privacy page) are served beside the game's page and open from there;
// any other file address is refused.
#include <optional>
#include <string>

#include "platform/UrlOpener.h"

namespace scopa {

class BrowserUrlOpener : public UrlOpener {
public:
    explicit BrowserUrlOpener(std::string resourcesRoot) : resourcesRoot_(std::move(resourcesRoot)) {}
    // The address the browser opens for an allowed one: http and https as given, a page
    // shipped under the resources folder relative to the game's page; none for any other file.
    static std::optional<std::string> PageAddress(const std::string& url, const std::string& resourcesRoot) {
        if (url.rfind("file://", 0) != 0) return url;
        const std::string prefix = "file://" + resourcesRoot + "/";
        if (resourcesRoot.empty() || url.rfind(prefix, 0) != 0) return std::nullopt;
        std::string page = url.substr(prefix.size());
        if (page.empty() || page.find("..") != std::string::npos) return std::nullopt;
        return page;
    }

protected:
    bool OpenAllowed(const std::string& url) override;

private:
    std::string resourcesRoot_;
};

}  // namespace scopa
