#include "match/scopatext.h"

#include "engine/Node.h"
#include "match/PlayerInfo.h"
#include "scoring/EndPanel.h"

namespace scopa {

void scopatext::Update() {
    if (!image) return;
    bool topShown = playerup && playerup->node()->activeInHierarchy();
    bool results = EndPanel::single && EndPanel::single->node()->activeInHierarchy();
    bool show = !topShown && !results;
    if (image->activeSelf() != show) image->SetActive(show);
}

}  // namespace scopa
