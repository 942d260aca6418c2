#include "presentation/LocalizationFile.h"

#include <set>

#include "rules/JsonReader.h"

namespace scopa {

namespace {
// Far beyond the game's own tables (a few kilobytes, one level).
constexpr JsonReader::Limits kFileLimits = {1024 * 1024, 8};
}  // namespace

std::optional<LocalizationFile> LocalizationFile::Parse(const std::string& text, std::string& error) {
    using nlohmann::ordered_json;
    LocalizationFile file;
    // Left alone, the parser lets a key repeated inside one file replace its first text;
    // drop the repeats so that the first text wins here as it does across files.
    std::set<std::string> seen;
    auto keepFirst = [&](int depth, ordered_json::parse_event_t event, ordered_json& parsed) {
        if (event != ordered_json::parse_event_t::key || depth != 1) return true;
        if (seen.insert(parsed.get<std::string>()).second) return true;
        file.repeated.push_back(parsed.get<std::string>());
        return false;
    };
    auto doc = JsonReader::Parse(text, kFileLimits, error, keepFirst);
    if (!doc) return std::nullopt;
    if (!doc->is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    for (auto& [key, value] : doc->items())
        file.members.push_back({key, value.is_string() ? std::optional(value.get<std::string>()) : std::nullopt});
    return file;
}

}  // namespace scopa
