/*
 * Grows the backing downward for the buttons and restores its recorded rest size without them.
 */
#include "tutorial/GuideBanner.h"

#include "engine/Node.h"

namespace scopa {

void GuideBanner::SetText(const std::string& str) {
    if (text) text->SetText(str);
}

void GuideBanner::ShowButton() {
    if (buttons) buttons->SetActive(true);
    Fit(true);
}

void GuideBanner::HideButton() {
    if (buttons) buttons->SetActive(false);
    Fit(false);
}

void GuideBanner::SetBacking(engine::Node* backing) {
    backing_ = backing;
    // Needs a non-null backing without button room, since later fits build on these values.
    restHeight_ = backing->size.y;
    restY_ = backing->localPosition.y;
    Fit(false);
}

void GuideBanner::Fit(bool withButtons) {
    if (!backing_) return;
    float room = withButtons ? kButtonRoom : 0;
    backing_->size.y = restHeight_ + room;
    // Half the growth keeps the top edge fixed: 96 taller, centre 48 lower.
    backing_->localPosition.y = restY_ - room / 2;
    // The buttons in the added room, under the words.
    if (buttons) buttons->localPosition.y = restY_ - restHeight_ / 2 - kButtonRoom / 2 + 4;
}

}  // namespace scopa
