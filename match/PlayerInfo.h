#pragma once
// PlayerInfo: one seat at the table — the human at the bottom or a computer at the right,
// top or left. It shows its part of the match (the hand, the captured pile, the scopas, read
// from the dealer's MatchState through `state()`) with card objects, and owns its avatar, its
// turn flag and the human's idle reminder. A computer seat chooses and plays its card in AutoPlay.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "rules/CaptureSet.h"
#include "rules/MatchState.h"
#include "rules/OpponentLevel.h"

namespace scopa {

class Card;
class Dealer;
class HeadIcon;
struct PlayerSaveData;

class PlayerInfo : public engine::Component<PlayerInfo> {
public:
    engine::Ref<engine::Node> head;
    engine::Ref<HeadIcon> headIcon;
    int headid = -1;
    engine::Ref<engine::Node> cardPref;
    std::vector<engine::Ref<Card>> HandCard;
    std::vector<engine::Ref<Card>> PointCardList;
    engine::Ref<engine::Node> pointCardCount;
    engine::Ref<engine::Node> handTrans;
    engine::Ref<engine::Node> pointTrans;
    int toward = 0;
    int stebello = 0;  // kept for the saved record, which has always written them as 0
    int rebello = 0;
    bool myTurn = false;
    bool isAi = true;
    int seatIndex = -1;  // the seat's place in the match, -1 while it sits out
    float timer_start = 0;
    engine::Ref<engine::Node> leaveTips;
    // Lights up around the avatar while the seat is to play.
    engine::Ref<engine::Node> turnGlow;
    float handSpread = 1.005f;  // from one hand card to the next, in card widths
    // How the computer plays this seat: the rules (Beginner, Classic) or a search (ExpertTurn).
    OpponentLevel level = OpponentLevel::Classic;
    // The rules may play a random card now and then against a beginner or a weak human.
    bool leniency = true;
    // The level the human plays against: every computer seat plays the one; Classic with none.
    static OpponentLevel OpponentOf(const std::vector<engine::Ref<PlayerInfo>>& seats);

    // The seat's hand, pile, scopas and match score: the dealer's round for a seat that plays,
    // the seat's own (empty) lists while it sits out. Only the round changes a playing seat's;
    // the writable form is for a test's position.
    const SeatState& state() const;
    SeatState& state();

    // ----- seat and hand -----
    void SetHead(int id);
    void SetMyTurn(bool b);
    void InitWinPoint();
    void InitPlayer();
    void AddHandCard(const std::string& cardname, int i, Dealer* dealer);
    void SetHandCard(const std::vector<CardId>& tcards);
    void ShowCard();
    void ShowCard(int i);
    void UpdatePosition();
    void SetCardPositon(Card* card, int i);
    void PlayCard(Card* card);
    void PlayCard(int i);
    Card* RemoveCard(Card* card);
    void RefreshCardCount();
    void UseSaveDate(const PlayerSaveData& savedata);
    void ShowTips();
    void HideTips();

    // ----- the computer player -----
    void AutoPlay();
    engine::Routine AutoProcess();
    // Whether the computer plays a random card now and then against this human.
    bool Lenient() const;

    // ----- captures and their pile -----
    // The pile shows the captured card objects (the match has the names already).
    void AddPoint(Card* card);
    void AddPoint(const std::vector<Card*>& cards);
    int GetCoinCount() const;
    int GetCardCount() const;
    int GetStebello() const;
    int GetRebello() const;
    int GetNapola() const;
    int GetPrimePoint() const;
    void InitPointCard(const std::vector<CardId>& cards, const std::vector<CardId>& scopaList);
    void SetScopaCardRotation();
    void OnViewChange();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // The human played a card of its hand by tapping it.
    static engine::Event<>& onCardTapped();
    // Whether a tap on the card plays it now: a card of this seat's hand, the human's, in its
    // turn. PlayTapped plays it as the tap does (a drag released over the table).
    bool TakesTap(const Card& card) const;
    void PlayTapped(Card& card);
    // The nodes of the hand's cards, left to right.
    std::vector<engine::Node*> HandNodes() const;
    // Where card i of the hand rests now: local position and angle.
    void HandPlace(int i, float& x, float& y, float& angle) const;
    static void ResetStatics() { onCardTapped().Clear(); }

    // The hand's target place for card i of n, `pitch` apart: local position and angle about
    // the screen axis.
    static void HandLayout(int toward, int i, int n, float pitch, float& x, float& y, float& angle);
    static constexpr float kIdleReminderSeconds = 10;

private:
    Card* MakeCard(engine::Node* parent);
    void DestroyCards();  // the hand's and the pile's card objects
    float TemplateWidth() const;
    Card* PileReference() const;
    void OnTapped(Card& card);
    engine::Event<>::Token viewToken_ = 0;
    engine::HeldToken tapToken_;
    SeatState idle_;  // the state of a seat that sits out
    CaptureSet plannedCapture_;  // the expert's set for the card it is playing
};

}  // namespace scopa
