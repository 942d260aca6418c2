#include "match/Dealer.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "match/CardCatcher.h"
#include "match/ChoseBanner.h"
#include "match/GuideSteps.h"
#include "match/PlayerInfo.h"
#include "match/RoundResults.h"
#include "match/RoundSeed.h"
#include "match/TableCards.h"
#include "match/TimeScript.h"
#include "presentation/AudioManager.h"
#include "presentation/CardBase.h"
#include "progression/HistoryData.h"
#include "progression/Profile.h"
#include "rules/CaculateCard.h"
#include "rules/CardName.h"
#include "rules/GameConstants.h"
#include "services/FlurryMsg.h"
#include "settings/GameSettings.h"
#include "settings/OptionsPanel.h"
#include "settings/PlayState.h"
#include "settings/StoredOptions.h"

namespace scopa {

using engine::NextFrame;
using engine::WaitForSeconds;

namespace {
constexpr float kDealPause = 0.3f;        // between two dealt cards
constexpr float kAfterHandShown = 0.4f;   // after the human's hand turns face up
}  // namespace

void Dealer::Awake() {
    single = this;
    PlayState::tableInPlay = [] { return single ? single->match().playerMode : std::string(); };
}

void Dealer::Start() {
    if (Profile::single) Profile::single->Init();
    else HistoryData::LoadRecords();
}

void Dealer::OnDestroy() {
    if (single != this) return;
    single = nullptr;
    PlayState::tableInPlay = nullptr;
}

engine::Event<const std::string&>& Dealer::onSave() {
    static engine::Event<const std::string&> e;
    return e;
}

void Dealer::ResetStatics() {
    onSave().Clear();
    state_guide = false;
    state_gaming = false;
    afterPlay = nullptr;
    afterRound = nullptr;
}

// ----------------------------------------------------------------------------- set-up

void Dealer::StopFlow() {
    // Work an earlier match left scheduled must not act on the new one.
    StopAllCoroutines();
    CancelInvoke(kNextPlayer);
    CancelInvoke(kEndGame);
    CancelInvoke(kShowEndPanel);
    // A stopped SendCard never reaches its own line that clears this flag, and NextPlayer does
    // nothing while it is set.
    sendingcard = false;
    if (choseBanner) choseBanner->Close();
    if (catcher) catcher->animDt = 0;
}

void Dealer::NewGame(int playerCount, const std::string& mode) {
    if (!state_guide && (playerCount < 2 || playerCount > 4)) {
        engine::Log::Error("a new game needs 2, 3 or 4 players, not " + std::to_string(playerCount));
        return;
    }
    StopFlow();
    // A match keeps the variants it started with, whatever the options say later.
    round.StartMatch(state_guide ? 2 : playerCount, mode, {StoredOptions::Asso_Pigliatutto(), StoredOptions::Rebello(), StoredOptions::Napola()});
    TimeScript::SetRoundTime(0);
    if (OptionsPanel::current) isStandardMode = OptionsPanel::current->StandardPresetInForce();
    state_gaming = true;
    if (state_guide) {
        // The guide deals its scripted match itself (Dealer_Guide), from no seed.
        roundSeed.reset();
        RoundSeed::Clear();
        return;
    }
    HistoryData::AddGameStart(match().playerMode);
    InitPlayer(playerCount);
    DealNewRound();
}

void Dealer::DealNewRound() {
    TableCard->InitTable();
    CardBase->Init();
    CardBase->node()->SetActive(true);
    for (auto& seat : players) seat->SetMyTurn(false);
    roundSeed = MatchRules::DrawRoundSeed([](int a, int b) { return engine::Random::Range(a, b); });
    round.StartRound(*roundSeed);
    if (PlayState::saving) RoundSeed::Store(*roundSeed);  // kept with the saved match
    Deal();
}

void Dealer::NewRound() {
    if (match().Mode == GameMode::OneRound) return;
    StopFlow();
    state_gaming = true;
    TimeScript::SetRoundTime(0);
    for (auto& seat : players) {
        seat->node()->SetActive(true);
        seat->InitPlayer();
    }
    DealNewRound();
}

void Dealer::InitPlayer(int playerCount) {
    if (playerCount < 2 || playerCount > 4) return;
    players.clear();
    bool top = playerCount != 3, sides = playerCount != 2;
    players.emplace_back(player_main);
    if (sides) players.emplace_back(playerAI_right);
    if (top) players.emplace_back(playerAI_up);
    if (sides) players.emplace_back(playerAI_left);
    for (auto* seat : {player_main.get(), playerAI_right.get(), playerAI_up.get(), playerAI_left.get()}) seat->seatIndex = -1;
    for (size_t i = 0; i < players.size(); ++i) players[i]->seatIndex = static_cast<int>(i);
    player_main->node()->SetActive(true);
    playerAI_up->node()->SetActive(top);
    playerAI_right->node()->SetActive(sides);
    playerAI_left->node()->SetActive(sides);
    for (auto& seat : players) {
        seat->SetHead(-1);
        seat->InitPlayer();
    }
    // The computer seats play the opponent of the options the match was set up with.
    OpponentLevel level = StoredOptions::Opponent();
    for (auto& seat : players)
        if (seat->toward != 0) seat->level = level;
    // A seat that sits out keeps nothing of an earlier match: nothing stale is saved or drawn.
    for (auto* seat : {playerAI_up.get(), playerAI_left.get(), playerAI_right.get()})
        if (SeatIndex(seat) < 0) {
            seat->InitPlayer();
            seat->InitWinPoint();
        }
    if (RoundResults::current) RoundResults::current->InitPlayerScore(players);
}

void Dealer::InitPlayer(const std::string& mode) {
    if (mode == GameMode::Player2) InitPlayer(2);
    else if (mode == GameMode::Player3) InitPlayer(3);
    else if (mode == GameMode::Player4) InitPlayer(4);
}

void Dealer::InitPlayerCard(int) {
    for (auto& seat : players) seat->SetMyTurn(false);
    round.Deal();  // the round deals as its deck goes: seat by seat, or one at a time in the guide
}

void Dealer::Deal() { StartCoroutine(SendCard()); }

// ----------------------------------------------------------------------------- dealing

engine::Routine Dealer::DealRound(float pause) {
    // The main seat's hand sets the number of passes, and a seat with fewer cards is skipped once
    // it runs out. The hands are already in the match, so this shows them without dealing
    // anything. Four seats with three cards each make 12 pauses, 3.6 seconds at 0.3 each.
    size_t rounds = player_main->state().cardlist.size();
    for (size_t i = 0; i < rounds; ++i) {
        for (auto& seat : players) {
            if (!seat || i >= seat->state().cardlist.size()) continue;
            seat->AddHandCard(seat->state().cardlist[i].name(), static_cast<int>(i), this);
            seat->UpdatePosition();
            seat->ShowCard(static_cast<int>(i));
            CardBase->Add(-1);
            AudioManager::sound_giveCard();
            co_await WaitForSeconds(pause);
        }
    }
}

engine::Routine Dealer::SendCard() {
    sendingcard = true;
    CardBase->Show();
    co_await DealRound(kDealPause);
    for (CardId c : match().tableCards) {
        if (c.none()) continue;
        TableCard->AddTableCard(c.name(), this);
        CardBase->Add(-1);
    }
    AudioManager::sound_giveCard();
    TableCard->UpdatePosition(0, -1);
    CardBase->Hide();
    co_await WaitForSeconds(kDealPause);
    player_main->ShowCard();
    co_await WaitForSeconds(kAfterHandShown);
    int r = engine::Random::Range(0, static_cast<int>(players.size()));
    while (PlayState::waitSelect) co_await NextFrame();
    if (state_guide) {
        r = 0;
        if (GuideSteps::current) GuideSteps::current->FirstTurn();
    }
    sendingcard = false;
    if (players.empty()) co_return;
    round.Open(r);
    GiveTurn(r);
}

void Dealer::GiveTurn(int seat) {
    // Saved before a computer seat plays: after a deal the record would hold the hands empty.
    Save(GameState::PLAYER_TURN);
    PlayerInfo* p = players[static_cast<size_t>(seat)].get();
    p->SetMyTurn(true);
    p->AutoPlay();
}

void Dealer::AfterPlay() {
    // Saved at once, not when the next turn begins: quitting while the capture flies must not
    // take the play back.
    if (round.phase() == Round::Phase::Passing) Save(GameState::PLAYER_TURN);
    if (afterPlay) afterPlay();
}

std::optional<MatchState> Dealer::SavedMatch() const {
    if (round.phase() == Round::Phase::Choosing) return std::nullopt;  // the round already names the chooser the last capturer
    if (round.phase() != Round::Phase::Passing) return match();
    Round next = round;
    next.Pass();  // to the next seat holding cards; with every hand empty the turn stays, as a deal expects
    return next.state();
}

void Dealer::ResumeTurn() {
    int seat = round.seat();
    if (seat < 0 || seat >= static_cast<int>(players.size())) return;
    PlayerInfo* p = players[static_cast<size_t>(seat)].get();
    if (!p->isAi || p->HandCard.empty()) {
        p->SetMyTurn(true);  // an empty hand passes the turn on from SetMyTurn itself, once
        return;
    }
    // The table comes back at rest; the seat plays as it would after a laid card.
    Invoke(kNextPlayer, kLaidCardPause * GameSettings::sec(), [this, seat] { GiveTurn(seat); });
}

engine::Routine Dealer::NewRoundDeal() {
    float f = GameSettings::sec();
    // The deal's number in the round: the first dealt the table too.
    int dealtToHands = kDeckSize - kTableCardsAtDeal - static_cast<int>(match().baseCard.size());
    int k = dealtToHands / (kCardsPerDeal * static_cast<int>(players.size())) + 1;
    if (k == 6 && state_guide) FlurryMsg::Report_GuideStep("Guide_Deal6");
    if (k == 3) FlurryMsg::Report_GuideStep(state_guide ? "Guide_Deal3" : "Game_Deal3");
    InitPlayerCard(kCardsPerDeal);
    CardBase->Show();
    co_await DealRound(kDealPause * f);
    player_main->ShowCard();
    CardBase->Hide();
    co_await WaitForSeconds(kAfterHandShown * f);
    NextPlayer();
}

// ----------------------------------------------------------------------------- turns

void Dealer::ScheduleNextPlayer(float seconds) { Invoke(kNextPlayer, seconds, [this] { NextPlayer(); }); }

void Dealer::NextPlayer() {
    if (sendingcard || players.empty()) return;
    // A seat with an empty hand passes the turn on from SetMyTurn; no more than a lap.
    if (nextPlayerDepth_ > static_cast<int>(players.size())) {
        engine::Log::Error("no seat can play although hands hold cards");
        return;
    }
    ++nextPlayerDepth_;
    round.Pass();
    if (round.phase() == Round::Phase::Turn) GiveTurn(round.seat());
    else NextDeal();
    --nextPlayerDepth_;
}

void Dealer::NextDeal() {
    float f = GameSettings::sec();
    if (round.phase() == Round::Phase::Sweeping) {
        float t;
        if (GetTableCardCount() == 0) {
            round.Sweep();
            t = f;
        } else {
            if (state_guide && GuideSteps::current && GuideSteps::current->HoldsSweep()) return;
            EndCatchTableCards();
            t = 2 * f;
        }
        Invoke(kEndGame, t, [this] { EndGame(); });
        return;
    }
    if (round.phase() != Round::Phase::Dealing) return;
    if (state_guide && GuideSteps::current && GuideSteps::current->HoldsDeal()) return;
    StartCoroutine(NewRoundDeal());
}

int Dealer::GetAllPlayerCount() const { return match().HandCount(); }

PlayerInfo* Dealer::lastPointPlayer() const {
    int i = match().lastPointPlayer;
    return i >= 0 && i < static_cast<int>(players.size()) ? players[static_cast<size_t>(i)].get() : nullptr;
}

// A result of -1 marks a seat that is not in this match: InitPlayer(int) uses it to find the seats
// sitting out, and Judgement and LayCard refuse such a player.
int Dealer::SeatIndex(const PlayerInfo* p) const {
    for (size_t i = 0; i < players.size(); ++i)
        if (players[i].get() == p) return static_cast<int>(i);
    return -1;
}

}  // namespace scopa
