/*
 * Keeps the table's card objects in step with the match and tweens them to their places. Additions
 * fill or append a slot; captures turn slots into disabled holes and hand out copies. FollowMatch
 * sorts the objects by the match's table, so the match must already be updated when a laid card is
 * added or cards are caught. Places depend on the number of enabled cards, so a change in that
 * number calls for UpdatePosition.
 */
#include "match/TableCards.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Tween.h"
#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "presentation/Card.h"
#include "presentation/CardViewCtrl.h"
#include "settings/GameSettings.h"

namespace scopa {

using engine::Node;
using engine::Tween;
using engine::Vec2;

namespace {
constexpr float kDealMove = 0.25f;     // a card's move into its slot, × f
constexpr float kRelayout = 0.3f;      // the closing-up of the slots, × f
constexpr float kCloseUpDelay = 1.35f;  // after a capture, × f (and × f again by UpdatePosition)
constexpr float kColumnPitch = 1.1f;   // in card widths
}  // namespace

float TableCards::TemplateWidth() const {
    if (!cardPref) return sizex;
    if (auto* c = cardPref->GetComponent<Card>()) return c->pictureWidth();
    return cardPref->size.x;
}

float TableCards::TemplateHeight() const {
    if (!cardPref) return sizex * 1.7f;
    if (auto* c = cardPref->GetComponent<Card>()) return c->pictureHeight();
    return cardPref->size.y;
}

// cardPref must be set and carry a Card: it is dereferenced here, and the callers use the result
// without a null check.
Card* TableCards::MakeCard() {
    Node* n = engine::Instantiate(*cardPref, node());
    n->SetActive(true);
    n->localPosition = {0, 0, 0};
    n->localEulerAngles = {0, 0, 0};
    return n->GetComponent<Card>();
}

void TableCards::InitTable() {
    for (auto& c : tableCards)
        if (c) engine::Destroy(c->node());
    tableCards.clear();
}

std::vector<std::string> TableCards::Names() const {
    std::vector<std::string> out;
    for (auto& c : tableCards) out.push_back(c && c->cardenable ? c->card_name : "");
    return out;
}

// Disabled cards are skipped, so an empty name does not find a hole; the first match wins.
int TableCards::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < tableCards.size(); ++i)
        if (tableCards[i] && tableCards[i]->cardenable && tableCards[i]->card_name == name) return static_cast<int>(i);
    return -1;
}

int TableCards::IndexOf(CardId card) const {
    for (size_t i = 0; i < tableCards.size(); ++i)
        if (tableCards[i] && tableCards[i]->cardenable && tableCards[i]->id == card) return static_cast<int>(i);
    return -1;
}

bool TableCards::FollowsMatch() const {
    // The named slots, in order, are the first objects, each shown by its own card: the
    // rebuild below would put them back where they are and keep the rest behind them.
    const auto& names = Dealer::single->match().tableCards;
    // k counts named cards while j counts slots, holes included: a match of A, hole, B accepts the
    // objects A, B, hole and rejects A, hole, B.
    size_t k = 0;
    for (size_t j = 0; j < names.size(); ++j) {
        CardId card = names[j];
        if (card.none()) continue;
        if (k >= tableCards.size() || !tableCards[k] || !tableCards[k]->cardenable || tableCards[k]->id != card)
            return false;
        for (size_t e = 0; e < k; ++e)
            if (tableCards[e]->id == card) return false;  // a card twice: the rebuild drops one
        ++k;
    }
    return true;
}

void TableCards::FollowMatch() {
    Dealer* dealer = Dealer::single;
    // The null check has to come first, as FollowsMatch dereferences Dealer::single.
    if (!dealer || FollowsMatch()) return;
    std::vector<engine::Ref<Card>> ordered;
    ordered.reserve(tableCards.size());
    std::vector<bool> placed(tableCards.size(), false);
    for (CardId c : dealer->match().tableCards) {
        if (c.none()) continue;
        int k = IndexOf(c);
        // A card the match names may have no object here yet, as when a laid card is still to be
        // added; it is passed over.
        if (k < 0 || placed[static_cast<size_t>(k)]) continue;
        ordered.push_back(tableCards[static_cast<size_t>(k)]);
        placed[static_cast<size_t>(k)] = true;
    }
    // Holes (and anything the match does not name) keep their order behind the cards.
    for (size_t i = 0; i < tableCards.size(); ++i)
        if (!placed[i]) ordered.push_back(tableCards[i]);
    tableCards = std::move(ordered);
}

void TableCards::SetTableCard(const std::vector<CardId>& cards) {
    // Appends to what is there, so InitTable has to run first when a table is to be replaced.
    for (CardId c : cards) AddTableCard(c.name(), Dealer::single);
}

void TableCards::AddTableCard(const std::string& cardname, Dealer* dealer) {
    float f = GameSettings::sec();
    Card* card = MakeCard();
    tableCards.emplace_back(card);
    card->SetCard(cardname);
    Node* n = card->node();
    if (dealer && dealer->BaseTrans) n->SetPosition(dealer->BaseTrans->position());
    Tween::Scale(n, sizex / card->pictureWidth(), kDealMove * f);
    card->back_state();
    // The card can be destroyed before it lands, by InitTable for instance; the callback tests
    // this reference before turning it over.
    engine::Ref<Card> self = card;
    Vec2 target = GetCardPositon(static_cast<int>(tableCards.size()) - 1);
    Tween::MoveLocal(n, target, kDealMove * f).OnComplete([self] {
        if (self) self->Front(0, 0);
    });
}

