#pragma once
// GuideSteps: the guided first game as the table reaches it. The table says where the guide
// match has got to, and asks whether the guide holds the flow there to show a step (it then
// goes on by calling Dealer::NextDeal itself). The guide (tutorial/GuideManager) implements it
// and is `current` while it exists; the table calls it only while the guide runs.
#include <vector>

#include "rules/CardId.h"

namespace scopa {

class GuideSteps {
public:
    virtual ~GuideSteps() = default;
    // The guide match is dealt and its first turn, the human's, begins.
    virtual void FirstTurn() = 0;
    // The human's turn begins with this hand.
    virtual void HumansTurn(const std::vector<CardId>& hand) = 0;
    // Every hand is empty: true when the next deal waits for the player.
    virtual bool HoldsDeal() = 0;
    // The deck is done: true when the final sweep waits for the player.
    virtual bool HoldsSweep() = 0;

    static inline GuideSteps* current = nullptr;
};

}  // namespace scopa
