#pragma once
// The device's language as an English word ("English", "Italian", "German", ...): the first
// of the system's preferred languages (SDL_GetPreferredLocales: the device's locale on
// Android, LANG and LANGUAGE on the desktop), where LC_ALL and LC_MESSAGES, which outrank
// LANG on the desktop, come first; LANG when SDL names none.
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
