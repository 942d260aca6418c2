#include "session/Option.h"

#include "session/MPlayerPrefs.h"

namespace scopa {

int Option::playerCount() { return MPlayerPrefs::GetInt("GameMode_PlayerCount"); }
bool Option::Asso_Pigliatutto() { return MPlayerPrefs::GetBool("GameMode_Asso_Pigliatutto"); }
bool Option::Rebello() { return MPlayerPrefs::GetBool("GameMode_Rebello"); }
bool Option::Napola() { return MPlayerPrefs::GetBool("GameMode_Napola"); }
std::string Option::Mode() { return MPlayerPrefs::GetString("GameMode_Mode"); }
void Option::SetMode(const std::string& mode) { MPlayerPrefs::SetString("GameMode_Mode", mode); }
void Option::SetAsso(bool b) { MPlayerPrefs::SetBool("GameMode_Asso_Pigliatutto", b); }
void Option::SetRebello(bool b) { MPlayerPrefs::SetBool("GameMode_Rebello", b); }
void Option::SetNapola(bool b) { MPlayerPrefs::SetBool("GameMode_Napola", b); }

}  // namespace scopa
