#pragma once
// Dealer_Guide: the scripted deal of the guided first game. While the guide runs, the match
// flow hands it the set-up of the match: two seats, and a round dealt from a fixed list in
// its order, one card at a time, so that every step of the guide finds the cards it talks
// about. Turns, captures, later deals and scoring stay with the round.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "rules/CardId.h"

namespace scopa {

class Dealer;

class Dealer_Guide : public engine::Component<Dealer_Guide> {
public:
    engine::Ref<::scopa::Dealer> Dealer;
    // Dealt from the front: the human and the computer take every other card, then the
    // table takes four; each later hand takes the next six.
    std::vector<CardId> guidecardList = {
        "c-4", "h-9", "d-6", "h-2", "d-9", "d-5", "h-7", "s-1", "d-3", "h-6",   // hand 1 and the table
        "s-5", "s-2", "d-7", "h-4", "c-6", "h-3", "d-8", "s-8", "h-10", "c-7",  // hands 2, 3 (part)
        "d-2", "c-2", "s-9", "s-3", "d-10", "s-4", "s-7", "c-5", "s-6", "c-10", // hands 3, 4, 5 (part)
        "h-5", "c-8", "d-1", "s-10", "h-8", "c-3", "c-1", "c-9", "d-4", "h-1"}; // hands 5, 6

    // Sets up the guide match and starts its first deal (the match flow's NewGame has seated
    // the match and returns after this).
    void NewGame();
    void InitPlayer(int playerCount);  // always the human and the computer opposite
};

}  // namespace scopa
