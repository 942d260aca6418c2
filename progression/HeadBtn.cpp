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

void HeadBtn::BeSelected() {
    if (frame) {
        frame->SetActive(true);
        frame->sprite = frame_green;
    }
    Tint(headicon, engine::Color::White());
    Tint(bg, engine::Color::White());
    if (adbtn) adbtn->SetActive(false);
}

void HeadBtn::Unlocked() {
    if (frame) {
        frame->SetActive(true);
        frame->sprite = frame_orange;
    }
    Tint(headicon, engine::Color::White());
    Tint(bg, engine::Color::White());
    if (adbtn) adbtn->SetActive(false);
}

void HeadBtn::OnClick() {
    if (selected()) return;
    if (headPanel) headPanel->OnClickHeadIcon(index);
}

}  // namespace scopa
