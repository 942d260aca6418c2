#include "presentation/Localization.h"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "session/GameSettings.h"

namespace scopa {

std::unique_ptr<Localization> Localization::instance_;

Localization& Localization::instance() {
    if (!instance_) {
        instance_.reset(new Localization());
        instance_->ReadJsonFiles();
    }
    return *instance_;
}

bool Localization::exists() { return instance_ != nullptr; }

Localization::Localization() = default;

void Localization::ReadJsonFiles() {
    language_ = GameSettings::language();
    table_.clear();
    files_.clear();
    auto files = engine::Resources::ListFiles("Localization/" + language_, ".json");
    if (files.empty()) {
        engine::Log::Error("Localization Files Not Found : " + language_);
        return;
    }
    for (auto& path : files) {
        std::string fileName = path.substr(path.find_last_of('/') + 1);
        auto text = engine::Resources::LoadText(path);
        if (!text) continue;
        // Left alone, the parser lets a key repeated inside one file replace its first text;
        // drop the repeats so that the first text wins here as it does across files.
        std::set<std::string> seen;
        std::vector<std::string> repeated;
        auto keepFirst = [&](int depth, nlohmann::ordered_json::parse_event_t event, nlohmann::ordered_json& parsed) {
            if (event != nlohmann::ordered_json::parse_event_t::key || depth != 1) return true;
            if (seen.insert(parsed.get<std::string>()).second) return true;
            repeated.push_back(parsed.get<std::string>());
            return false;
        };
        nlohmann::ordered_json doc = nlohmann::ordered_json::parse(*text, keepFirst, false);
        if (doc.is_discarded() || !doc.is_object()) {
            engine::Log::Error("Localization file is not a JSON object, skipped: " + path);
            continue;
        }
        auto& keys = files_[fileName];
        for (auto& [key, value] : doc.items()) {
            if (!value.is_string()) {
                engine::Log::Warning("Localization value is not a string: " + fileName + " " + key);
                continue;
            }
            keys.push_back(key);
            if (table_.count(key)) {
                engine::Log::Warning("Duplicate string : " + fileName + " " + key);
                continue;
            }
            table_.emplace(key, value.get<std::string>());
        }
        for (auto& key : repeated) {
            keys.push_back(key);
            engine::Log::Warning("Duplicate string : " + fileName + " " + key);
        }
    }
}

std::string Localization::GetStringByKey(const std::string& key, const std::string&) {
    auto it = table_.find(key);
    if (it != table_.end()) return it->second;
    engine::Log::Warning("Localization Key Not Found " + language_ + " : " + key + " ");
    return "";
}

void Localization::ResetStatics() { instance_.reset(); }

}  // namespace scopa
