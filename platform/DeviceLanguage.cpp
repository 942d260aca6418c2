#include "platform/DeviceLanguage.h"

#include <SDL_locale.h>
#include <SDL_stdinc.h>

#include <cstdlib>
#include <map>

namespace scopa {

namespace {
// The language's English name, or empty for one it does not know and for "C" and "POSIX".
std::string Name(const std::string& locale) {
    static const std::map<std::string, std::string> kNames = {
        {"en", "English"}, {"it", "Italian"}, {"de", "German"},     {"fr", "French"},  {"es", "Spanish"},
        {"pt", "Portuguese"}, {"nl", "Dutch"}, {"ru", "Russian"}, {"pl", "Polish"}, {"ro", "Romanian"},
        {"sv", "Swedish"}, {"da", "Danish"},  {"nb", "Norwegian"}, {"fi", "Finnish"}, {"el", "Greek"},
        {"tr", "Turkish"}, {"ja", "Japanese"}, {"zh", "Chinese"},  {"ko", "Korean"},  {"ar", "Arabic"},
    };
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        code += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    auto it = kNames.find(code);
    return it == kNames.end() ? std::string() : it->second;
}

// An empty variable counts as unset, so the next source gets its turn.
const char* Variable(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

// The locale as setlocale would read it for messages; null when none is set.
const char* MessagesLocale() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = Variable(var)) return v;
    return nullptr;
}

std::vector<std::string> LanguageList(const std::string& list) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        std::string entry = list.substr(start, end - start);
        start = end + 1;
        if (entry == "C" || entry == "POSIX") break;
        if (std::string name = Name(entry); !name.empty()) names.push_back(name);
    }
    return names;
}

std::vector<std::string> SystemPreferred() {
    std::vector<std::string> names;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        for (SDL_Locale* l = locales; l->language; ++l)
            if (std::string name = Name(l->language); !name.empty()) names.push_back(name);
        SDL_free(locales);
    }
    return names;
}
}  // namespace

std::string DeviceLanguage::FromLocale(const std::string& locale) {
    std::string name = Name(locale);
    return name.empty() ? "English" : name;
}

std::vector<std::string> DeviceLanguage::Preferred() {
    const char* language = Variable("LANGUAGE");
    const char* locale = MessagesLocale();
    // No variable says anything: the system's own list (the Java Locale on Android).
    if (!language && !locale) return SystemPreferred();
    // glibc's gettext compares the locale's name with "C" alone (POSIX is named C by then), so
    // C.UTF-8 does take LANGUAGE.
    const std::string name = locale ? locale : "C";
    if (name == "C" || name == "POSIX") return {};
    if (language) return LanguageList(language);
    if (std::string english = Name(name); !english.empty()) return {english};
    return {};
}

std::string DeviceLanguage::Get() {
    std::vector<std::string> preferred = Preferred();
    return preferred.empty() ? "English" : preferred.front();
}

}  // namespace scopa
