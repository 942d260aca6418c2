/*
 * Shows the undealt pile and counts it down. Init sets the count, Add takes one card off, and
 * SetRestNum turns the number into what is visible. Show and Hide slide the top back out and home
 * again, and a deck change reloads the back picture.
 */
#include "presentation/CardBase.h"

#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "presentation/CardViewCtrl.h"

namespace scopa {

using engine::Tween;

namespace {
constexpr float kSlide = 30;        // how far the back slides out while dealing
constexpr float kSlideTime = 0.2f;
}  // namespace

void CardBase::Awake() {
    // Must be read before the first slide, since Show and Hide both aim relative to it.
    if (backImg) restX_ = backImg->localPosition.x;
}

void CardBase::OnEnable() {
    backSprite = CardViewCtrl::GetBackSprite();
    ShowBack(backSprite);
}

void CardBase::Start() {
    viewToken_ = CardViewCtrl::AddViewChangeCallback([this] { OnViewChange(); });
}

void CardBase::OnDestroy() {
    if (viewToken_) CardViewCtrl::RemoveCallback(viewToken_);
    viewToken_ = 0;
}

void CardBase::Init() {
    count = kDeckSize;
    SetRestNum(kDeckSize);
}

void CardBase::Init(int cards) {
    count = cards;
    SetRestNum(count);
    OnViewChange();
}

void CardBase::SetRestNum(int i) {
    if (restNum) restNum->SetText(std::to_string(i));
    // At 1 the lower back goes, as nothing lies under the last card; at 0 the whole pile goes.
    if (pile) pile->SetActive(i != 0);
    if (underImg) underImg->SetActive(i > 1);
}

// The argument is ignored: one call is one card, so 40 becomes 39.
void CardBase::Add(int) {
    count = count - 1;
    SetRestNum(count);
}

// Slides are measured from the resting place, so an interrupted deal cannot make the pile drift.
void CardBase::Show() {
    if (backImg) Tween::MoveLocalX(backImg.get(), restX_ + kSlide, kSlideTime);
}

void CardBase::Hide() {
    if (backImg) Tween::MoveLocalX(backImg.get(), restX_, kSlideTime);
}

void CardBase::OnViewChange() {
    backSprite = engine::Resources::LoadSprite(CardViewCtrl::BackPath(CardViewCtrl::cardview_id()));
    ShowBack(backSprite);
}

void CardBase::ShowBack(const engine::Sprite& s) {
    for (auto* img : {backImg.get(), underImg.get()}) {
        if (!img) continue;
        img->sprite = s;
        // The height stays fixed and the width follows the picture's proportions.
        if (s && s.height() > 0) img->size.x = img->size.y * (s.width() / s.height());
    }
}

}  // namespace scopa
