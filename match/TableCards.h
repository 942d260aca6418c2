#pragma once
// TableCards: the face-up cards between the seats — one card object for each slot of the
// match's table (MatchState::tableCards), a disabled one for a hole. It shows what the rules
// did to the table: cards dealt or laid move into their slot, captured cards are handed to
// the capture animation as moving copies, and the objects follow the slots' order; the
// layout puts up to three rows.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "rules/CaculateCard.h"

namespace scopa {

class Card;
class Dealer;

class TableCards : public engine::Component<TableCards> {
public:
    engine::Ref<engine::Node> cardPref;
    std::vector<engine::Ref<Card>> tableCards;
    engine::Ref<engine::Node> up_checkPoint;
    engine::Ref<engine::Node> down_checkPoint;
    float sizex = 110;

    void InitTable();
    // Card objects for the slots of a restored table, holes included.
    void SetTableCard(const std::vector<CardId>& cards);
    // A dealt card flies from the deck pile into the next slot.
    void AddTableCard(const std::string& cardname, Dealer* dealer);
    // A laid card moves from the hand into the slot the match gave it.
    void AddTableCard(Card* card);
    // The captured cards leave their slots (now holes) as moving copies, in the order named.
    std::vector<Card*> CatchCards(const std::vector<std::string>& names);
    // The live card objects of these names, in the order named.
    std::vector<Card*> CardsNamed(const std::vector<std::string>& names) const;
    std::vector<Card*> GetCards(const std::vector<int>& index) const;
    // The names the card objects show, slot by slot ("" for a hole).
    std::vector<std::string> Names() const;
    engine::Vec2 GetCardPositon(int i) const;
    void UpdatePosition(float delay, int undoIndex);
    int GetCardCount() const;
    bool ContainsCardValue(const Card* card) const;

    // The slots as card records, for the capture arithmetic.
    CardList Slots() const;

private:
    Card* MakeCard();
    // Puts the objects in the order of the match's slots, holes last.
    void FollowMatch();
    int IndexOf(const std::string& name) const;
    int IndexOf(CardId card) const;
    // What every slot's place depends on, read once for a whole re-layout.
    struct Grid {
        float width, rowPitch, count;
    };
    Grid CurrentGrid() const;
    static engine::Vec2 SlotPosition(const Grid& g, int i);
    // Whether the objects already stand in the match's order (FollowMatch would keep them).
    bool FollowsMatch() const;
    float TemplateWidth() const;
    float TemplateHeight() const;
};

}  // namespace scopa
