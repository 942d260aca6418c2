#pragma once
// TableCards: the face-up cards between the seats, as an ordered list of slots. A slot
// holds a live card or a hole (a captured card's slot). Cards dealt or laid go into the
// first hole or a new slot; captured cards are handed to the capture animation as moving
// copies; a re-rank moves holes behind the live cards; the layout puts up to three rows.
//
// The dealer keeps a name-only copy of the slots (Dealer::tableCards) that every change
// here updates the same way.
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
    std::vector<std::string> cards_name;
    float sizex = 110;

    void InitTable();
    void SetTableCard(const std::vector<std::string>& cards);
    void AddTableCard(const std::string& cardname, Dealer* dealer);
    void AddTableCard(Card* card);
    std::vector<Card*> CatchCards(const std::vector<int>& index);
    void RerankTableCard();
    std::vector<Card*> GetCards(const std::vector<int>& index) const;
    engine::Vec2 GetCardPositon(int i) const;
    void UpdatePosition(float delay, int undoIndex);
    int GetCardCount() const;
    bool ContainsCardValue(const Card* card) const;

    // The slots as card records, for the capture arithmetic.
    CardList Slots() const;

private:
    Card* MakeCard();
    float TemplateWidth() const;
    float TemplateHeight() const;
};

}  // namespace scopa
