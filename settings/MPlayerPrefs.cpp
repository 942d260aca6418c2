/*
 * Forwards each call to PrefStore under the key it was given and replaces an empty optional with a
 * plain default. A caller that must tell an absent value from a stored 0 or "" has to ask HasKey
 * first.
 */
#include "settings/MPlayerPrefs.h"

#include "platform/PrefStore.h"

namespace scopa {

void MPlayerPrefs::SetBool(const std::string& key, bool flag) { PrefStore::SetInt(key, flag ? 1 : 0); }
// An empty optional is unequal to 1, so an absent key gives false without a default; a stored 2
// gives false as well.
bool MPlayerPrefs::GetBool(const std::string& key) { return PrefStore::GetInt(key) == 1; }

void MPlayerPrefs::SetInt(const std::string& key, int32_t value) { PrefStore::SetInt(key, value); }
int32_t MPlayerPrefs::GetInt(const std::string& key) { return PrefStore::GetInt(key).value_or(0); }
void MPlayerPrefs::SetFloat(const std::string& key, float value) { PrefStore::SetFloat(key, value); }
float MPlayerPrefs::GetFloat(const std::string& key) { return PrefStore::GetFloat(key).value_or(0.0f); }
void MPlayerPrefs::SetString(const std::string& key, const std::string& value) { PrefStore::SetString(key, value); }
std::string MPlayerPrefs::GetString(const std::string& key) { return PrefStore::GetString(key).value_or(""); }

bool MPlayerPrefs::HasKey(const std::string& key) { return PrefStore::HasKey(key); }
void MPlayerPrefs::DeleteKey(const std::string& key) { PrefStore::DeleteKey(key); }

void MPlayerPrefs::SetLanguage(const std::string& value) { SetString(kLanguageKey, value); }
std::string MPlayerPrefs::GetLanguage() { return GetString(kLanguageKey); }

}  // namespace scopa
