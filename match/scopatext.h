#pragma once
// scopatext: the game's name at the top of the table, shown where the top seat would sit
// when nobody sits there, and hidden under the results.
#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace scopa {

class PlayerInfo;

class scopatext : public engine::Component<scopatext> {
public:
    engine::Ref<PlayerInfo> playerup;
    engine::Ref<engine::Node> image;  // the caption picture (this node's child)
    void Update() override;
};

}  // namespace scopa
