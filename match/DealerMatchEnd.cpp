// The end of a round: the round is stored, scored and judged, the profile reacts, the
// banner plays and the results panel opens.
#include "engine/Node.h"
#include "match/Dealer.h"
#include "match/FinishAnim.h"
#include "match/PlayerInfo.h"
#include "match/RoundResults.h"
#include "rules/GameConstants.h"
#include "rules/ScoreRules.h"
#include "services/FlurryMsg.h"
#include "settings/MPlayerPrefs.h"
#include "settings/ProfileData.h"

namespace scopa {

namespace {
constexpr float kBannerWithExperience = 2.8f;  // seconds, not scaled by the game speed
constexpr float kBannerOnly = 1.8f;
}  // namespace

void Dealer::EndGame() {
    // The round's record and all it counts reach the file together: a kill between them would
    // leave the round counted in part, and the restart would not count it again.
    MPlayerPrefs::Batch together;
    Save(GameState::ROUND_END);
    FlurryMsg::Report_GuideStep("Game_End");
    Finish();
}

Decision Dealer::ScoreRound() {
    round.Score();
    const Decision& decision = round.decision();
    if (decision.playerWin != ScoreRules::kAnotherRound) state_gaming = false;
    if (RoundResults::current) RoundResults::current->GameResult(round.score(), decision, MatchRules::SeatScores(match()));
    return decision;
}

void Dealer::Finish() {
    RoundResults* results = RoundResults::current;
    if (!results) return;
    int before = ProfileData::exp();
    ScoreRound();
    RecordRound(results->Result());
    int after = ProfileData::exp();
    if (afterRound) afterRound();
    PlayBanner(state_guide, results->Result(), before, after);
}

void Dealer::Finish(int testdata) {
    RoundResults* results = RoundResults::current;
    if (!results) return;
    int before = ProfileData::exp();
    round.EndHere();
    ScoreRound();
    results->ShowResult(testdata);  // the forced result's picture too, not the round's
    RecordRound(testdata);
    int after = ProfileData::exp();
    PlayBanner(false, testdata, before, after);
}

void Dealer::RecordRound(int playerWin) {
    if (RoundResults::current) RoundResults::current->Record(playerWin, match(), isStandardMode);
}

// The guide flag is tested before the code, so a guided round gets the 1.8 s banner even when its
// code is 1 or -1, and no experience is set. The delays run without a finishAnim too, so the
// results still open.
void Dealer::PlayBanner(bool guide, int code, int expBefore, int expAfter) {
    auto later = [this](float s) { Invoke(kShowEndPanel, s, [this] { ShowEndPanel(); }); };
    if (guide) {
        if (finishAnim) finishAnim->Anim(false);
        later(kBannerOnly);
    } else if (code == 1 || code == -1) {
        if (finishAnim) {
            finishAnim->SetExp(expBefore, expAfter);
            finishAnim->Anim(true);
        }
        later(kBannerWithExperience);
    } else if (code == ScoreRules::kAnotherRound) {
        if (finishAnim) {
            finishAnim->SetExp(expBefore, expAfter);
            finishAnim->Anim(false);
        }
        later(kBannerOnly);
    } else {
        ShowEndPanel();  // a draw opens the results at once
    }
}

void Dealer::ShowEndPanel() {
    for (auto* s : {player_main.get(), playerAI_up.get(), playerAI_left.get(), playerAI_right.get()})
        if (s) s->node()->SetActive(false);
    if (RoundResults::current) RoundResults::current->Open(players);
}

std::vector<int> Dealer::WinJudge_OneRound() const { return ScoreRules::WinJudgeOneRound(MatchRules::SeatScores(match())); }

int Dealer::WinJudge_PointMode() const {
    return ScoreRules::WinJudgePointMode(MatchRules::SeatScores(match()), match().fourPlayers(), ScoreRules::TargetOf(match().Mode));
}

}  // namespace scopa
