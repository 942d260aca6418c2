/*
 * Prepares the process when the component wakes, then runs the first-run set-up for a new
 * installation. The stored version marks an installation as prepared, and firstPlay tells the rest
 * of this process that the set-up ran.
 */
#include "session/GameData.h"

#include "engine/Log.h"
#include "platform/DeviceLanguage.h"
#include "presentation/CardViewCtrl.h"
#include "presentation/Localization.h"
#include "progression/HeadPanel.h"
#include "rules/RulesLog.h"
#include "services/FlurryMsg.h"
#include "settings/GameSettings.h"
#include "settings/MPlayerPrefs.h"
#include "tutorial/GuideCharTest.h"

namespace scopa {

void GameData::Awake() {
    Localization::instance();
    // The rules code reports problems through this sink, which sends them to the engine's log.
    RulesLog::sink = [](const std::string& problem) { engine::Log::Error(problem); };
}

bool GameData::isNewPlayer() { return !MPlayerPrefs::HasKey(kInstallVersionKey); }

void GameData::InitPlayerData() {
    if (!isNewPlayer()) return;
    InitLanguage();
    FlurryMsg::Report_Language(GameSettings::language());
    HeadPanel::InitHeadData();
    CardViewCtrl::InitBGData();
    MPlayerPrefs::SetString(kInstallVersionKey, SCOPA_VERSION);
    // GameControl::Start reads this to pick the guided first game over the saved match.
    firstPlay = true;
    FlurryMsg::ReportScreenSize();
    FlurryMsg::Report_FirstRoundPlayed("0");
    Invoke("InitTest", kInitTestDelay, [] { InitTest(); });
}

void GameData::InitTest() { GuideCharTest::InitTest(); }

std::string GameData::GetSystemLanguage() { return DeviceLanguage::Get(); }

void GameData::ResetStatics() {
    TestMode = false;
    firstPlay = false;
}

}  // namespace scopa
