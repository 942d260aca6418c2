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
    // The address the browser opens: http and https as given, a shipped page relative to
    // the game's page; none for any other file.
    std::optional<std::string> PageAddress(const std::string& url) const;

protected:
    bool OpenAllowed(const std::string& url) override;

private:
    std::string resourcesRoot_;
};

}  // namespace scopa
