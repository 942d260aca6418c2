/*
 * Moves a record between its twelve int members and the preference store, driven by one table that
 * pairs each member with its key name and default. Values are checked on loading and compared with
 * the store on saving, so a save writes just the differences. The profile totals have no member:
 * each access goes to the store, and each addition is a checked read followed by a saturated
 * write.
 */
#include "settings/ProfileData.h"

#include <array>
#include <deque>
#include <string>

#include "engine/Log.h"
#include "platform/PrefStore.h"
#include "settings/MPlayerPrefs.h"
#include "settings/StoredCount.h"

namespace scopa {

namespace {

struct Field {
    const char* name;
    // A pointer to member, so that one loop can load or save any of the fields.
    int ProfileData::*member;
    int fallback;
};

constexpr std::array<Field, 12> kFields = {{
    {"GamesStart", &ProfileData::gamesStart, 0},
    {"GamesWon", &ProfileData::gamesWon, 0},
    {"RoundsCompleted", &ProfileData::roundsCompleted, 0},
    {"TotalPoint", &ProfileData::totalPoint, 0},
    {"MaxPointOfRounds", &ProfileData::maxPointOfRounds, 0},
    {"Scopa", &ProfileData::scopa, 0},
    {"Stebello", &ProfileData::stebello, 0},
    {"Rebello", &ProfileData::rebello, 0},
    {"Napola", &ProfileData::napola, 0},
    {"LastWin", &ProfileData::lastWin, -1},
    {"LastWinCount", &ProfileData::lastWinCount, 0},
    {"MaxWinCount", &ProfileData::maxWinCount, 0},
}};

constexpr const char* kExpKey = "Player_EXP";
constexpr const char* kStandardWonKey = "GameWon_Standard";
constexpr const char* kGameEndKey = "GameEnd_Count";

// A total read on every access; its default is written the first time it is absent.
int Total(const char* key) {
    // Once the key exists this write is skipped, so later reads leave the store alone.
    if (!MPlayerPrefs::HasKey(key)) MPlayerPrefs::SetInt(key, 0);
    return stored::NonNegative(MPlayerPrefs::GetInt(key), key);
}

// A stored -5 counts as 0, so adding 10 stores 10 and the damaged value is gone.
void AddToTotal(const char* key, int amount) { MPlayerPrefs::SetInt(key, stored::SaturatingAdd(Total(key), amount)); }

// The store keys of a table size's fields, made once: a round saves its record several times.
const std::array<std::string, kFields.size()>& KeysOf(const std::string& mode) {
    // A deque's emplace_back leaves references to its elements valid, so the arrays handed out
    // earlier survive a new mode being added; a vector could move them.
    static std::deque<std::pair<std::string, std::array<std::string, kFields.size()>>> made;  // stays where it is as it grows
    for (auto& [m, keys] : made)
        if (m == mode) return keys;
    std::array<std::string, kFields.size()> keys;
    for (size_t i = 0; i < kFields.size(); ++i) keys[i] = ProfileData::Key(kFields[i].name, mode);
    return made.emplace_back(mode, std::move(keys)).second;
}

}  // namespace

std::string ProfileData::Key(const std::string& field, const std::string& mode) { return mode + "_" + field; }

void ProfileData::InitProfileInfo(const std::string& mode) {
    for (const Field& f : kFields) {
        std::string key = Key(f.name, mode);
        if (!MPlayerPrefs::HasKey(key)) MPlayerPrefs::SetInt(key, f.fallback);
        int value = MPlayerPrefs::GetInt(key);
        // The one field where -1 is a real value, so it has its own range check instead of
        // NonNegative. A stored 5 loads as -1; the store keeps the 5 until the next save.
        if (f.member == &ProfileData::lastWin) {
            if (value < -1 || value > 1) {
                engine::Log::Warning("stored " + key + " is " + std::to_string(value) + ", read as -1");
                value = -1;
            }
        } else {
            value = stored::NonNegative(value, key);
        }
        this->*f.member = value;
    }
}

void ProfileData::SaveProfile(const std::string& mode) const {
    // Every change of the record saves it whole: the fields that did not change are not written again.
    const auto& keys = KeysOf(mode);
    for (size_t i = 0; i < kFields.size(); ++i) {
        int value = this->*kFields[i].member;
        // Compared through the optional, so an absent key differs even from 0 and is written.
        if (PrefStore::GetInt(keys[i]) != value) MPlayerPrefs::SetInt(keys[i], value);
    }
}

void ProfileData::SetLastWin(int i) {
    lastWin = i;
    if (i < 1) {
        lastWinCount = 0;  // a lost match ends the current run
        return;
    }
    // Results 1, 1, 0, 1 give runs of 1, 2, 0, 1 and leave the longest at 2.
    lastWinCount = lastWinCount <= 0 ? 1 : stored::SaturatingAdd(lastWinCount, 1);
    if (lastWinCount > maxWinCount) maxWinCount = lastWinCount;
}

std::string ProfileData::GetLastWin() const {
    if (lastWin == 0) return "lose";
    if (lastWin == 1) return "win";
    return "-";
}

float ProfileData::avePoint() const {
    if (roundsCompleted <= 0) return 0;
    // Cast before dividing: 7 points over 2 rounds are 3.5, where int division would give 3.
    return static_cast<float>(totalPoint) / static_cast<float>(roundsCompleted);
}

int ProfileData::exp() { return Total(kExpKey); }
int ProfileData::gameWon_standMode() { return Total(kStandardWonKey); }
int ProfileData::gameEndCount() { return Total(kGameEndKey); }
void ProfileData::AddExp(int e) { AddToTotal(kExpKey, e); }
void ProfileData::AddStandardWon(int won) { AddToTotal(kStandardWonKey, won); }
void ProfileData::AddGameEnd(int end) { AddToTotal(kGameEndKey, end); }

}  // namespace scopa
