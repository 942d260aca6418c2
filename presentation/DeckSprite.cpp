/*
 * Picks the picture variant for the deck in use and loads it into the node, once at the start and
 * again on each deck change until it is destroyed.
 */
#include "presentation/DeckSprite.h"

#include "engine/Node.h"
#include "engine/Resources.h"
#include "presentation/CardViewCtrl.h"

namespace scopa {

std::string DeckSprite::PictureFor(const std::string& picture) {
    return CardViewCtrl::cardview_id() == 1 ? picture + "_french" : picture;
}

void DeckSprite::Start() {
    token_ = CardViewCtrl::AddViewChangeCallback([this] { OnViewChange(); });
    // Subscribing reports only later changes, so the first picture is drawn directly.
    OnViewChange();
}

void DeckSprite::OnDestroy() {
    if (token_) CardViewCtrl::RemoveCallback(token_);
    token_ = 0;
}

void DeckSprite::OnViewChange() { node()->sprite = engine::Resources::LoadSprite(PictureFor(picture)); }

}  // namespace scopa
