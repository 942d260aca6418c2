/*
 * Draws one avatar in the state HeadPanel reports and passes clicks on to that panel. SetHeadIcon
 * stores the index before anything else, because selected compares it with the panel's current
 * choice.
 */
#include "progression/HeadBtn.h"

#include "engine/Node.h"
#include "engine/Resources.h"
#include "progression/HeadPanel.h"

namespace scopa {

namespace {
void Tint(const engine::Ref<engine::Node>& n, engine::Color c) {
    if (n) n->color = c;
}
}  // namespace

bool HeadBtn::selected() const { return HeadPanel::selectIndex() == index; }

void HeadBtn::SetHeadIcon(int i) {
    index = i;
    if (headicon) headicon->sprite = engine::Resources::LoadSprite(HeadPanel::AvatarPicture(i));
    // Locked is tested first, so a locked avatar is drawn dimmed even if it is the selected one.
    if (!HeadPanel::IsUnlocked(i)) BeLocked();
    else if (selected()) BeSelected();
    else Unlocked();
}

void HeadBtn::BeLocked() {
    if (frame) frame->SetActive(false);
    engine::Color dim{kLocked, kLocked, kLocked, kLocked};
    Tint(headicon, dim);
    Tint(bg, dim);
    if (adbtn) adbtn->SetActive(true);
}

void HeadBtn::ShowFree(const engine::Sprite& framePicture) {
    if (frame) {
        frame->SetActive(true);
        frame->sprite = framePicture;
    }
    Tint(headicon, engine::Color::White());
    Tint(bg, engine::Color::White());
    if (adbtn) adbtn->SetActive(false);
}

void HeadBtn::BeSelected() { ShowFree(frame_green); }
void HeadBtn::Unlocked() { ShowFree(frame_orange); }

// The chosen avatar ignores clicks; a locked one still reports its index to the panel.
void HeadBtn::OnClick() {
    if (selected()) return;
    if (headPanel) headPanel->OnClickHeadIcon(index);
}

}  // namespace scopa
