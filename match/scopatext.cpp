/*
 * Checks each frame that the top seat is inactive or unset and no results are showing, and
 * switches the image only on a change.
 */
#include "match/scopatext.h"

#include "engine/Node.h"
#include "match/PlayerInfo.h"
#include "match/RoundResults.h"

namespace scopa {

void scopatext::Update() {
    if (!image) return;
    bool topShown = playerup && playerup->node()->activeInHierarchy();
    bool results = RoundResults::current && RoundResults::current->Showing();
    bool show = !topShown && !results;
    if (image->activeSelf() != show) image->SetActive(show);
}

}  // namespace scopa
