#pragma once
// CardCatcher: animates captures. The played card flies onto the cards it takes, they
// gather under it, then all fly face down into the credited seat's pile (the card that made
// a scopa staying face up). It also animates the final sweep of the table. `animDt` is the
// capture's length at normal speed; the next turn waits animDt × f.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace scopa {

class Card;
class PlayerInfo;

class CardCatcher : public engine::Component<CardCatcher> {
public:
    engine::Ref<PlayerInfo> targetPlayer;
    engine::Ref<engine::Node> target;
    bool scopa = false;
    float animDt = 0;
    float sizex = 56;

    void SetCardCatcher(engine::Node* trans, PlayerInfo* target, bool isScopa);
    void Add(const std::vector<Card*>& tableCards, Card* playerCard);
    void MoveCard(const std::vector<engine::Ref<Card>>& tableCards, Card* playerCard, engine::Node* target);
    void AddRest(const std::vector<Card*>& tableCards);

    // A capture of n cards takes 1.8 + 0.1 × (n − 1) s, plus 0.25 s to gather two or more.
    static float CaptureDuration(int n);

private:
    // Phase 2 for a given seat: a capture keeps its own seat, pile and scopa even when the next
    // capture has already set the catcher up for another seat (at game speed 0).
    void MoveToPile(const std::vector<engine::Ref<Card>>& tableCards, Card* playerCard, PlayerInfo* seat,
                    engine::Node* pile, bool isScopa);
    float PileCardWidth(const engine::Node* pile) const;
    void RestPhaseTwo(std::vector<engine::Ref<Card>> cards);
};

}  // namespace scopa
