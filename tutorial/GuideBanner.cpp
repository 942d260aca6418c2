/*
 * Passes text and button visibility on to the banner's nodes, doing nothing for a reference that
 * is not set.
 */
#include "tutorial/GuideBanner.h"

#include "engine/Node.h"

namespace scopa {

void GuideBanner::SetText(const std::string& str) {
    if (text) text->SetText(str);
}

void GuideBanner::ShowButton() {
    if (buttons) buttons->SetActive(true);
}

void GuideBanner::HideButton() {
    if (buttons) buttons->SetActive(false);
}

}  // namespace scopa
