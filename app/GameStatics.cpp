/*
 * Gathers the static resets of the game's classes into one call, each class clearing its own state
 * through its ResetStatics. GameRun registers the function in its world's onTeardown list, so it
 * runs as part of ending a world and not when the next one starts. A class that gains static state
 * needs a line here, or its values carry over into the next world of the same process.
 */
#include "app/GameStatics.h"

#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "platform/Platform.h"
#include "presentation/Card.h"
#include "presentation/CardViewCtrl.h"
#include "presentation/FocusScope.h"
#include "presentation/Localization.h"
#include "progression/HeadPanel.h"
#include "progression/HistoryData.h"
#include "progression/RankMenu.h"
#include "progression/StartTheme.h"
#include "progression/TargetPanel.h"
#include "services/AdManager.h"
#include "services/FireBaseInit.h"
#include "services/FlurryMsg.h"
#include "session/GameControl.h"
#include "session/GameData.h"
#include "settings/GameSettings.h"
#include "settings/PlayState.h"
#include "tutorial/TestObj.h"

namespace scopa {

void ResetGameStatics() {
    GameSettings::ResetStatics();
    GameData::ResetStatics();
    Localization::ResetStatics();
    TestObj::ResetStatics();
    Dealer::ResetStatics();
    CardViewCtrl::ResetStatics();
    HistoryData::ResetStatics();
    RankMenu::ResetStatics();
    TargetPanel::ResetStatics();
    HeadPanel::ResetStatics();
    FlurryMsg::ResetStatics();
    FireBaseInit::ResetStatics();
    AdManager::ResetStatics();
    // The same call as in RemoveDesktopServices, so services installed for one world have to be
    // installed again for the next.
    Platform::Reset();  // a test's recorders end with its world
    GameControl::ResetStatics();
    PlayState::ResetStatics();
    Card::ResetStatics();
    FocusScope::ResetStatics();
    PlayerInfo::ResetStatics();
    StartTheme::ResetStatics();
}

}  // namespace scopa
