/*
 * Packs the match options and the two preset flags into one space-separated string under a single
 * key, and later parses that string back. Whether the key exists is the whole state: Keep writes
 * it when it is absent and PutBack removes it, so one Keep serves at most one restore.
 */
#include "settings/KeptOptions.h"

#include <sstream>

#include "engine/Log.h"
#include "rules/GameConstants.h"
#include "settings/MPlayerPrefs.h"
#include "settings/OptionsPanel.h"
#include "settings/StoredOptions.h"

namespace scopa {

namespace {
bool KnownMode(const std::string& m) { return m == GameMode::OneRound || m == GameMode::Point11 || m == GameMode::Point21; }
}  // namespace

bool KeptOptions::Held() { return MPlayerPrefs::HasKey(kKey); }

void KeptOptions::Keep() {
    if (Held()) return;
    const OptionsPanel* panel = OptionsPanel::current;
    std::ostringstream out;
    // With no panel both preset flags are written as 0.
    out << StoredOptions::Mode() << ' ' << StoredOptions::Asso_Pigliatutto() << ' ' << StoredOptions::Rebello() << ' '
        << StoredOptions::Napola() << ' ' << (panel && panel->StandardPresetInForce()) << ' '
        << (panel && panel->CustomPresetInForce());
    MPlayerPrefs::SetString(kKey, out.str());
}

void KeptOptions::PutBack() {
    if (!Held()) return;
    std::istringstream in(MPlayerPrefs::GetString(kKey));
    // Deleted before the checks, so a damaged value is dropped too and cannot make the next Keep
    // return early.
    MPlayerPrefs::DeleteKey(kKey);
    std::string mode;
    int asso = -1, rebello = -1, napola = -1, standard = -1, custom = -1;
    in >> mode >> asso >> rebello >> napola >> standard >> custom;
    auto flag = [](int v) { return v == 0 || v == 1; };
    // "Point11 1 0 1 0 1" passes; a missing word fails the stream, a 2 fails its flag. Checking
    // all six before the first setter avoids a half-applied restore.
    if (!in || !KnownMode(mode) || !flag(asso) || !flag(rebello) || !flag(napola) || !flag(standard) || !flag(custom)) {
        engine::Log::Warning("the options kept during the guide are damaged; the stored ones stay");
        return;
    }
    StoredOptions::SetMode(mode);
    StoredOptions::SetAsso(asso == 1);
    StoredOptions::SetRebello(rebello == 1);
    StoredOptions::SetNapola(napola == 1);
    if (OptionsPanel* panel = OptionsPanel::current) panel->TakePreset(standard == 1, custom == 1);
}

}  // namespace scopa
