/*
 * Gives each option its own preference key and keeps no copy in memory, so what a setter stores is
 * what the next getter reads. The opponent level is the exception to plain reading: it also
 * depends on the preset the current panel reports.
 */
#include "settings/StoredOptions.h"

#include "settings/MPlayerPrefs.h"
#include "settings/OptionsPanel.h"

namespace scopa {

int StoredOptions::playerCount() { return MPlayerPrefs::GetInt(kPlayerCountKey); }
bool StoredOptions::Asso_Pigliatutto() { return MPlayerPrefs::GetBool(kAssoKey); }
bool StoredOptions::Rebello() { return MPlayerPrefs::GetBool(kRebelloKey); }
bool StoredOptions::Napola() { return MPlayerPrefs::GetBool(kNapolaKey); }
std::string StoredOptions::Mode() { return MPlayerPrefs::GetString(kModeKey); }
void StoredOptions::SetPlayerCount(int i) { MPlayerPrefs::SetInt(kPlayerCountKey, i); }
void StoredOptions::SetMode(const std::string& mode) { MPlayerPrefs::SetString(kModeKey, mode); }
void StoredOptions::SetAsso(bool b) { MPlayerPrefs::SetBool(kAssoKey, b); }
void StoredOptions::SetRebello(bool b) { MPlayerPrefs::SetBool(kRebelloKey, b); }
void StoredOptions::SetNapola(bool b) { MPlayerPrefs::SetBool(kNapolaKey, b); }

OpponentLevel StoredOptions::CustomOpponent() {
    // A name that FromName does not know falls back to Classic here.
    return OpponentLevels::FromName(MPlayerPrefs::GetString(kCustomOpponentKey)).value_or(OpponentLevel::Classic);
}

OpponentLevel StoredOptions::Opponent() {
    const OptionsPanel* panel = OptionsPanel::current;
    // Without a panel the answer is Classic, even when the store holds another custom choice.
    return panel && panel->CustomPresetInForce() ? CustomOpponent() : OpponentLevel::Classic;
}

}  // namespace scopa
