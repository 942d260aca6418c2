// The end of a round and of the match.
#include "match/Dealer.h"
#include "match/GameConstants.h"
#include "services/FlurryMsg.h"
#include "session/GameControl.h"

namespace scopa {

void Dealer::EndGame() {
    GameControl::SaveData(GameState::ROUND_END);
    FlurryMsg::Report_GuideStep("Game_End");
    Finish();
}

void Dealer::Finish() { state_gaming = false; }
void Dealer::Finish(int) { state_gaming = false; }
void Dealer::ShowEndPanel() {}
std::vector<int> Dealer::WinJudge_OneRound() const { return {0}; }
int Dealer::WinJudge_PointMode() const { return -1; }

}  // namespace scopa
