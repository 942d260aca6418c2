#include "scoring/RoundRecorder.h"

#include <string>

#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "match/TimeScript.h"
#include "progression/HistoryData.h"
#include "progression/Profile.h"
#include "progression/RankMenu.h"
#include "progression/RankUpAnim.h"
#include "rules/GameConstants.h"
#include "rules/ScoreRules.h"
#include "scoring/PlayerScore.h"
#include "services/FlurryMsg.h"
#include "settings/LastOpponent.h"
#include "settings/ProfileData.h"
#include "tutorial/GuideCharTest.h"

namespace scopa {

namespace {
// Beside the last result, whom it was against (a draw leaves both as they were).
void RecordOpponent(const std::string& mode) {
    if (Dealer::single && HistoryData::RecordFor(mode))
        LastOpponent::Store(mode, PlayerInfo::OpponentOf(Dealer::single->players));
}
}  // namespace

void RoundRecorder::UpdatePlayerHistory(const PlayerScore& side, int playerWin, const MatchState& match,
                                        bool isStandardMode, RankUpAnim* rankupAnim) {
    if (Dealer::state_guide) return;
    const std::string& mode = match.playerMode;
    if (rankupAnim) rankupAnim->SetTempData();
    HistoryData::AddMaxPoint(side.roundPoint, mode);
    HistoryData::AddRoundComplete(mode);
    HistoryData::AddScopa(mode, side.scopa);
    HistoryData::AddStebello(mode, side.stebello);
    if (match.variants.Napola) HistoryData::AddNapola(mode, side.napola);
    HistoryData::AddRebello(mode, side.rebello);
    if (TimeScript::single) TimeScript::single->RoundEnd();
    GuideCharTest::Report_RoundEnd();
    std::string word;
    switch (playerWin) {
        case 0:
            ProfileData::AddGameEnd(1);
            Profile::AddExp(side.winPoint, false);
            word = "draw";
            break;
        case 1:
            ProfileData::AddGameEnd(1);
            HistoryData::AddGameWon(mode, isStandardMode);
            if (rankupAnim) {
                rankupAnim->SetNowData();
                rankupAnim->RankUp(kRankUpDelay);
            }
            Profile::AddExp(side.winPoint, true);
            HistoryData::AddLastWin(1, mode);
            RecordOpponent(mode);
            word = "win";
            break;
        case -1:
            ProfileData::AddGameEnd(1);
            HistoryData::AddLastWin(0, mode);
            RecordOpponent(mode);
            RankMenu::Lose();
            Profile::AddExp(side.winPoint, false);
            word = "lose";
            break;
        case ScoreRules::kAnotherRound: return;
        default: Dealer::Save(GameState::GAME_END); return;
    }
    Dealer::Save(GameState::GAME_END);
    FlurryMsg::Report_Result(word);
    FlurryMsg::Report_Score(std::to_string(side.winPoint));
}

}  // namespace scopa
