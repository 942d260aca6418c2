#include "tutorial/TestObj.h"

#include "settings/PlayState.h"

#include "engine/Node.h"
#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "rules/GameConstants.h"
#include "settings/MPlayerPrefs.h"

namespace scopa {

void TestObj::Awake() {
    if (!PlayState::TestMode) node()->SetActive(false);
}

void TestObj::Start() { ShowSpeed(); }

void TestObj::Time3() {
    time3 = !time3;
    ShowSpeed();
}

void TestObj::ShowSpeed() {
    if (text) text->SetText(time3 ? "3X:ON" : "3X:OFF");
}

void TestObj::Win() { EndMatch(1); }

void TestObj::Lose() { EndMatch(-1); }

void TestObj::EndMatch(int result) {
    Dealer* d = Dealer::single;
    if (!Dealer::state_gaming || !d) return;
    // As a round's end: its record and all it counts reach the file together.
    MPlayerPrefs::Batch together;
    Dealer::Save(GameState::ROUND_END);
    // The seat to play next would otherwise go on under the results.
    d->CancelInvoke(Dealer::kNextPlayer);
    d->Finish(result);
}

void TestObj::ShowCard() {
    Dealer* d = Dealer::single;
    if (!d) return;
    for (auto& seat : d->players)
        if (seat) seat->ShowCard();
}

}  // namespace scopa
