#pragma once
// RatePanel: the rating prompt after the first, fourth and tenth finished game — five
// stars, a rate button and a later button. Five stars open the game's page in the app
// store; any rating closes the prompt for good ("AlreadyRate").
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace scopa {

class Panel;

class RatePanel : public engine::Component<RatePanel> {
public:
    static inline RatePanel* single = nullptr;
    std::vector<engine::Ref<engine::Node>> stars;  // the lit star pictures, first star first
    engine::Ref<engine::Node> panel;               // what shakes when nothing was chosen
    int rate = 5;
    engine::Ref<engine::Node> rateBtn, laterBtn;
    bool isBounce = false;
    engine::Ref<Panel> panelBehaviour;

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void Update() override;

    void Open();  // only after finished games 1, 4 and 10, and never once rated
    void OnClickStar(int n);
    void OnRateBtnClick();
    void CloseRatePanel();
    void RatePoint(int n);
    // The buttons shown, side by side and centred under the stars.
    void PlaceButtons();

    static constexpr const char* kAlreadyRateKey = "AlreadyRate";
    static constexpr float kGrow = 0.15f;
    static constexpr float kButtonPitch = 270;  // from one button's centre to the next
    static constexpr float kShake = 0.2f;
    static constexpr float kShakeWidth = 5;
    static constexpr float kShakeHalfPeriod = 0.05f;

private:
    float shakeStart_ = 0;
    bool rated_ = false;  // this opening has given its rating
    float restX_ = 0;
};

}  // namespace scopa
