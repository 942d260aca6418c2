/*
 * Keeps the match options in three places: the stored options the next deal reads, a second stored
 * set for the custom preset, and the pending option_ fields the panel edits. A preset fills the
 * pending fields and locks the switches it fixes; clicks then change the pending fields and
 * redraw. Nothing reaches the store from a click until ComfirmOption copies the pending values
 * there, and StartGame deals from the stored values, so confirming has to come first.
 * isStandardMode and isCustomMode describe the confirmed preset, option_standmode and
 * option_customMode the pending one.
 */
#include "session/Option.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "match/Dealer.h"
#include "presentation/AudioManager.h"
#include "presentation/CardViewCtrl.h"
#include "presentation/Localization.h"
#include "presentation/Panel.h"
#include "presentation/StepSelector.h"
#include "presentation/SwitchBtn.h"
#include "rules/GameConstants.h"
#include "services/FlurryMsg.h"
#include "session/GameControl.h"
#include "settings/MPlayerPrefs.h"
#include "settings/StoredOptions.h"
#include "tutorial/GuideManager.h"

namespace scopa {

namespace {
const std::string kPlayerCountKey = StoredOptions::kPlayerCountKey;
const std::string kAssoKey = StoredOptions::kAssoKey;
const std::string kRebelloKey = StoredOptions::kRebelloKey;
const std::string kNapolaKey = StoredOptions::kNapolaKey;
const std::string kModeKey = StoredOptions::kModeKey;
// The custom preset has keys of its own, so confirming a quick or classical match does not
// overwrite it.
const std::string kCustomPlayerCountKey = "GameModeCustom_PlayerCount";
const std::string kCustomAssoKey = "GameModeCustom_Asso_Pigliatutto";
const std::string kCustomRebelloKey = "GameModeCustom_Rebello";
const std::string kCustomNapolaKey = "GameModeCustom_Napola";
const std::string kCustomModeKey = "GameModeCustom_Mode";

// The result is also the button index on the match length switch. ValidMode relies on -1 for an
// unknown name.
int ModeChoice(const std::string& mode) {
    if (mode == GameMode::OneRound) return 0;
    if (mode == GameMode::Point11) return 1;
    if (mode == GameMode::Point21) return 2;
    return -1;
}
bool ValidMode(const std::string& m) { return ModeChoice(m) >= 0; }
bool ValidCount(int n) { return n >= 2 && n <= 4; }
int LevelChoice(OpponentLevel level) { return static_cast<int>(level); }  // kAll is in the enum's order
}  // namespace

// ----------------------------------------------------------------------------- stored options

void Option::SetPlayerCount(int i) {
    // The count is stored at once, without passing through the pending fields. isCustomMode must
    // already be right here, as GameControl::RestoreOptions ensures, because it decides whether
    // the custom preset takes the new count too.
    StoredOptions::SetPlayerCount(i);
    if (isCustomMode) MPlayerPrefs::SetInt(kCustomPlayerCountKey, i);
}

bool Option::StoredOptionsValid() { return ValidCount(playerCount()) && ValidMode(Mode()); }

// Works out which preset the stored options amount to, for a match started without the panel. It
// sets only the confirmed flags; Init or InitBtn later turns them into pending values and switch
// states.
void Option::TakeStoredPreset() {
    const bool variants = Asso_Pigliatutto() || Rebello() || Napola();
    isStandardMode = playerCount() == kClassicalPlayers && Mode() == GameMode::Point11 && !variants;
    const bool asCustom = MPlayerPrefs::GetInt(kCustomPlayerCountKey) == playerCount() &&
                          MPlayerPrefs::GetString(kCustomModeKey) == Mode() &&
                          MPlayerPrefs::GetBool(kCustomAssoKey) == Asso_Pigliatutto() &&
                          MPlayerPrefs::GetBool(kCustomRebelloKey) == Rebello() &&
                          MPlayerPrefs::GetBool(kCustomNapolaKey) == Napola();
    // Quick matches last one round, so a longer one that is not classical counts as custom:
    // Point21 is custom whatever the custom keys hold, while OneRound is custom only if all five
    // custom values match. Classical wins when both descriptions fit.
    isCustomMode = !isStandardMode && (asCustom || Mode() != GameMode::OneRound);
}

// ----------------------------------------------------------------------------- lifecycle

void Option::Awake() {
    single = this;
    OptionsPanel::current = this;
}

void Option::Start() {
    // Closing by the back key must resume the game and close the help just as the back button does.
    engine::Ref<Option> self = this;
    // The pause is lifted before self is checked, so play resumes even if the panel no longer
    // exists when the callback runs.
    if (panelBehaviour)
        panelBehaviour->callback_normal = [self] {
            GameControl::SetPause(false);
            if (self) self->OnClickMask();
        };
}

void Option::OnEnable() { InitBtn(); }

void Option::OnDestroy() {
    // Each pointer is cleared only while it still names this object, so a panel that registered
    // later keeps its place.
    if (OptionsPanel::current == this) OptionsPanel::current = nullptr;
    if (single == this) single = nullptr;
}

// ----------------------------------------------------------------------------- presets

void Option::Init() {
    // Absent keys get the defaults: two players, one round and no variants. Existing values are
    // left alone, so calling this again, as GameControl does in Awake and at the end of Start, is
    // harmless to the player's choices.
    if (!MPlayerPrefs::HasKey(kPlayerCountKey)) MPlayerPrefs::SetInt(kPlayerCountKey, 2);
    if (!MPlayerPrefs::HasKey(kAssoKey)) MPlayerPrefs::SetBool(kAssoKey, false);
    if (!MPlayerPrefs::HasKey(kRebelloKey)) MPlayerPrefs::SetBool(kRebelloKey, false);
    if (!MPlayerPrefs::HasKey(kNapolaKey)) MPlayerPrefs::SetBool(kNapolaKey, false);
    if (!MPlayerPrefs::HasKey(kModeKey)) MPlayerPrefs::SetString(kModeKey, GameMode::OneRound);
    option_playerCount = playerCount();
    option_mode = Mode();
    // The pending variants start from the stored ones: the switches show those when the
    // panel opens, and confirming must store what they show.
    option_AcetakeAll = Asso_Pigliatutto();
    option_rebello = Rebello();
    option_napola = Napola();
    // The preset comes after the loads above because QuickMode replaces only the match length and
    // the opponent, keeping the count and variants just read. StandardMode and CustomMode replace
    // all of the pending values.
    if (isStandardMode) StandardMode();
    else if (isCustomMode) CustomMode();
    else QuickMode();
}

// Each preset calls this before locking its own switches; otherwise the locks of the preset shown
// before would remain.
void Option::UnlockAll() {
    for (auto* s : {&assoBtn, &rebelloBtn, &napolaBtn, &playerSwitch, &winModeSwitch, &presetBtn})
        if (*s) (*s)->SetActive(true);
    if (opponentChoice) opponentChoice->SetActive(true);
}

// Outside the custom preset the opponent is shown as Classic and cannot be changed.
void Option::ShowOpponent(bool custom) {
    if (!opponentChoice) return;
    opponentChoice->SetChoice(LevelChoice(custom ? option_opponent : OpponentLevel::Classic));
    opponentChoice->SetActive(custom);
}

void Option::ShowPresetNotes(bool custom) {
    if (preset1) preset1->SetActive(!custom);
    if (preset2) preset2->SetActive(!custom);
    if (presetCustom) presetCustom->SetActive(custom);
}

void Option::StandardMode() {
    option_standmode = true;
    option_customMode = false;
    UnlockAll();
    option_AcetakeAll = option_rebello = option_napola = false;
    option_playerCount = kClassicalPlayers;
    option_mode = GameMode::Point11;
    if (playerSwitch) {
        playerSwitch->SetButtonOn(0);
        playerSwitch->SetActive(false);
    }
    if (winModeSwitch) {
        winModeSwitch->SetButtonOn(1);
        winModeSwitch->SetActive(false);
    }
    // On the variant switches button 0 means on and button 1 means off.
    for (auto* s : {&assoBtn, &rebelloBtn, &napolaBtn})
        if (*s) (*s)->SetButtonOn(1);
    for (auto* s : {&assoBtn, &rebelloBtn, &napolaBtn})
        if (*s) (*s)->SetActive(false);
    if (presetBtn) presetBtn->SetButtonOn(1);
    ShowPresetNotes(false);
    // Only the pending level is reset. The stored custom level survives, since ComfirmOption
    // writes it in custom mode alone.
    option_opponent = OpponentLevel::Classic;
    ShowOpponent(false);
}

void Option::CustomMode() {
    option_standmode = false;
    option_customMode = true;
    // The values are read from the store again, so unconfirmed custom edits are lost when the
    // player moves to another preset and back.
    GetCustomOption();
    option_playerCount = playerCount_custom;
    option_AcetakeAll = Asso_Pigliatutto_custom;
    option_rebello = Rebello_custom;
    option_napola = Napola_custom;
    option_mode = Mode_custom;
    option_opponent = Opponent_custom;
    UnlockAll();
    if (presetBtn) presetBtn->SetButtonOn(2);
    ShowPresetNotes(true);
    ShowOpponent(true);
}

// Fixes the length at one round and leaves the pending count and variants as they were. Coming
// from a custom choice of Point21 with Napola, the result is OneRound with Napola still on.
void Option::QuickMode() {
    option_standmode = false;
    option_customMode = false;
    UnlockAll();
    if (winModeSwitch) winModeSwitch->SetButtonOn(0);
    option_mode = GameMode::OneRound;
    if (winModeSwitch) winModeSwitch->SetActive(false);
    if (presetBtn) presetBtn->SetButtonOn(0);
    ShowPresetNotes(false);
    option_opponent = OpponentLevel::Classic;
    ShowOpponent(false);
}

// Fills absent custom keys and then loads them all. The default length is Point11 here, not the
// OneRound that Init uses. The values are taken unchecked; StartGame checks the table size and
// length before a deal.
void Option::GetCustomOption() {
    if (!MPlayerPrefs::HasKey(kCustomPlayerCountKey)) MPlayerPrefs::SetInt(kCustomPlayerCountKey, 2);
    if (!MPlayerPrefs::HasKey(kCustomAssoKey)) MPlayerPrefs::SetBool(kCustomAssoKey, false);
    if (!MPlayerPrefs::HasKey(kCustomRebelloKey)) MPlayerPrefs::SetBool(kCustomRebelloKey, false);
    if (!MPlayerPrefs::HasKey(kCustomNapolaKey)) MPlayerPrefs::SetBool(kCustomNapolaKey, false);
    if (!MPlayerPrefs::HasKey(kCustomModeKey)) MPlayerPrefs::SetString(kCustomModeKey, GameMode::Point11);
    playerCount_custom = MPlayerPrefs::GetInt(kCustomPlayerCountKey);
    Asso_Pigliatutto_custom = MPlayerPrefs::GetBool(kCustomAssoKey);
    Rebello_custom = MPlayerPrefs::GetBool(kCustomRebelloKey);
    Napola_custom = MPlayerPrefs::GetBool(kCustomNapolaKey);
    Mode_custom = MPlayerPrefs::GetString(kCustomModeKey);
    // Absent (a store from before the choice existed) or anything else is the classic opponent.
    Opponent_custom = StoredOptions::CustomOpponent();
}

void Option::ComfirmOption() {
    MPlayerPrefs::SetInt(kPlayerCountKey, option_playerCount);
    MPlayerPrefs::SetBool(kAssoKey, option_AcetakeAll);
    MPlayerPrefs::SetBool(kRebelloKey, option_rebello);
    MPlayerPrefs::SetBool(kNapolaKey, option_napola);
    MPlayerPrefs::SetString(kModeKey, option_mode);
    // From here the pending preset is the confirmed one, which Init and InitBtn use to choose what
    // to show.
    isStandardMode = option_standmode;
    isCustomMode = option_customMode;
    if (option_customMode) {
        MPlayerPrefs::SetString(kCustomModeKey, option_mode);
        MPlayerPrefs::SetInt(kCustomPlayerCountKey, option_playerCount);
        MPlayerPrefs::SetBool(kCustomAssoKey, option_AcetakeAll);
        MPlayerPrefs::SetBool(kCustomRebelloKey, option_rebello);
        MPlayerPrefs::SetBool(kCustomNapolaKey, option_napola);
        MPlayerPrefs::SetString(kCustomOpponentKey, OpponentLevels::Name(option_opponent));
    }
}

void Option::StartGame() {
    if (Dealer::state_guide && GuideManager::single) GuideManager::single->EndGuide();
    // The store is outside input: a hand-edited table size or length falls back to the default.
    if (!ValidCount(playerCount())) {
        engine::Log::Warning("stored table size " + std::to_string(playerCount()) + " is not 2, 3 or 4; using 2");
        MPlayerPrefs::SetInt(kPlayerCountKey, 2);
    }
    if (!ValidMode(Mode())) {
        engine::Log::Warning("stored match length \"" + Mode() + "\" is unknown; using OneRound");
        MPlayerPrefs::SetString(kModeKey, GameMode::OneRound);
    }
    // Dealt before saving, because SaveData builds its record from the dealer's current match.
    if (Dealer::single) Dealer::single->NewGame(playerCount(), Mode());
    // A record in this state makes the next start deal a new match with these options, through
    // GameControl::NewDeal, if the app closes before a turn is saved.
    GameControl::SaveData(GameState::GAME_OPTION);
    Close();
    FlurryMsg::Report_ModeSelect("Plaer_" + std::to_string(playerCount()));
    FlurryMsg::Report_ModeSelect(Mode());
    if (Napola()) FlurryMsg::Report_ModeSelect("Napola");
    if (Rebello()) FlurryMsg::Report_ModeSelect("Rebello");
    if (Asso_Pigliatutto()) FlurryMsg::Report_ModeSelect("AceTakeAll");
}

// ----------------------------------------------------------------------------- the panel

void Option::Open() {
    if (panelBehaviour) panelBehaviour->Open();
    GameControl::SetPause(true);
}

void Option::Close() {
    if (panelBehaviour) panelBehaviour->Close();
    GameControl::SetPause(false);
    // An open help bubble would otherwise still be showing when the panel is opened again.
    OnClickMask();
}

// Moves the switches without touching the pending fields. The table size maps to a button by
// subtracting 2, so 4 players light button 2. An unknown length or size leaves its switch where it
// was.
void Option::ShowOnSwitches(int players, const std::string& mode, bool asso, bool rebello, bool napola,
                            OpponentLevel opponent) {
    if (opponentChoice) opponentChoice->SetChoice(LevelChoice(opponent));
    if (assoBtn) assoBtn->SetButtonOn(asso ? 0 : 1);
    if (rebelloBtn) rebelloBtn->SetButtonOn(rebello ? 0 : 1);
    if (napolaBtn) napolaBtn->SetButtonOn(napola ? 0 : 1);
    if (winModeSwitch && ModeChoice(mode) >= 0) winModeSwitch->SetButtonOn(ModeChoice(mode));
    if (playerSwitch && ValidCount(players)) playerSwitch->SetButtonOn(players - 2);
}

// The preset runs first, because it decides which switches are locked. The stored options are then
// shown, and each unlocked switch copies its stored value into the pending field. With a custom
// preset of 4 players and a stored table of 3, the panel shows 3 and confirming stores 3. Locked
// fields keep the preset's value.
void Option::InitBtn() {
    if (isStandardMode) StandardMode();
    else if (isCustomMode) CustomMode();
    else QuickMode();
    OpponentLevel storedOpponent = StoredOptions::CustomOpponent();
    ShowOnSwitches(playerCount(), Mode(), Asso_Pigliatutto(), Rebello(), Napola(), storedOpponent);
    // What the unlocked switches show is what confirming stores.
    if (playerSwitch && playerSwitch->active && ValidCount(playerCount())) option_playerCount = playerCount();
    if (winModeSwitch && winModeSwitch->active && ValidMode(Mode())) option_mode = Mode();
    if (assoBtn && assoBtn->active) option_AcetakeAll = Asso_Pigliatutto();
    if (rebelloBtn && rebelloBtn->active) option_rebello = Rebello();
    if (napolaBtn && napolaBtn->active) option_napola = Napola();
    if (opponentChoice && opponentChoice->active) option_opponent = storedOpponent;
}

// Redraws from the pending fields, where InitBtn draws from the store; using the store here would
// undo the click just made.
void Option::UpdateBtn() {
    ShowOnSwitches(option_playerCount, option_mode, option_AcetakeAll, option_rebello, option_napola, option_opponent);
}

void Option::OnClickQuick() {
    QuickMode();
    UpdateBtn();
    AudioManager::sound_switch();
}

void Option::OnClickClassical() {
    StandardMode();
    UpdateBtn();
    AudioManager::sound_switch();
}

void Option::OnClickCustom() {
    CustomMode();
    // CustomMode loads the values but leaves the count, length and variant switches unmoved, so
    // this call is what shows them.
    UpdateBtn();
    AudioManager::sound_switch();
}

void Option::OnClickGameMode(int i) {
    // A locked switch belongs to the preset, so a tap on the length during a quick or classical
    // choice changes nothing. The other click handlers guard their switches in the same way.
    if (winModeSwitch && !winModeSwitch->active) return;
    if (i == 0) option_mode = GameMode::OneRound;
    else if (i == 1) option_mode = GameMode::Point11;
    else if (i == 2) option_mode = GameMode::Point21;
    UpdateBtn();
    AudioManager::sound_switch();
}

void Option::OnClickAsso() {
    if (assoBtn && !assoBtn->active) return;
    option_AcetakeAll = !option_AcetakeAll;
    UpdateBtn();
    AudioManager::sound_switch();
}

void Option::OnClickRebello() {
    if (rebelloBtn && !rebelloBtn->active) return;
    option_rebello = !option_rebello;
    UpdateBtn();
    AudioManager::sound_switch();
}

void Option::OnClickNapola() {
    if (napolaBtn && !napolaBtn->active) return;
    option_napola = !option_napola;
    UpdateBtn();
    AudioManager::sound_switch();
}

void Option::OnClickOpponent(int i) {
    if (opponentChoice && !opponentChoice->active) return;
    // Checked before the cast to size_t, which would turn a negative index into a huge one.
    if (i < 0 || i >= static_cast<int>(OpponentLevels::kAll.size())) return;
    option_opponent = OpponentLevels::kAll[static_cast<size_t>(i)];
    UpdateBtn();
    AudioManager::sound_switch();
}

// Moves along the levels from the pending one: from position 0, a step of 1 selects position 1,
// while a step of -1 gives -1 and stops. The change goes through OnClickOpponent, so its lock
// applies here too.
void Option::OnClickOpponentStep(int step) {
    int to = LevelChoice(option_opponent) + step;
    // The ends of the ladder stay put: the dimmed arrow there changes nothing.
    if (to < 0 || to >= static_cast<int>(OpponentLevels::kAll.size())) return;
    OnClickOpponent(to);
}

// The argument is the number of players, not a button index: 3 means three players and lights
// button 1.
void Option::OnClickPlayerCount(int i) {
    if (playerSwitch && !playerSwitch->active) return;
    option_playerCount = i;
    AudioManager::sound_switch();
    UpdateBtn();
}

void Option::OnClickDone() {
    // StartGame reads only the store, so without this step it would deal the previous options.
    ComfirmOption();
    StartGame();
}

void Option::OnClickBack() {
    // Nothing is stored on this path. The pending choices are dropped, and InitBtn sets them again
    // from the store when the panel is next enabled.
    Close();
    AudioManager::PlayClick();
}

void Option::OnClickQuestMark(int i) {
    // While a bubble is open, a tap on any question mark only closes it; a second tap opens the
    // new one.
    if (mask && mask->activeSelf()) {
        OnClickMask();
        return;
    }
    if (i < 0 || i >= static_cast<int>(msgObj.size()) || !msgObj[static_cast<size_t>(i)]) return;
    engine::Node* bubble = msgObj[static_cast<size_t>(i)].get();
    bubble->SetActive(true);
    // The text is fetched at each opening, so it follows the current language and deck.
    if (engine::Node* label = bubble->Find("text")) label->SetText(QuestMarkText(i));
    if (mask) mask->SetActive(true);
    AudioManager::PlayClick();
}

void Option::OnClickMask() {
    // Hides all bubbles without tracking which is open, so it can also be called when none is, as
    // Close does.
    for (auto& b : msgObj)
        if (b) b->SetActive(false);
    if (mask) mask->SetActive(false);
}

// The index is the bubble's position in msgObj: ace, Rebello, Napola, opponent. A deck with French
// suits selects the diamond wording for the two middle ones, and any other index gives an empty
// text.
std::string Option::QuestMarkText(int i) const {
    bool diamonds = CardViewCtrl::FrenchSuits();
    auto& loc = Localization::instance();
    if (i == 0) return loc.GetStringByKey("Describe_AceTakeAll");
    if (i == 1) return loc.GetStringByKey(diamonds ? "Describe_Rebella_Diamond" : "Describe_Rebella");
    if (i == 2) return loc.GetStringByKey(diamonds ? "Describe_Napola_Diamond" : "Describe_Napola");
    if (i == 3) return loc.GetStringByKey("Describe_Opponent");
    return "";
}

}  // namespace scopa
