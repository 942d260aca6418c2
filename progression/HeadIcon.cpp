/*
 * Shows the chosen avatar with a rank badge and opens the profile on a click. Both pictures are
 * set at Start and on each avatar change.
 */
#include "progression/HeadIcon.h"

#include "engine/Node.h"
#include "engine/Resources.h"
#include "presentation/AudioManager.h"
#include "progression/HeadPanel.h"
#include "progression/Profile.h"
#include "progression/RankMenu.h"

namespace scopa {

void HeadIcon::Start() {
    Init();
    token_ = HeadPanel::onHeadIconChange().Subscribe([this] { Init(); });
}

// The badge depends on RankMenu::maxPoint, which the avatar event does not track, so it is read
// again here.
void HeadIcon::OnEnable() { SetIconLevel(); }

void HeadIcon::OnDestroy() {
    if (token_) HeadPanel::onHeadIconChange().Unsubscribe(token_);
    token_ = 0;
}

void HeadIcon::Init() {
    SetHead();
    SetIconLevel();
}

void HeadIcon::SetHead() {
    if (head) head->sprite = engine::Resources::LoadSprite(HeadPanel::AvatarPicture(HeadPanel::selectIndex()));
}

void HeadIcon::SetIconLevel() {
    int tier = RankMenu::GetIconType(RankMenu::maxPoint());
    // A tier without an icon leaves the current badge in place.
    if (iconLev && tier >= 0 && tier < static_cast<int>(levelIcons.size())) iconLev->sprite = levelIcons[static_cast<size_t>(tier)];
}

void HeadIcon::OnClick() {
    AudioManager::PlayClick();
    if (Profile::single) Profile::single->Open();
}

}  // namespace scopa
