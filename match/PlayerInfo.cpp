/*
 * Keeps one seat's card objects in step with the round and hands its plays to the dealer.
 * SetMyTurn opens a turn; the card then comes from a tap or from AutoProcess, and both ways end in
 * PlayCard. HandCard and PointCardList hold what is drawn, while counts and choices read the
 * SeatState behind state(). A play names its card by its position in HandCard, so that order has
 * to match the round's hand, and each card's index has to follow when the list changes.
 */
#include "match/PlayerInfo.h"

#include <algorithm>
#include <utility>

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "match/Dealer.h"
#include "match/ExpertTurn.h"
#include "match/GuideSteps.h"
#include "match/TableCards.h"
#include "presentation/AudioManager.h"
#include "presentation/Card.h"
#include "presentation/CardViewCtrl.h"
#include "progression/HeadIcon.h"
#include "progression/HistoryData.h"
#include "rules/AvatarDraw.h"
#include "rules/ComputerPlayer.h"
#include "rules/GameConstants.h"
#include "rules/MatchRules.h"
#include "rules/PlayerSaveData.h"
#include "rules/ScoreRules.h"
#include "settings/GameSettings.h"
#include "settings/MPlayerPrefs.h"
#include "settings/PlayState.h"

namespace scopa {

using engine::Node;
using engine::Tween;

namespace {
constexpr float kFanDegrees = 5;         // per position from the middle
constexpr float kRaisedMiddle = 10;      // the middle card of the human's three
constexpr float kEnterHand = 0.25f;      // a card entering the hand, × f
constexpr float kRelayHand = 0.3f;       // the whole hand re-laid, × f
constexpr float kShowCardStagger = 0.1f; // turning the hand face up, seconds between cards
constexpr float kScopaFanTime = 0.25f;   // × f

// Ids count from 0 and pictures from 1, so id 4 loads picture 5. An id out of range gets the first
// picture.
std::string AvatarPicture(int id) {
    if (id < 0 || id >= AvatarDraw::kAvatarCount) id = 0;
    return "Head/头像" + std::to_string(id + 1);
}

bool Contains(const std::vector<CardId>& v, CardId s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}
}  // namespace

// ----------------------------------------------------------------------------- seat and hand

float PlayerInfo::TemplateWidth() const {
    if (!cardPref) return 110;
    if (auto* c = cardPref->GetComponent<Card>()) return c->pictureWidth();
    return cardPref->size.x;
}

// Place and angle are cleared so that the copy starts at its parent's origin, whatever the
// template's own were.
Card* PlayerInfo::MakeCard(Node* parent) {
    Node* n = engine::Instantiate(*cardPref, parent);
    n->SetActive(true);
    n->localPosition = {0, 0, 0};
    n->localEulerAngles = {0, 0, 0};
    return n->GetComponent<Card>();
}

// The human's avatar comes from the preference and the argument is ignored. For a computer seat an
// id too large is cut to the last avatar, and a negative one asks for a draw.
void PlayerInfo::SetHead(int id) {
    int humanId = MPlayerPrefs::GetInt("HeadIcon_ID");
    if (!isAi) {
        if (head) head->sprite = engine::Resources::LoadSprite(AvatarPicture(humanId));
        if (headIcon) headIcon->Init();
        return;
    }
    if (id >= 0) {
        headid = std::min(id, AvatarDraw::kAvatarCount - 1);
    } else {
        headid = AvatarDraw::Draw(toward, humanId, [](int a, int b) { return engine::Random::Range(a, b); });
    }
    if (head) head->sprite = engine::Resources::LoadSprite(AvatarPicture(headid));
}

const SeatState& PlayerInfo::state() const {
    Dealer* d = Dealer::single;
    if (d && seatIndex >= 0 && seatIndex < d->round.seatCount()) return d->match().seats[static_cast<size_t>(seatIndex)];
    return idle_;
}

// Chosen by the constness of the object, not by what the caller does with the result: this form
// goes through round.Edit(), the const one reads the match.
SeatState& PlayerInfo::state() {
    Dealer* d = Dealer::single;
    if (d && seatIndex >= 0 && seatIndex < d->round.seatCount()) return d->round.Edit().seats[static_cast<size_t>(seatIndex)];
    return idle_;
}

void PlayerInfo::SetMyTurn(bool b) {
    myTurn = b;
    if (!b) return;
    timer_start = static_cast<float>(engine::Time::time);
    // With no card to play the turn passes on at once, or the match would wait on this seat.
    if (HandCard.empty() && Dealer::single) Dealer::single->NextPlayer();
}

void PlayerInfo::InitWinPoint() { idle_.winPoint = 0; }  // a playing seat's is the round's

void PlayerInfo::DestroyCards() {
    for (auto& c : HandCard)
        if (c) engine::Destroy(c->node());
    for (auto& c : PointCardList)
        if (c) engine::Destroy(c->node());
    HandCard.clear();
    PointCardList.clear();
}

void PlayerInfo::InitPlayer() {
    DestroyCards();
    // What it played is the round's; what it shows and keeps while sitting out is its own.
    idle_.PointCard.clear();
    idle_.cardlist.clear();
    idle_.scopaCards.clear();
    // winPoint is left alone, as the match score outlasts a round; InitWinPoint clears it.
    idle_.scopa = stebello = rebello = 0;
    RefreshCardCount();
}

void PlayerInfo::HandLayout(int toward, int i, int n, float pitch, float& x, float& y, float& angle) {
    // Offset from the middle of the hand: -1, 0, 1 for three cards, -0.5 and 0.5 for two. With a
    // pitch of 100, the last of three cards lies at x = 100, angle -5 for seat 0, and at y = 100,
    // angle 85 for seat 1.
    float o = static_cast<float>(i) - static_cast<float>(n - 1) / 2;
    float s = pitch * o;
    float base = 0;
    switch (toward) {
        case 0:
            x = s;
            y = (n == 3 && i == 1) ? kRaisedMiddle : 0;
            base = 0;
            break;
        case 1:
            x = 0, y = s, base = 90;
            break;
        case 2:
            x = -s, y = 0, base = 180;
            break;
        case 3:
            x = 0, y = -s, base = -90;
            break;
        default:
            x = s, y = 0, base = 0;
            break;
    }
    angle = base - kFanDegrees * o;
}

// The layout depends on the size of HandCard, so the card must be in the list already. The other
// cards keep their old places until UpdatePosition runs.
void PlayerInfo::SetCardPositon(Card* card, int i) {
    if (!card) return;
    float x, y, angle;
    HandLayout(toward, i, static_cast<int>(HandCard.size()), handSpread * TemplateWidth(), x, y, angle);
    float f = GameSettings::sec();
    Tween::MoveLocal(card->node(), {x, y, 0}, kEnterHand * f);
    Tween::Rotate(card->node(), {0, 0, angle}, kEnterHand * f);
}

// Null entries are skipped, so a node's position here can be lower than its card's index.
std::vector<engine::Node*> PlayerInfo::HandNodes() const {
    std::vector<engine::Node*> out;
    for (auto& c : HandCard)
        if (c) out.push_back(c->node());
    return out;
}

void PlayerInfo::HandPlace(int i, float& x, float& y, float& angle) const {
    HandLayout(toward, i, static_cast<int>(HandCard.size()), handSpread * TemplateWidth(), x, y, angle);
}

void PlayerInfo::UpdatePosition() {
    float f = GameSettings::sec();
    int n = static_cast<int>(HandCard.size());
    for (int i = 0; i < n; ++i) {
        Card* card = HandCard[static_cast<size_t>(i)].get();
        if (!card) continue;
        float x, y, angle;
        HandPlace(i, x, y, angle);
        Tween::MoveLocal(card->node(), {x, y, 0}, kRelayHand * f);
        Tween::Rotate(card->node(), {0, 0, angle}, kRelayHand * f);
        // PlayTapped plays by index, so it must follow the list: when the first of three cards
        // leaves, the others change from 1 and 2 to 0 and 1.
        card->index = i;
    }
}

void PlayerInfo::AddHandCard(const std::string& cardname, int i, Dealer* dealer) {
    Card* card = MakeCard(handTrans.get());
    // Starts the card at the dealer's base, so that the tween below carries it from there into the
    // hand.
    if (dealer && dealer->BaseTrans) card->node()->SetPosition(dealer->BaseTrans->position());
    HandCard.emplace_back(card);
    card->belongs = this;
    card->index = i;
    if (!cardname.empty()) card->SetCard(cardname);
    card->back_state();
    SetCardPositon(card, i);
}

// Adds to the hand without clearing it, so a caller that wants a fresh hand empties it first, as
// UseSaveDate does.
void PlayerInfo::SetHandCard(const std::vector<CardId>& tcards) {
    for (size_t pos = 0; pos < tcards.size(); ++pos) {
        Card* card = MakeCard(handTrans.get());
        HandCard.emplace_back(card);
        card->belongs = this;
        if (!tcards[pos].none()) {
            card->SetCard(tcards[pos].name());
            card->index = static_cast<int>(pos);
        } else {
            // An empty place still gets an object, switched off, so that the cards after it keep
            // their positions in the list.
            card->SetEnable(false);
        }
    }
    // A second pass, because the fan is centred on the number of cards, which is final only once
    // they have all been added.
    for (size_t i = 0; i < HandCard.size(); ++i) {
        Card* card = HandCard[i].get();
        if (!card) continue;
        SetCardPositon(card, static_cast<int>(i));
        card->index = static_cast<int>(i);
        if (isAi) card->back_state();
    }
}

void PlayerInfo::ShowCard() {
    // Each card waits a step longer than the one before: the third starts after 0.2 seconds.
    for (size_t i = 0; i < HandCard.size(); ++i)
        if (HandCard[i]) HandCard[i]->Front(0, kShowCardStagger * static_cast<float>(i));
}

void PlayerInfo::ShowCard(int i) {
    if (isAi) return;
    if (i >= 0 && i < static_cast<int>(HandCard.size()) && HandCard[static_cast<size_t>(i)])
        HandCard[static_cast<size_t>(i)]->Front(0, 0);
}

void PlayerInfo::PlayCard(Card* card) {
    if (!card) return;
    // Cleared first, so that TakesTap refuses a further tap while this card is being played.
    myTurn = false;
    Dealer* dealer = Dealer::single;
    // Judgement is given the planned capture; when it returns false nothing was taken and the card
    // is laid on the table instead. AfterPlay must wait until one of the two is done.
    if (dealer && !dealer->Judgement(card, this, plannedCapture_)) dealer->LayCard(card, this);
    AudioManager::sound_dropCard();
    if (dealer) dealer->AfterPlay();
}

void PlayerInfo::PlayCard(int i) {
    if (i < 0 || i >= static_cast<int>(HandCard.size()) || !HandCard[static_cast<size_t>(i)]) return;
    PlayCard(HandCard[static_cast<size_t>(i)].get());
}

// Takes the card out of the list but keeps its object, which goes back to the caller. The cards
// that remain close the gap and are renumbered.
Card* PlayerInfo::RemoveCard(Card* card) {
    if (!card) return card;
    card->interactable = false;
    auto it = std::find_if(HandCard.begin(), HandCard.end(), [card](auto& r) { return r.get() == card; });
    if (it != HandCard.end()) HandCard.erase(it);
    UpdatePosition();
    return card;
}

void PlayerInfo::RefreshCardCount() {
    if (!pointCardCount) return;
    int scopa = state().scopa;
    pointCardCount->SetText(std::to_string(scopa));
    // The badge is the text's parent node, hidden as a whole while the count is zero.
    if (Node* badge = pointCardCount->parent()) badge->SetActive(scopa != 0);
}

void PlayerInfo::UseSaveDate(const PlayerSaveData& savedata) {
    // A seat restored twice must not keep the first restore's card objects.
    DestroyCards();
    // These lists must be filled before the pile is built below, since SetScopaCardRotation reads
    // the scopas from state() and not from an argument.
    if (seatIndex < 0) {
        // Sitting out, the seat keeps the record's lists itself; a playing seat's came back with the round.
        idle_.cardlist = CardsOf(savedata.handCards);
        idle_.PointCard = CardsOf(savedata.PointCards);
        idle_.scopaCards = CardsOf(savedata.scopaCards);
        idle_.winPoint = savedata.winPoint;
        idle_.scopa = savedata.scopa;
    }
    stebello = savedata.stebello;
    rebello = savedata.rebello;
    SetHead(savedata.headID);
    // as_const picks the reading form of state(); a plain call in this method would go through
    // round.Edit().
    const SeatState& s = std::as_const(*this).state();
    SetHandCard(s.cardlist);
    InitPointCard(s.PointCard, s.scopaCards);
    RefreshCardCount();
}

void PlayerInfo::ShowTips() {
    if (Dealer::state_guide || !leaveTips || !myTurn || leaveTips->activeSelf()) return;
    leaveTips->SetActive(true);
}

void PlayerInfo::HideTips() {
    if (leaveTips) leaveTips->SetActive(false);
    // Restarts the idle count as well, so the reminder needs another full wait before it returns.
    timer_start = static_cast<float>(engine::Time::time);
}

void PlayerInfo::Update() {
    // Stands before the early return, or the glow would stay lit after the turn has ended.
    if (turnGlow && turnGlow->activeSelf() != myTurn) turnGlow->SetActive(myTurn);
    if (!myTurn) return;
    // True on every frame once the time is up; ShowTips ignores the repeats because the tip is
    // already active.
    if (engine::Time::time - timer_start > kIdleReminderSeconds) ShowTips();
    bool dragging = engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Moved;
    if (engine::Input::AnyKeyDown() || dragging) HideTips();
}

// Both callbacks hold this object's pointer, so OnDestroy has to withdraw them before it goes.
void PlayerInfo::Start() {
    viewToken_ = CardViewCtrl::AddViewChangeCallback([this] { OnViewChange(); });
    tapToken_ = Card::onTapped().Subscribe([this](Card& card) { OnTapped(card); });
}

void PlayerInfo::OnDestroy() {
    if (viewToken_) CardViewCtrl::RemoveCallback(viewToken_);
    viewToken_ = 0;
    if (tapToken_) Card::onTapped().Unsubscribe(tapToken_);
    tapToken_ = 0;
}

// One event shared by all seats, created on first use.
engine::Event<>& PlayerInfo::onCardTapped() {
    static engine::Event<> e;
    return e;
}

bool PlayerInfo::TakesTap(const Card& card) const { return card.belongs.get() == this && myTurn && !isAi; }

// Every seat hears every tapped card, and TakesTap leaves the play to the card's owner.
void PlayerInfo::OnTapped(Card& card) {
    if (TakesTap(card)) PlayTapped(card);
}

void PlayerInfo::PlayTapped(Card& card) {
    PlayCard(card.index);
    // Raised after the play, so listeners find the card already handled.
    onCardTapped().Raise();
}

// ----------------------------------------------------------------------------- computer player

void PlayerInfo::AutoPlay() { StartCoroutine(AutoProcess()); }

OpponentLevel PlayerInfo::OpponentOf(const std::vector<engine::Ref<PlayerInfo>>& seats) {
    for (auto& seat : seats)
        if (seat && seat->toward != 0) return seat->level;
    return OpponentLevel::Classic;
}

bool PlayerInfo::Lenient() const {
    if (!leniency) return false;
    Dealer* dealer = Dealer::single;
    std::string mode = dealer ? dealer->match().playerMode : GameMode::Player2;
    if (mode == GameMode::Player4 && toward == 2) return false;  // the human's partner plays its best
    // The record is kept by player mode, so results at one table size do not soften the computer
    // at another.
    const ProfileData& stats = HistoryData::Record(mode);
    return ComputerPlayer::IsLenient(stats.gamesStart, stats.gamesWon);
}

engine::Routine PlayerInfo::AutoProcess() {
    while (PlayState::pause) co_await engine::NextFrame();
    if (!isAi) {
        if (Dealer::state_guide && GuideSteps::current) GuideSteps::current->HumansTurn(state().cardlist);
        co_return;
    }
    // Checked after the wait, as the turn or the hand may have changed during a pause.
    if (!myTurn || HandCard.empty()) co_return;
    if (Dealer::state_guide) {
        // In the guide a computer seat plays its first card, so the order of the hand decides its
        // moves.
        PlayCard(HandCard.front().get());
        co_return;
    }
    const MatchState& match = Dealer::single->match();
    int chosen;
    // Drops the plan of an earlier turn, which PlayCard would otherwise pass to Judgement along
    // with a card chosen by the rules.
    plannedCapture_ = {};
    // A searching level falls back to the rules below when there is no ExpertTurn.
    if (OpponentLevels::Searches(level) && ExpertTurn::single) {
        ExpertChoice c = ExpertTurn::single->Decide(seatIndex);
        chosen = c.card;
        plannedCapture_ = c.capture;
    } else {
        // Beginner always goes easy; Classic as the player's record asks.
        bool lenient = level == OpponentLevel::Beginner || Lenient();
        chosen = MatchRules::ChooseComputerCard(match, seatIndex, lenient,
                                                [](int a, int b) { return engine::Random::Range(a, b); });
    }
    // The choice is a position in the match's hand, so it is checked against the objects here; a
    // negative one plays nothing.
    if (chosen < 0 || chosen >= static_cast<int>(HandCard.size())) co_return;
    PlayCard(HandCard[static_cast<size_t>(chosen)].get());
}

// ----------------------------------------------------------------------------- captures and pile

void PlayerInfo::AddPoint(Card* card) {
    if (card) PointCardList.emplace_back(card);
}

void PlayerInfo::AddPoint(const std::vector<Card*>& cards) {
    for (Card* c : cards) AddPoint(c);
}

// This and the counts below read the round's card names, so they do not depend on which objects
// have reached the pile.
int PlayerInfo::GetCoinCount() const { return ScoreRules::CoinCount(state().PointCard); }
int PlayerInfo::GetCardCount() const { return static_cast<int>(state().PointCard.size()); }
int PlayerInfo::GetStebello() const { return Contains(state().PointCard, MatchRules::kSettebello) ? 1 : 0; }
int PlayerInfo::GetRebello() const {
    // Holding the card counts only when the match plays with this variant.
    return Dealer::single && Dealer::single->match().variants.Rebello && Contains(state().PointCard, MatchRules::kReBello) ? 1 : 0;
}
int PlayerInfo::GetNapola() const {
    return Dealer::single && Dealer::single->match().variants.Napola ? ScoreRules::NapolaValue(state().PointCard) : 0;
}
int PlayerInfo::GetPrimePoint() const { return CaculateCard::GetPrimePoint(state().PointCard); }

Card* PlayerInfo::PileReference() const {
    if (!pointTrans) return nullptr;
    return pointTrans->GetComponentInChildren<Card>(true);
}

void PlayerInfo::InitPointCard(const std::vector<CardId>& cards, const std::vector<CardId>& scopaList) {
    // Looked up before new cards are made, since they too become children of the pile and could be
    // found in place of the reference.
    Card* ref = PileReference();
    engine::Vec2 refSize = ref ? engine::Vec2{ref->pictureWidth(), ref->pictureHeight()} : engine::Vec2{56, 95};
    for (size_t i = 0; i < cards.size(); ++i) {
        // Tops the list up on the first pass and reuses what is there: two objects and five cards
        // make three new ones.
        while (PointCardList.size() < cards.size()) {
            Card* c = MakeCard(pointTrans.get());
            c->interactable = false;
            c->node()->raycastTarget = false;
            PointCardList.emplace_back(c);
        }
        Card* c = PointCardList[i].get();
        if (!c) continue;
        c->SetCard(cards[i].name());
        // The scopa cards are left out of this, so that they can be told from the rest of the
        // pile.
        if (!Contains(scopaList, cards[i])) c->back_state();
        c->node()->localPosition = {0, 0, 0};
        c->node()->localEulerAngles = {0, 0, 0};
        c->SetSize(refSize);
    }
    SetScopaCardRotation();
    OnViewChange();
}

void PlayerInfo::SetScopaCardRotation() {
    if (!pointTrans) return;
    Card* ref = PileReference();
    float w = ref ? ref->pictureWidth() : 56;
    const auto& scopaCards = state().scopaCards;
    int n = static_cast<int>(scopaCards.size());
    Dealer* dealer = Dealer::single;
    bool fourPlayers = dealer && dealer->match().fourPlayers();
    // The side the scopas stick out on: seat 2 has them on the left except with four players, seat
    // 3 only with four.
    bool leftHanded = toward == 1 || (toward == 2 && !fourPlayers) || (toward == 3 && fourPlayers);
    float f = GameSettings::sec();
    for (int k = n - 1; k >= 0; --k) {
        // Centred like the hand's fan. Two scopas at width 56 on the right side both get x = 36.4;
        // the first has y = 2.8 and angle -82.5, the second y = -2.8 and angle -97.5.
        float b = static_cast<float>(k) - static_cast<float>(n - 1) / 2;
        engine::Vec3 pos = leftHanded ? engine::Vec3{-0.65f * w, 0.1f * w * b, 0} : engine::Vec3{0.65f * w, -0.1f * w * b, 0};
        float rot = leftHanded ? 90 - 15 * b : -90 - 15 * b;
        for (auto& c : PointCardList) {
            // Objects are matched by name, so a scopa without an object in the pile is passed
            // over.
            if (!c || c->card_name != scopaCards[static_cast<size_t>(k)].name()) continue;
            c->node()->SetParent(pointTrans.get());
            Tween::MoveLocal(c->node(), pos, kScopaFanTime * f);
            Tween::Rotate(c->node(), {0, 0, rot}, kScopaFanTime * f);
        }
    }
}

void PlayerInfo::OnViewChange() {
    for (auto& c : PointCardList)
        if (c) c->OnViewChange();
}

}  // namespace scopa
