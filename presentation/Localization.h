#pragma once
// Localization: the text table of the current language, built from every JSON file of
// Localization/<language>/ (read in file-name order), and built again at the first lookup
// after the stored language changed. One instance for the process.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace scopa {

class Localization {
public:
    static Localization& instance();
    static bool exists();

    // The text for `key` in the current language; "" and a warning when it is missing.
    // The fallback is accepted for the callers' convenience and not used.
    std::string GetStringByKey(const std::string& key, const std::string& fallback = "");
    // Rebuilds the table for the current language.
    void ReadJsonFiles();
    bool Has(const std::string& key) const { return table_.count(key) != 0; }
    size_t size() const { return table_.size(); }
    const std::string& language() const { return language_; }
    // The keys each file defined, by file name.
    const std::map<std::string, std::vector<std::string>>& files() const { return files_; }

    static void ResetStatics();

private:
    Localization();
    std::string language_;
    std::unordered_map<std::string, std::string> table_;
    std::map<std::string, std::vector<std::string>> files_;
    static std::unique_ptr<Localization> instance_;
};

}  // namespace scopa
