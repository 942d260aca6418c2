#pragma once
// The device's languages as English words ("Italian", "German", ...), in the order gettext
// would try them for its messages: the list in LANGUAGE ("fr:it_IT"), unless the locale is
// "C" (or none is set), where gettext ignores it; else the locale of LC_ALL, LC_MESSAGES or
// LANG, the first set. With none of them set (Android, where SDL asks the Java Locale), the
// system's preferred languages (SDL_GetPreferredLocales).
#include <string>
#include <vector>

namespace scopa {

class DeviceLanguage {
public:
    // Most preferred first; languages it cannot name are left out, and a "C" entry of
    // LANGUAGE ends the list, as gettext shows its own texts there.
    static std::vector<std::string> Preferred();
    // The first of Preferred(); "English" when there is none.
    static std::string Get();
    // The English name of the language of a POSIX locale string ("it_IT.UTF-8" → "Italian");
    // "English" for an empty, "C" or "POSIX" locale and for languages it does not know.
    static std::string FromLocale(const std::string& locale);
};

}  // namespace scopa
