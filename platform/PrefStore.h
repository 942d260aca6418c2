#pragma once
// PrefStore: the player's persistent settings and progress, as string keys each holding
// one int, float or string. Everything lives in memory for reads; every change is written
// through to an SQLite file (prefs.sqlite3 in the data directory) before the call returns.
//
// The file is the player's and is never given up lightly. Only real damage (not a database,
// corrupt, failing its checks, or holding objects the game did not create) moves it aside
// for a fresh one. A disk that fails for a moment, is full, locked or read-only leaves the
// file as it is: the values that could be read are used, changes are kept in memory and
// written when the file can be written again (tried on later changes and at Close), with
// one log line. When nothing can be read the store runs in memory only.
//
// What a check calls damage is believed only when it is seen again after every byte of the file
// was read without an error: a disk's EIO reaches SQLite as a malformed database. A link, a FIFO
// or anything but a regular file at the file's name is refused unopened, as unreadable.
#include <cstddef>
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
    // How often a store that cannot write tries again, at most.
    static constexpr double kRetrySeconds = 2.0;

    // SDL_GetPrefPath's folder, which it creates: on Linux $XDG_DATA_HOME/scopa, else
    // ~/.local/share/scopa (the same rule, kept where SDL cannot follow it).
    static std::string DefaultDataDir();

    // Closes any open file, creates dataDir (0700) and the file (0600) if needed, or takes
    // group and others off them, and loads the store, replacing what is in memory. Returns
    // false when no file could be read; the store then runs in memory only.
    static bool Open(const std::string& dataDir);
    // Tries a last time to write the changes kept in memory, closes the file and empties
    // memory, as a process exit would.
    static void Close();
    // A file backs the store (writable or not).
    static bool IsOpen();
    // The file takes changes now: none are waiting in memory.
    static bool IsWritable();
    // Path of the file; empty when running in memory only.
    static std::string FilePath();
    // Changes held in memory only, waiting for the file to take them.
    static size_t UnsavedChanges();
    // Tries now to write them; true when none remain.
    static bool RetryUnsaved();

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

    // While one lives, changes are read back at once but held back from the file; when the
    // outermost ends, they all reach it in one transaction. A process killed in between leaves
    // the file with none of them: a round's record and everything it counts go in one.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    // A number that changes whenever any value does (set, deleted, cleared, or the store
    // opened or closed): CachedPref reads a value again only then.
    static uint64_t Revision();

    // The whole store, sorted by key.
    static std::vector<Entry> Entries();

private:
    static void Set(const std::string& key, Value value);
};

}  // namespace scopa
