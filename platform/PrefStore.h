#pragma once
// PrefStore: the player's persistent settings and progress, as string keys each holding
// one int, float or string. Everything lives in memory for reads; every change is written
// through to an SQLite file (prefs.sqlite3 in the data directory) before the call returns.
// Without Open, or when the file cannot be used, the store keeps working in memory only.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace scopa {

class PrefStore {
public:
    using Value = std::variant<int32_t, float, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };

    static constexpr const char* kFileName = "prefs.sqlite3";

    // SDL_GetPrefPath's folder, which it creates: on Linux $XDG_DATA_HOME/scopa, else
    // ~/.local/share/scopa (the same rule, kept where SDL cannot follow it).
    static std::string DefaultDataDir();

    // Closes any open file, creates dataDir if needed and loads its store, replacing what
    // is in memory. A damaged file is moved aside and a fresh one started. Returns false
    // when no file could be used; the store then runs in memory only.
    static bool Open(const std::string& dataDir);
    // Closes the file and empties memory, as a process exit would.
    static void Close();
    static bool IsOpen();
    // Path of the open file; empty when running in memory only.
    static std::string FilePath();

    static void SetInt(const std::string& key, int32_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    // A key stored with another kind reads as absent.
    static std::optional<int32_t> GetInt(const std::string& key);
    static std::optional<float> GetFloat(const std::string& key);
    static std::optional<std::string> GetString(const std::string& key);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // The whole store, sorted by key.
    static std::vector<Entry> Entries();

private:
    static void Set(const std::string& key, Value value);
};

}  // namespace scopa
