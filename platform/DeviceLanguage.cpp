#include "platform/DeviceLanguage.h"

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
    for (char c : locale) {
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        code += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    auto it = kNames.find(code);
    return it == kNames.end() ? "English" : it->second;
}

std::string DeviceLanguage::Get() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return FromLocale(v);
    }
    return "English";
}

}  // namespace scopa
