#pragma once
// FairDealPanel: the pop-up that explains the verifiable deal — what the deal code (the
// commitment) is, the round's seed once the round is over, and how anyone checks the two.
// Opened from the deal code in the top bar and from the seed on the results panel; the game
// is paused while it is open.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace scopa {

class Panel;

class FairDealPanel : public engine::Component<FairDealPanel> {
public:
    static inline FairDealPanel* single = nullptr;
    engine::Ref<Panel> panelBehaviour;
    engine::Ref<engine::Node> code;  // the commitment
    engine::Ref<engine::Node> seed;  // the seed, or when it will be shown

    void Awake() override { single = this; }
    void OnDestroy() override;
    void Start() override;
    // `reveal`: the round is over and its seed may be shown.
    void Open(bool reveal);
    void Close();

private:
    void Refresh();
    bool reveal_ = false;
    engine::HeldToken languageToken_;
};

}  // namespace scopa
