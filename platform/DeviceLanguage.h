#pragma once
// The device's language as an English word ("English", "Italian", "German", ...). On the
// desktop it comes from the locale variables LC_ALL, LC_MESSAGES and LANG, in that order.
#include <string>

namespace scopa {

class DeviceLanguage {
public:
    static std::string Get();
    // The English name of the language of a POSIX locale string ("it_IT.UTF-8" → "Italian");
    // "English" for an empty, "C" or "POSIX" locale and for languages it does not know.
    static std::string FromLocale(const std::string& locale);
};

}  // namespace scopa
