#pragma once
// FairDealBadge: where the player meets the verifiable deal. In the top bar it shows the deal
// code (the commitment) of the round in play; on the results panel, the seed the round was
// dealt from. A tap opens the explanation. Hidden when the round has no seed (the guide's
// scripted deal, a resumed round whose seed was lost), and in the top bar whenever the bar is.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace scopa {

class FairDealPanel;

class FairDealBadge : public engine::Component<FairDealBadge> {
public:
    engine::Ref<engine::Node> chip;   // the part shown, which takes the tap
    engine::Ref<engine::Node> label;
    engine::Ref<FairDealPanel> panel;
    engine::Ref<engine::Node> barButton;  // in the top bar: one of its buttons, shown when the bar is
    bool reveal = false;    // on the results panel: the seed, not the code
    std::string titleKey;   // the words before the seed on the results panel

    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void OnClick();

private:
    void Refresh();
    std::optional<uint64_t> shown_;
    engine::HeldToken languageToken_;
};

}  // namespace scopa
