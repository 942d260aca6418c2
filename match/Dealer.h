#pragma once
// Dealer: the table's timing of a match. It owns the match as a Round (deck, table, hands,
// piles, turn, scores and the round's phase), takes every step of it there — the deal, the
// first turn, each play, the turn passing round the table, the later deals, the final sweep
// and the score — and shows what each step did with every delay and animation of the table.
// DealerCapture.cpp shows a play; DealerMatchEnd.cpp the round's end and its record. No other
// code changes the match. Reached everywhere through `single`.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "rules/MatchRules.h"
#include "rules/Round.h"
#include "settings/PlayState.h"

namespace scopa {

class BonusAnim;
class Card;
class CardBase;
class CardCatcher;
class ChoseBanner;
class Dealer_Guide;
class FinishAnim;
class PlayerInfo;
class TableCards;

class Dealer : public engine::Component<Dealer> {
public:
    static inline Dealer* single = nullptr;
    engine::Ref<::scopa::Dealer_Guide> Dealer_Guide;
    Round round;  // the match being played; its Mode, playerMode, lists and turn keep the names the saved record uses
    const MatchState& match() const { return round.state(); }
    // The seed the round was dealt from (its deck order follows from it alone); none for the
    // guide's scripted deal and for a resumed round whose seed is not the one it was dealt from.
    std::optional<uint64_t> roundSeed;
    bool isStandardMode = true;
    engine::Ref<TableCards> TableCard;
    engine::Ref<CardCatcher> catcher;
    engine::Ref<ChoseBanner> choseBanner;
    engine::Ref<engine::Node> BaseTrans;
    engine::Ref<::scopa::CardBase> CardBase;
    engine::Ref<PlayerInfo> player_main, playerAI_up, playerAI_left, playerAI_right;
    std::vector<engine::Ref<PlayerInfo>> players;  // the seats of the match, in its seat order
    // The flags live in PlayState, where the layers below read them.
    static inline bool& state_guide = PlayState::state_guide;
    static inline bool& state_gaming = PlayState::state_gaming;
    bool sendingcard = false;
    engine::Ref<FinishAnim> finishAnim;
    // The pop-ups of a scopa and of the settebello (GameControl names them too).
    engine::Ref<BonusAnim> scopaBanner, stebelloBanner;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ----- match flow -----
    void NewGame(int playerCount, const std::string& mode);
    void NewRound();
    void InitPlayer(int playerCount);
    void InitPlayer(const std::string& playerMode);
    // A later deal: three cards to each seat from the top of the round's ordered stock.
    void InitPlayerCard(int count);
    void Deal();
    void NextPlayer();
    void NextDeal();
    int GetAllPlayerCount() const;
    bool Asso_Pigliatutto() const { return match().variants.Asso_Pigliatutto; }
    bool Rebello() const { return match().variants.Rebello; }
    bool Napola() const { return match().variants.Napola; }
    int GetTableCardCount() const { return match().TableCount(); }
    // The seat that captured last, or null before anyone has this round.
    PlayerInfo* lastPointPlayer() const;

    // ----- a play: the round decides, these show it -----
    // Plays `card` of `player` in the round: false when it captures nothing. A computer seat
    // takes `planned` when the card offers it among a choice, else the rules' pick; the human
    // is offered the choice.
    bool Judgement(Card* card, PlayerInfo* player, const CaptureSet& planned = {});
    bool Judgement_OneRound(Card* card, PlayerInfo* player, const CaptureSet& planned = {});
    // The card captured nothing: it goes on the table.
    void LayCard(Card* card, PlayerInfo* player);
    // The human's choice of the sets the card in play offered.
    void CatchChoseCard(Card* handCard, const std::vector<int>& choseIndex);
    void Scopa(bool istebello);
    void StebelloAnim();
    void EndCatchTableCards();

    // ----- end of the round and of the match -----
    void EndGame();
    void Finish();
    void Finish(int testdata);
    // Scores the round by the rules, adds its points to the match, judges it and has the
    // results panel draw it; ends the match when it was decided.
    Decision ScoreRound();
    void RecordRound(int playerWin);
    void ShowEndPanel();
    // The end-of-round banner for a result code, then the results panel after its delay.
    void PlayBanner(bool guide, int code, int expBefore, int expAfter);
    std::vector<int> WinJudge_OneRound() const;
    int WinJudge_PointMode() const;

    // The match is to be saved in `gamestate` (after every play, at every seat's turn, at a
    // round's and a match's end): the game control, which keeps the saved match, listens.
    static engine::Event<const std::string&>& onSave();
    static void Save(const std::string& gamestate) { onSave().Raise(gamestate); }
    // The match as its record keeps it: after a play the turn has already passed on (a restart
    // gives it to that seat, not back to the one that played, whose capture may still be flying
    // on screen); none while the human's choice of captures is open, which is no play yet.
    std::optional<MatchState> SavedMatch() const;
    // A resumed match in its Turn: the human waits for a tap; a computer seat plays after the
    // pause that follows a laid card; a seat with an empty hand passes the turn on at once.
    void ResumeTurn();

    // Runs after every play and every chosen capture (the simulation checks the deck there),
    // once the play is saved.
    static inline std::function<void()> afterPlay;
    // Runs when a round has been scored and judged.
    static inline std::function<void()> afterRound;
    static void ResetStatics();
    void AfterPlay();

    // Every card of the deck is in exactly one place: deck, hands, table or captured piles.
    bool CheckCardAccounting(std::string& problem) const { return MatchRules::CardsAccountedFor(match(), problem); }
    int SeatIndex(const PlayerInfo* p) const;

    // Work scheduled by the match flow; a new game or round cancels what the old one left.
    static constexpr const char* kNextPlayer = "NextPlayer";
    static constexpr const char* kEndGame = "EndGame";
    static constexpr const char* kShowEndPanel = "ShowEndPanel";

private:
    engine::Routine SendCard();
    engine::Routine NewRoundDeal();
    engine::Routine DealRound(float pause);
    void StopFlow();
    void DealNewRound();  // the table, the deck and the hands of a fresh round from a new seed, then the deal
    void ScheduleNextPlayer(float seconds);
    // The turn of the seat the round gives it to, saved: a computer seat plays, the human waits.
    void GiveTurn(int seat);
    static constexpr float kLaidCardPause = 0.6f;  // the wait after a card that captured nothing, × f
    // Shows a capture the round made: the card and the taken table cards fly to the pile.
    void ShowCapture(Card* card, PlayerInfo* player, const RoundEvent& capture);
    int nextPlayerDepth_ = 0;
};

}  // namespace scopa
