/*
 * Keeps one opponent level per mode, as a name in the preference store; writing and reading build
 * their key in the same place, so they cannot drift apart.
 */
#include "settings/LastOpponent.h"

#include "settings/MPlayerPrefs.h"
#include "settings/ProfileData.h"

namespace scopa {

std::string LastOpponent::Key(const std::string& mode) { return ProfileData::Key("LastOpponent", mode); }

void LastOpponent::Store(const std::string& mode, OpponentLevel level) {
    MPlayerPrefs::SetString(Key(mode), OpponentLevels::Name(level));
}

std::optional<OpponentLevel> LastOpponent::Of(const std::string& mode) {
    if (!MPlayerPrefs::HasKey(Key(mode))) return std::nullopt;
    return OpponentLevels::FromName(MPlayerPrefs::GetString(Key(mode)));
}

}  // namespace scopa
