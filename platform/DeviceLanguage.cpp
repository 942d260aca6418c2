/*
 * Turns the locale of the environment or the system into an English language name. Get tries its
 * sources in order of rank and hands the first one that is set to FromLocale, which looks its
 * language code up in a fixed table. A source that is set but unknown therefore ends as "English",
 * and the later ones are not tried.
 */
#include "platform/DeviceLanguage.h"

#include <SDL_locale.h>
#include <SDL_stdinc.h>

#include <cstdlib>
#include <map>

namespace scopa {

std::string DeviceLanguage::FromLocale(const std::string& locale) {
    static const std::map<std::string, std::string> kNames = {
        {"en", "English"}, {"it", "Italian"}, {"de", "German"},     {"fr", "French"},  {"es", "Spanish"},
        {"pt", "Portuguese"}, {"nl", "Dutch"}, {"ru", "Russian"}, {"pl", "Polish"}, {"ro", "Romanian"},
        {"sv", "Swedish"}, {"da", "Danish"},  {"nb", "Norwegian"}, {"fi", "Finnish"}, {"el", "Greek"},
        {"tr", "Turkish"}, {"ja", "Japanese"}, {"zh", "Chinese"},  {"ko", "Korean"},  {"ar", "Arabic"},
    };
    std::string code;
    // Keeps the part before the first separator, in lower case: "PT-br" becomes "pt".
    for (char c : locale) {
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        code += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    auto it = kNames.find(code);
    return it == kNames.end() ? "English" : it->second;
}

namespace {
// An empty variable counts as unset, so the next source gets its turn.
const char* Variable(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

// The language code of the system's first preferred locale ("it"); empty when it names none.
std::string PreferredLanguage() {
    std::string code;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // The text belongs to the SDL list, so it is copied before the list is freed.
        if (locales[0].language) code = locales[0].language;
        SDL_free(locales);
    }
    return code;
}
}  // namespace

std::string DeviceLanguage::Get() {
    // SDL 2 reads only LANG and LANGUAGE, which these two outrank.
    for (const char* var : {"LC_ALL", "LC_MESSAGES"})
        if (const char* v = Variable(var)) return FromLocale(v);
    if (std::string code = PreferredLanguage(); !code.empty()) return FromLocale(code);
    if (const char* v = Variable("LANG")) return FromLocale(v);
    return "English";
}

}  // namespace scopa
