#include "services/RatePanel.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "platform/Platform.h"
#include "presentation/AudioManager.h"
#include "presentation/Panel.h"
#include "services/FlurryMsg.h"
#include "services/StoreListing.h"
#include "settings/MPlayerPrefs.h"
#include "settings/ProfileData.h"

namespace scopa {

void RatePanel::Awake() { single = this; }

void RatePanel::OnDestroy() {
    // Another panel may have registered itself since, so only the current holder clears the
    // pointer.
    if (single == this) single = nullptr;
}

void RatePanel::OnEnable() {
    // Nothing is chosen for the player: rating before a star is tapped only shakes the panel.
    rate = 0;
    rated_ = false;
    RatePoint(0);
    if (rateBtn) rateBtn->SetActive(true);
    if (laterBtn) laterBtn->SetActive(true);
    PlaceButtons();
}

void RatePanel::PlaceButtons() {
    std::vector<engine::Node*> shown;
    for (auto* b : {laterBtn.get(), rateBtn.get()})
        if (b && b->activeSelf()) shown.push_back(b);
    const float first = -kButtonPitch * static_cast<float>(shown.size() - 1) / 2;
    for (size_t i = 0; i < shown.size(); ++i) shown[i]->localPosition.x = first + kButtonPitch * static_cast<float>(i);
}

void RatePanel::Open() {
    if (MPlayerPrefs::GetBool(kAlreadyRateKey)) return;
    int finished = ProfileData::gameEndCount();
    if (finished != 1 && finished != 4 && finished != 10) return;
    if (panelBehaviour) panelBehaviour->Open();
}

void RatePanel::RatePoint(int n) {
    for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
        engine::Node* star = stars[static_cast<size_t>(i)].get();
        if (!star) continue;
        if (i < n) {
            // Only a dark star grows in: going from 2 to 4 animates the third and fourth and
            // leaves the first two still.
            if (star->alpha < 0.1f) {
                engine::Tween::KillAll(star);
                star->localScale = {0, 0, 1};
                engine::Tween::Scale(star, engine::Vec3{1, 1, 1}, kGrow).Ease(engine::Ease::OutBack);
            }
            star->alpha = 1;
        } else {
            // A growth still running would keep changing the scale after the reset below.
            engine::Tween::KillAll(star);
            star->alpha = 0;
            star->localScale = {1, 1, 1};
        }
    }
}

void RatePanel::OnClickStar(int n) {
    rate = n;
    RatePoint(n);
    if (rateBtn) rateBtn->SetActive(n > 0);
    if (laterBtn) laterBtn->SetActive(n <= 0);
    PlaceButtons();
}

void RatePanel::OnRateBtnClick() {
    // The panel takes taps while it closes: the rating is given once.
    if (isBounce || rated_) return;
    if (rate <= 0) {
        isBounce = true;
        shakeStart_ = static_cast<float>(engine::Time::time);
        restX_ = panel ? panel->localPosition.x : 0;
        return;
    }
    rated_ = true;
    MPlayerPrefs::SetBool(kAlreadyRateKey, true);
    FlurryMsg::Report_RateStar(std::to_string(rate));
    if (rate >= 5) Platform::urls().Open(StoreListing::ListingUrl());
    CloseRatePanel();
}

void RatePanel::CloseRatePanel() {
    AudioManager::PlayClick();
    if (panelBehaviour) panelBehaviour->Close();
}

void RatePanel::Update() {
    if (!isBounce) return;
    float t = static_cast<float>(engine::Time::time) - shakeStart_;
    if (t >= kShake - 1e-6f) {
        if (panel) panel->localPosition.x = restX_;
        isBounce = false;
        return;
    }
    // A half swing takes 0.05 s, so the 0.2 s shake makes two full swings, 5 units to either side.
    if (panel) panel->localPosition.x = restX_ + kShakeWidth * std::sin(t * 3.14159265f / kShakeHalfPeriod);
}

}  // namespace scopa
