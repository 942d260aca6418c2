#pragma once
// Dealer: the main loop of play. It seats the players, builds and deals the deck, gives the
// first turn, passes the turn round the table, deals again when every hand is empty and ends
// the round when the deck is exhausted. It also resolves what a played card captures
// (Judgement and its helpers, in DealerCapture.cpp) and ends the round and the match
// (EndGame, Finish, in DealerMatchEnd.cpp). Reached everywhere through `single`.
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "rules/CaptureSearch.h"

namespace scopa {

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
    std::string Mode = "OneRound";
    std::string playerMode;
    bool isStandardMode = true;
    engine::Ref<TableCards> TableCard;
    engine::Ref<CardCatcher> catcher;
    engine::Ref<ChoseBanner> choseBanner;
    engine::Ref<engine::Node> BaseTrans;
    engine::Ref<::scopa::CardBase> CardBase;
    engine::Ref<PlayerInfo> player_main, playerAI_up, playerAI_left, playerAI_right;
    std::vector<engine::Ref<PlayerInfo>> players;
    std::vector<std::string> Cardbase;
    std::vector<std::string> tableCards;
    std::vector<std::string> usedCards;
    std::vector<std::string> baseCard;
    int turn = 0;
    static inline bool state_guide = false;
    static inline bool state_gaming = false;
    engine::Ref<PlayerInfo> lastPointPlayer;
    bool sendingcard = false;
    engine::Ref<FinishAnim> finishAnim;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ----- match flow -----
    void NewGame(int playerCount, const std::string& mode);
    void NewRound();
    void InitPlayer(int playerCount);
    void InitPlayer(const std::string& playerMode);
    void InitCardBase();
    void InitPlayerCard(int count);
    void InitTableCards(int count);
    void Deal();
    void NextPlayer();
    void NextDeal();
    int GetAllPlayerCount() const;
    bool Asso_Pigliatutto() const;
    bool Rebello() const;
    bool Napola() const;

    // ----- the dealer's copy of the table slots -----
    void AddTableCard(const std::string& card);
    void RemoveTableCards(int index);
    void RerankTableCard();
    int GetTableCardCount() const;

    // ----- capture resolution -----
    bool Judgement(Card* card, PlayerInfo* player);
    bool Judgement_OneRound(Card* card, PlayerInfo* player);
    std::vector<int> GetBest(const std::vector<CaptureSet>& judgeList);
    void CatchChoseCard(Card* handCard, const std::vector<int>& choseIndex);
    void Scopa(PlayerInfo* player, Card* card, bool istebello);
    void StebelloAnim();
    void EndCatchTableCards();
    // The seat that receives a capture of `player` (partners in the four-player game).
    PlayerInfo* CreditedSeat(PlayerInfo* player);

    // ----- end of the round and of the match -----
    void EndGame();
    void Finish();
    void Finish(int testdata);
    void ShowEndPanel();
    // The end-of-round banner for a result code, then the results panel after its delay.
    void PlayBanner(bool guide, int code, int expBefore, int expAfter);
    std::vector<int> WinJudge_OneRound() const;
    int WinJudge_PointMode() const;

    // Runs after every play and every chosen capture (the simulation checks the deck there).
    static inline std::function<void()> afterPlay;
    // Runs when a round has been scored and judged.
    static inline std::function<void()> afterRound;
    static void ResetStatics();
    void AfterPlay() {
        if (afterPlay) afterPlay();
    }

    // Every card of the deck is in exactly one place: deck, hands, table or captured piles.
    bool CheckCardAccounting(std::string& problem) const;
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
    void DealNewRound();  // the table, the deck and the hands of a fresh round, then the deal
    void ScheduleNextPlayer(float seconds);
    int nextPlayerDepth_ = 0;
    bool swept_ = false;  // the last capturer has taken the table this round
};

}  // namespace scopa
