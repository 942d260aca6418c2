#pragma once
// TopUI: the top bar's buttons; hidden while the first guide is offered and while the
// results panel is shown.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace scopa {

class TopUI : public engine::Component<TopUI> {
public:
    std::vector<engine::Ref<engine::Node>> list;
    void Start() override;
    void Update() override;
    // Whether the top bar shows now: not while the first guide is offered or the results are up.
    static bool Shown();
};

}  // namespace scopa