void TableCards::AddTableCard(Card* card) {
    float f = GameSettings::sec();
    Dealer* dealer = Dealer::single;
    Node* n = card->node();
    FollowMatch();
    // The match put the card into its first hole, or a new slot behind the others.
    int k = -1;
    if (dealer) {
        const auto& slots = dealer->match().tableCards;
        auto at = std::find(slots.begin(), slots.end(), CardId(card->card_name));
        if (at != slots.end()) k = static_cast<int>(at - slots.begin());
    }
    // k stays -1 without a dealer or when the match does not name the card; then, as with an index
    // past the end, the card gets a new last slot.
    bool intoHole = k >= 0 && k < static_cast<int>(tableCards.size());
    n->SetParent(node());
    if (intoHole) {
        if (tableCards[static_cast<size_t>(k)]) engine::Destroy(tableCards[static_cast<size_t>(k)]->node());
        tableCards[static_cast<size_t>(k)] = card;
    } else {
        tableCards.emplace_back(card);
        k = static_cast<int>(tableCards.size()) - 1;
    }
    Tween::MoveLocal(n, GetCardPositon(k), kDealMove * f);
    Tween::Rotate(n, {0, 0, 0}, kDealMove * f);
    Tween::Scale(n, sizex / card->pictureWidth(), kDealMove * f);
    card->Front(0, 0);
    // Slot k is left out because its own move was started above; the other cards make room without
    // delay.
    UpdatePosition(0, k);
    card->belongs = nullptr;
}

std::vector<Card*> TableCards::CatchCards(const std::vector<std::string>& names) {
    std::vector<Card*> clones;
    for (auto& name : names) {
        int i = IndexOf(name);
        if (i < 0) continue;
        Card* slot = tableCards[static_cast<size_t>(i)].get();
        // The copy is taken before the slot is disabled and emptied, or it would be a copy of a
        // hole. It does not enter tableCards, so InitTable will not destroy it.
        Node* copy = engine::Instantiate(*slot->node(), slot->node()->parent());
        clones.push_back(copy->GetComponent<Card>());
        slot->SetEnable(false);
        slot->SetCard("");
    }
    // Has to follow the loop: the captured slots are holes by now and can go behind the remaining
    // cards.
    FollowMatch();
    // With f = 0.5 the wait comes to 1.35 × 0.5 × 0.5, about 0.34. The -1 excludes no slot.
    UpdatePosition(kCloseUpDelay * GameSettings::sec(), -1);
    return clones;
}

std::vector<Card*> TableCards::CardsNamed(const std::vector<std::string>& names) const {
    std::vector<Card*> out;
    for (auto& name : names)
        if (int i = IndexOf(name); i >= 0) out.push_back(tableCards[static_cast<size_t>(i)].get());
    return out;
}

// Indices out of range are dropped, so the result may be shorter than the request; disabled slots
// are returned, unlike in CardsNamed.
std::vector<Card*> TableCards::GetCards(const std::vector<int>& index) const {
    std::vector<Card*> out;
    for (int i : index)
        if (i >= 0 && i < static_cast<int>(tableCards.size()) && tableCards[static_cast<size_t>(i)])
            out.push_back(tableCards[static_cast<size_t>(i)].get());
    return out;
}

TableCards::Grid TableCards::CurrentGrid() const {
    float w = TemplateWidth(), h = TemplateHeight();
    float p = CardViewCtrl::cardview_id() == 1 ? h : 1.1f * h;
    return {w, p, static_cast<float>(GetCardCount())};
}

Vec2 TableCards::GetCardPositon(int i) const { return SlotPosition(CurrentGrid(), i); }

// c is a card's left edge in column pitches from the centre, and the added 0.5 gives its middle.
// Three cards get c = -1.5, -0.5, 0.5, so x = -1.1w, 0, 1.1w. With six, slots 4 and 5 form the
// lower row at x = -0.55w and 0.55w, y = -p/2. Holes must stand last, since i counts slots but n
// only enabled cards.
Vec2 TableCards::SlotPosition(const Grid& g, int i) {
    float w = g.width, p = g.rowPitch, n = g.count;
    float col = static_cast<float>(i % 4);
    float c, y;
    if (n <= 4) {
        c = col - n / 2;
        y = 0;
    } else if (n <= 8) {
        if (i <= 3) {
            c = col - 2;
            y = p / 2;
        } else {
            c = col - (n - 4) / 2;
            y = -p / 2;
        }
    } else {
        if (i <= 3) {
            c = col - 2;
            y = p;
        } else if (i <= 7) {
            c = col - 2;
            y = 0;
        } else {
            c = col - (n - 8) / 2;
            y = -p;
        }
    }
    return {kColumnPitch * w * (c + 0.5f), y};
}

void TableCards::UpdatePosition(float delay, int undoIndex) {
    float f = GameSettings::sec();
    Grid grid = CurrentGrid();
    for (size_t i = 0; i < tableCards.size(); ++i) {
        if (static_cast<int>(i) == undoIndex || !tableCards[i]) continue;
        Tween::MoveLocal(tableCards[i]->node(), SlotPosition(grid, static_cast<int>(i)), kRelayout * f)
            .Ease(engine::Ease::OutQuad)
            .Delay(delay * f);
    }
}

int TableCards::GetCardCount() const {
    return static_cast<int>(std::count_if(tableCards.begin(), tableCards.end(), [](auto& c) { return c && c->cardenable; }));
}

CardList TableCards::Slots() const {
    CardList out;
    out.reserve(tableCards.size());
    for (auto& c : tableCards) out.push_back(c.get());
    return out;
}

// A null card gives false; otherwise one non-empty result for the card's value is enough.
bool TableCards::ContainsCardValue(const Card* card) const {
    return card && !CaculateCard::CaculateCardSum(Slots(), card->value).empty();
}

}  // namespace scopa
