#pragma once
// Dealer_Guide: the scripted deal of the guided first game. Not built yet; the guide flag
// is never set, so the match flow never hands over to it.
#include "engine/Behaviour.h"

namespace scopa {

class Dealer_Guide : public engine::Component<Dealer_Guide> {
public:
    void NewGame() {}
    void InitPlayerCard(int) {}
};

}  // namespace scopa
