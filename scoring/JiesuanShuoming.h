#pragma once
// JiesuanShuoming: the scoring explanation — five localised paragraphs, refreshed each
// time it is opened (the coins paragraphs read "diamonds" with the French deck).
#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace scopa {

class JiesuanShuoming : public engine::Component<JiesuanShuoming> {
public:
    engine::Ref<engine::Node> score1, score2, score3, score4, score5;
    void OnEnable() override;
};

}  // namespace scopa
