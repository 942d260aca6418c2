#pragma once
// EndScoreTitle: the titles of the results panel's lines. Lines that do not apply (round
// points in a single round, re bello and napola when off) are hidden and the blocks move
// down by one line for each.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace scopa {

class EndScoreTitle : public engine::Component<EndScoreTitle> {
public:
    engine::Ref<engine::Node> text_coin, text_point, text_cardcount, text_stebello, text_scopa, text_rebello,
        text_napola, text_roundPoint, text_lastPoint, winPoint;
    engine::Ref<engine::Node> bg_rebello, bg_napola, bg_roundPoint;
    engine::Ref<engine::Node> list1, list2;
    engine::Vec2 listPos1, listPos2;

    void OnEnable() override;
    void SetTitle();
    std::vector<engine::Node*> FadeTargets() const;

    static constexpr float kLinePitch = 50;
};

}  // namespace scopa
