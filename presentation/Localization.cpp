/*
 * Fills one key-to-text table from the JSON files of the current language. Callers reach it
 * through instance(), which compares the stored language with the loaded one and rebuilds the
 * table when they differ, so a lookup needs no language event to have run first.
 */
#include "presentation/Localization.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "presentation/LocalizationFile.h"
#include "settings/GameSettings.h"

namespace scopa {

std::unique_ptr<Localization> Localization::instance_;

Localization& Localization::instance() {
    // The constructor is private, so std::make_unique could not call it.
    if (!instance_) instance_.reset(new Localization());
    // The tables follow the stored language: the first lookup after a change reads the new ones.
    if (instance_->language_ != GameSettings::language()) instance_->ReadJsonFiles();
    return *instance_;
}

bool Localization::exists() { return instance_ != nullptr; }

Localization::Localization() = default;

void Localization::ReadJsonFiles() {
    // Recorded before the files are looked for: a language without files then logs its error once,
    // instead of being read again at each instance() call.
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
        std::string error;
        auto file = LocalizationFile::Parse(*text, error);
        if (!file) {
            engine::Log::Error("Localization file skipped, " + error + ": " + path);
            continue;
        }
        auto& keys = files_[fileName];
        for (auto& [key, value] : file->members) {
            if (!value) {
                engine::Log::Warning("Localization value is not a string: " + fileName + " " + key);
                continue;
            }
            keys.push_back(key);
            // The first file read wins: if two files define the same key, the table keeps the
            // earlier text, while files_ lists the key under both.
            if (table_.count(key)) {
                engine::Log::Warning("Duplicate string : " + fileName + " " + key);
                continue;
            }
            table_.emplace(key, *value);
        }
        // The loop above has handled the first occurrence; a repeat only adds to the file's key
        // list.
        for (auto& key : file->repeated) {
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

// References obtained from instance() dangle after this; the next call builds a new object.
void Localization::ResetStatics() { instance_.reset(); }

}  // namespace scopa
