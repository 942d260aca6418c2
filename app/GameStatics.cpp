#include "app/GameStatics.h"

#include "presentation/Localization.h"
#include "session/GameData.h"
#include "session/GameSettings.h"
#include "tutorial/TestObj.h"

namespace scopa {

void ResetGameStatics() {
    GameSettings::ResetStatics();
    GameData::ResetStatics();
    Localization::ResetStatics();
    TestObj::ResetStatics();
}

}  // namespace scopa
