#pragma once
// UrlOpener: opens a web page (or a page shipped with the game) in the device's browser.
// Only http, https and file addresses are opened; anything else is refused with a warning.
#include <string>

namespace scopa {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the address was handed to the browser.
    bool Open(const std::string& url);
    static bool Allowed(const std::string& url);

protected:
    virtual bool OpenAllowed(const std::string& url) = 0;
};

}  // namespace scopa
