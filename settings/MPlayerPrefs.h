#pragma once
// MPlayerPrefs: the game's view of the preference store, with defaults instead of
// optionals (absent, or stored with another kind, reads as 0, 0.0f, "" or false).
#include <cstdint>
#include <string>

#include "platform/PrefStore.h"

namespace scopa {

class MPlayerPrefs {
public:
    MPlayerPrefs() = delete;

    // Stored as int 1 or 0; only an int of exactly 1 reads true.
    static void SetBool(const std::string& key, bool flag);
    static bool GetBool(const std::string& key);

    static void SetInt(const std::string& key, int32_t value);
    static int32_t GetInt(const std::string& key);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);

    // Every change made while one lives reaches the file at its end, all together or not at all.
    using Batch = PrefStore::Batch;

    static constexpr const char* kLanguageKey = "Language";
    static void SetLanguage(const std::string& value);
    static std::string GetLanguage();
};

}  // namespace scopa
