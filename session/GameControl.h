#pragma once
// GameControl: the start-up of the table scene — a new player's first start deals the
// guided first game and opens the first deck choice; every later start continues the match
// that was going on when the app was last closed, from the saved record — and the saving
// of the match after every play, at every turn, at a round's end and at a match's end. It owns the
// global pause flag and the flag that holds the first deal while the player makes a choice,
// and sets the pause while the app is away (the window lost its focus, the phone went to
// the background).
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "rules/DataSaver.h"
#include "rules/MatchRules.h"
#include "rules/Round.h"
#include "settings/PlayState.h"

namespace scopa {

class BonusAnim;

class GameControl : public engine::Component<GameControl> {
public:
    static inline GameControl* single = nullptr;
    // The play flags live in PlayState, where the layers below read them.
    static inline bool& waitSelect = PlayState::waitSelect;
    static inline bool& pause = PlayState::pause;
    static inline DataSaver saver;
    // Off when no human plays (the simulation): nobody will come back to continue the match.
    static inline bool& saving = PlayState::saving;
    engine::Ref<BonusAnim> scopa;
    engine::Ref<BonusAnim> stebello;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Builds the record from the dealer's match as a record keeps it (Dealer::SavedMatch) and
    // stores it ("GAME_END" during the guide).
    static void SaveData(const std::string& gamestate);
    static bool HasSaveData();
    static void InitSaveData();
    void ContinueSaveGame();
    void NewDeal();
    void InitSaveDealer();
    void InitSaveEnd();
    // The game's own pause (a panel is open). While the app is away `pause` stays set
    // whatever the game asks, so that a panel closing then cannot resume play.
    static void SetPause(bool b) { PlayState::SetPause(b); }
    static void OnApplicationPause(bool away) { PlayState::SetAway(away); }
    static void ResetStatics();

private:
    void StartFirstGame();
    void StartClassicalMatch();
    void StartStoredMatch();
    void StoreRecordOptions();  // the record's match length and variants become the stored options
    void RestoreOptions();
    void RestoreMatch(Round::Phase phase);  // the record's match, the dealer's round in `phase`
    void RestoreSeats();  // the seats redraw the restored match and take back the avatars
    void RestoreRoundSeed();  // the stored seed, when it is the one the restored round was dealt from
    // What "Dealer_SaveData" held at start: nothing, a record to continue, or one that cannot be.
    enum class Record { None, Usable, Unusable };
    static inline Record record_ = Record::None;
    engine::HeldToken appPauseToken_;
    engine::HeldToken saveToken_;
};

}  // namespace scopa
