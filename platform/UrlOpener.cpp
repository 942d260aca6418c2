#include "platform/UrlOpener.h"

#include <algorithm>
#include <cctype>

#include "engine/Log.h"

namespace scopa {

bool UrlOpener::Allowed(const std::string& url) {
    std::string scheme = url.substr(0, url.find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https" && scheme != "file") return false;
    if (url.compare(scheme.size(), 3, "://") != 0) return false;
    // A control character has no place in an address and could smuggle a second one.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

bool UrlOpener::Open(const std::string& url) {
    if (!Allowed(url)) {
        engine::Log::Warning("not opening an address that is not http, https or file");
        return false;
    }
    return OpenAllowed(url);
}

}  // namespace scopa
