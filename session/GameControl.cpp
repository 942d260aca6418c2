#include "session/GameControl.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "match/RoundSeed.h"
#include "match/TableCards.h"
#include "match/TimeScript.h"
#include "presentation/CardBase.h"
#include "progression/StartTheme.h"
#include "rules/GameConstants.h"
#include "scoring/EndPanel.h"
#include "session/GameData.h"
#include "session/Option.h"
#include "settings/KeptOptions.h"
#include "settings/MPlayerPrefs.h"
#include "settings/PlayState.h"
#include "tutorial/GuideManager.h"

namespace scopa {

void GameControl::Awake() {
    single = this;
    saveToken_ = Dealer::onSave().Subscribe([](const std::string& gamestate) { SaveData(gamestate); });
    appPauseToken_ = engine::Application::onPause.Subscribe(OnApplicationPause);
    OnApplicationPause(engine::Application::paused());
    if (Option::single) Option::single->Init();
}

void GameControl::OnDestroy() {
    engine::Application::onPause.Unsubscribe(appPauseToken_);
    if (saveToken_) Dealer::onSave().Unsubscribe(saveToken_);
    saveToken_ = 0;
    if (single == this) single = nullptr;
}

void GameControl::Start() {
    InitSaveData();
    if (GameData::firstPlay) StartFirstGame();
    else ContinueSaveGame();
    if (Option::single) Option::single->Init();
}

void GameControl::SaveData(const std::string& gamestate) {
    Dealer* d = Dealer::single;
    if (!d || !saving) return;
    // Half a play is never written: while the human chooses a capture the record of the turn stands.
    std::optional<MatchState> match = d->SavedMatch();
    if (!match) return;
    // The record is the match as the rules keep it, with what only the scene knows.
    saver = DataSaver::Of(*match, Dealer::state_guide ? GameState::GAME_END : gamestate);
    saver.roundTime = TimeScript::GetRoundTime();
    saver.isStandardMode = d->isStandardMode;
    saver.isCustomMode = Option::single && Option::single->isCustomMode;
    PlayerInfo* seats[] = {d->player_main.get(), d->playerAI_right.get(), d->playerAI_up.get(), d->playerAI_left.get()};
    for (int t = 0; t < DataSaver::kSeatRecords; ++t) {
        PlayerInfo* seat = seats[t];
        PlayerSaveData& p = saver.playersData[static_cast<size_t>(t)];
        if (!seat) continue;
        p.headID = seat->headid;
        p.stebello = seat->stebello;
        p.rebello = seat->rebello;
        if (seat->seatIndex < 0) {
            // A seat that sits out keeps its own (emptied) lists.
            const SeatState& idle = seat->state();
            p.handCards = NamesOf(idle.cardlist);
            p.PointCards = NamesOf(idle.PointCard);
            p.scopaCards = NamesOf(idle.scopaCards);
            p.scopa = idle.scopa;
            p.winPoint = idle.winPoint;
        }
    }
    MPlayerPrefs::SetString(DataSaver::kKey, saver.ToJson());
}

bool GameControl::HasSaveData() { return MPlayerPrefs::HasKey(DataSaver::kKey); }

void GameControl::InitSaveData() {
    saver = DataSaver();
    record_ = Record::None;
    if (!HasSaveData()) return;
    record_ = Record::Unusable;
    std::string text = MPlayerPrefs::GetString(DataSaver::kKey);
    if (text.empty()) return;
    std::string problem;
    auto record = DataSaver::FromJson(text, problem);
    if (record && record->Consistent(problem)) {
        saver = *record;
        record_ = Record::Usable;
        return;
    }
    // A damaged or hand-edited record is refused and kept aside for diagnosis.
    engine::Log::Error("saved match refused (" + problem + "); starting a new match");
    MPlayerPrefs::SetString(DataSaver::kBrokenKey, text);
}

void GameControl::ContinueSaveGame() {
    // A guide cut short by quitting: its round is not the player's match, the options it set
    // aside are.
    if (KeptOptions::Held()) {
        KeptOptions::PutBack();
        StartStoredMatch();
        return;
    }
    if (record_ == Record::None) {
        StartClassicalMatch();
        return;
    }
    if (record_ == Record::Unusable) {
        StartStoredMatch();
        return;
    }
    const std::string& state = saver.gamestate;
    if (state == GameState::PLAYER_TURN) InitSaveDealer();
    else if (state == GameState::ROUND_END) InitSaveEnd();
    else NewDeal();  // GAME_END, GAME_OPTION
}

void GameControl::StartFirstGame() {
    // The scripted match is dealt at once and waits for the deck choice and the guide's offer.
    waitSelect = true;
    if (GuideManager* guide = GuideManager::single) {
        guide->SetFirstGuide(true);  // first: the first start has no options of the player's to keep
        guide->StartGuide();
        guide->PrepareGuide();
    }
    if (StartTheme::single) StartTheme::single->Open();
}

void GameControl::StartClassicalMatch() {
    Option* o = Option::single;
    if (!o) return;
    o->StandardMode();
    o->ComfirmOption();
    o->StartGame();
}

// A record that cannot be continued says nothing against the player's options: they stay as
// stored and the new match is played with them, unless they are not valid.
void GameControl::StartStoredMatch() {
    Option* o = Option::single;
    if (!o) return;
    if (!Option::StoredOptionsValid()) {
        StartClassicalMatch();
        return;
    }
    o->TakeStoredPreset();
    o->StartGame();
}

void GameControl::StoreRecordOptions() {
    Option::SetMode(saver.Mode);
    Option::SetAsso(saver.option_Asso);
    Option::SetRebello(saver.option_Rebello);
    Option::SetNapola(saver.option_Napola);
}

void GameControl::NewDeal() {
    StoreRecordOptions();
    Dealer* d = Dealer::single;
    d->isStandardMode = saver.isStandardMode;
    if (Option::single) {
        Option::single->isStandardMode = saver.isStandardMode;
        Option::single->isCustomMode = saver.isCustomMode;
    }
    int seats = DataSaver::SeatCount(saver.playermode);
    if (seats == 0) return;
    d->NewGame(seats, saver.Mode);
}

void GameControl::RestoreOptions() {
    StoreRecordOptions();
    Option* o = Option::single;
    if (!o) return;
    int seats = DataSaver::SeatCount(saver.playermode);
    o->isStandardMode = saver.isStandardMode;
    o->isCustomMode = saver.isCustomMode;
    if (seats) o->SetPlayerCount(seats);
    if (o->isStandardMode) o->StandardMode();
    else if (o->isCustomMode) o->CustomMode();
    else o->QuickMode();
}

void GameControl::RestoreSeats() {
    Dealer* d = Dealer::single;
    d->InitPlayer(saver.playermode);
    // Each seat redraws its part of the restored match and takes back what only the scene keeps.
    PlayerInfo* seats[] = {d->player_main.get(), d->playerAI_right.get(), d->playerAI_up.get(), d->playerAI_left.get()};
    for (size_t i = 0; i < saver.playersData.size() && i < 4; ++i) seats[i]->UseSaveDate(saver.playersData[i]);
    if (EndPanel::single) EndPanel::single->SetPreviousPoint(saver.playersData);
}

void GameControl::RestoreMatch(Round::Phase phase) {
    RestoreOptions();
    Dealer* d = Dealer::single;
    d->round = Round::Resume(saver.ToMatch(), phase);
    d->isStandardMode = saver.isStandardMode;
}

void GameControl::RestoreRoundSeed() {
    Dealer* d = Dealer::single;
    // The stored seed counts only for the round it dealt. Without it, the rest of the stock is
    // put in a fresh order: later deals take it from the top (a record of an earlier version
    // kept its stock in suit order).
    std::optional<uint64_t> seed = RoundSeed::Stored();
    if (seed && MatchRules::DealtFrom(d->match(), *seed)) {
        d->roundSeed = seed;
        return;
    }
    d->roundSeed.reset();
    d->round.ShuffleStock([](int a, int b) { return engine::Random::Range(a, b); });
}

void GameControl::InitSaveDealer() {
    RestoreMatch(Round::Phase::Turn);
    Dealer* d = Dealer::single;
    TimeScript::SetRoundTime(saver.roundTime);
    d->CardBase->Init(static_cast<int>(d->match().baseCard.size()));
    d->TableCard->InitTable();
    d->TableCard->SetTableCard(d->match().tableCards);
    d->TableCard->UpdatePosition(0, -1);
    RestoreSeats();
    RestoreRoundSeed();
    d->sendingcard = false;
    Dealer::state_gaming = true;
    // Last, with the dealer ready: the seat the record names takes the turn.
    d->ResumeTurn();
}

void GameControl::InitSaveEnd() {
    RestoreMatch(Round::Phase::Scoring);
    Dealer* d = Dealer::single;
    RestoreSeats();
    RestoreRoundSeed();
    // The match is still on at its round's end; the decision below ends it if the round did.
    Dealer::state_gaming = true;
    d->CardBase->Init(static_cast<int>(saver.baseCard.size()));  // the deck was used up: no pile on the table
    for (auto* s : {d->player_main.get(), d->playerAI_up.get(), d->playerAI_left.get(), d->playerAI_right.get()})
        s->node()->SetActive(false);
    if (EndPanel* panel = EndPanel::single) {
        panel->Show();
        panel->SetIcons(d->players);
        d->ScoreRound();
        // A round that decided the match shows its victory or its result picture again.
        panel->WinAnim();
        panel->ShowButton(0);
    }
}

void GameControl::ResetStatics() {
    PlayState::ResetStatics();
    saver = DataSaver();
    record_ = Record::None;
}

}  // namespace scopa
