/*
 * Writes the localised text of a key to the node at start and on each language change, until
 * OnDestroy ends the subscription.
 */
#include "presentation/LocalizedLabel.h"

#include "engine/Node.h"
#include "presentation/Localization.h"
#include "presentation/TextCase.h"
#include "settings/GameSettings.h"

namespace scopa {

void LocalizedLabel::Start() {
    token_ = GameSettings::onLanguageChange().Subscribe([this] { Refresh(); });
    Refresh();
}

void LocalizedLabel::OnDestroy() {
    if (token_) GameSettings::onLanguageChange().Unsubscribe(token_);
    token_ = 0;
}

void LocalizedLabel::Refresh() {
    // A missing key gives an empty string, which blanks the label.
    std::string s = Localization::instance().GetStringByKey(key);
    node()->SetText(upperCase ? ToUpperUtf8(s) : s);
}

}  // namespace scopa
