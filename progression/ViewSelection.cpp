/*
 * Keeps the choice's flag and its highlight in step; without a frame only the flag changes.
 */
#include "progression/ViewSelection.h"

#include "engine/Node.h"

namespace scopa {

void ViewSelection::OnSelect() {
    selected = true;
    if (frame) frame->SetActive(true);
}

void ViewSelection::Unselect() {
    selected = false;
    if (frame) frame->SetActive(false);
}

}  // namespace scopa
