#include "match/FairDealPanel.h"

#include "engine/Node.h"
#include "match/Dealer.h"
#include "match/RoundSeed.h"
#include "presentation/AudioManager.h"
#include "presentation/Localization.h"
#include "presentation/Panel.h"
#include "settings/GameSettings.h"
#include "settings/PlayState.h"

namespace scopa {

namespace {
constexpr float kSeedSize = 30;  // the seed itself, as large as the code above it
constexpr float kNoteSize = 24;  // the note of when it will be shown
}  // namespace

void FairDealPanel::Start() {
    // Every completed close resumes the game, the back key's included.
    if (panelBehaviour) panelBehaviour->callback_normal = [] { PlayState::SetPause(false); };
    languageToken_ = GameSettings::onLanguageChange().Subscribe([this] { Refresh(); });
}

void FairDealPanel::OnDestroy() {
    if (languageToken_) GameSettings::onLanguageChange().Unsubscribe(languageToken_);
    languageToken_ = 0;
    if (single == this) single = nullptr;
}

void FairDealPanel::Open(bool reveal) {
    reveal_ = reveal;
    Refresh();
    if (panelBehaviour) panelBehaviour->Open();
    PlayState::SetPause(true);
    AudioManager::PlayClick();
}

void FairDealPanel::Close() {
    AudioManager::PlayClick();
    if (panelBehaviour) panelBehaviour->Close();
    PlayState::SetPause(false);
}

void FairDealPanel::Refresh() {
    std::optional<uint64_t> s = Dealer::single ? Dealer::single->roundSeed : std::nullopt;
    if (code) code->SetText(s ? RoundSeed::Commitment(*s) : "");
    if (!seed) return;
    bool shown = s && reveal_;
    seed->SetText(shown ? RoundSeed::Hex(*s) : Localization::instance().GetStringByKey("DealSeedLater"));
    seed->text->bold = shown;
    seed->text->fontSize = shown ? kSeedSize : kNoteSize;
}

}  // namespace scopa
