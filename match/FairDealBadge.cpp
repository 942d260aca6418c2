/*
 * Update polls the dealer's round seed and calls Refresh only when it differs from the last one
 * seen, while a language change calls Refresh directly.
 */
#include "match/FairDealBadge.h"

#include "engine/Node.h"
#include "match/Dealer.h"
#include "match/FairDealPanel.h"
#include "match/RoundSeed.h"
#include "presentation/Localization.h"
#include "settings/GameSettings.h"

namespace scopa {

void FairDealBadge::Start() {
    languageToken_ = GameSettings::onLanguageChange().Subscribe([this] { Refresh(); });
    Refresh();
}

void FairDealBadge::OnDestroy() {
    if (languageToken_) GameSettings::onLanguageChange().Unsubscribe(languageToken_);
    languageToken_ = 0;
}

void FairDealBadge::Update() {
    std::optional<uint64_t> seed = Dealer::single ? Dealer::single->roundSeed : std::nullopt;
    // Refresh returns early without a seed, so when the seed goes away the old text stays in the
    // label, and the chip is hidden below because `show` turns false.
    if (seed != shown_) {
        shown_ = seed;
        Refresh();
    }
    bool show = seed && (reveal || (barButton && barButton->activeSelf()));
    if (chip && chip->activeSelf() != show) chip->SetActive(show);
}

void FairDealBadge::Refresh() {
    if (!label || !shown_) return;
    if (!reveal) {
        label->SetText(RoundSeed::Commitment(*shown_));
        return;
    }
    label->SetText(Localization::instance().GetStringByKey(titleKey) + "  " + RoundSeed::Hex(*shown_));
}

void FairDealBadge::OnClick() {
    if (panel && shown_) panel->Open(reveal);
}

}  // namespace scopa
