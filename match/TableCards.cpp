#include "match/TableCards.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Tween.h"
#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "presentation/Card.h"
#include "progression/CardViewCtrl.h"
#include "session/GameSettings.h"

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
    cards_name.clear();
}

void TableCards::SetTableCard(const std::vector<std::string>& cards) {
    for (auto& name : cards) AddTableCard(name, Dealer::single);
}

void TableCards::AddTableCard(const std::string& cardname, Dealer* dealer) {
    float f = GameSettings::sec();
    Card* card = MakeCard();
    tableCards.emplace_back(card);
    card->SetCard(cardname);
    cards_name.push_back(cardname);
    Node* n = card->node();
    if (dealer && dealer->BaseTrans) n->SetPosition(dealer->BaseTrans->position());
    Tween::Scale(n, sizex / card->pictureWidth(), kDealMove * f);
    card->back_state();
    engine::Ref<Card> self = card;
    Vec2 target = GetCardPositon(static_cast<int>(tableCards.size()) - 1);
    Tween::MoveLocal(n, target, kDealMove * f).OnComplete([self] {
        if (self) self->Front(0, 0);
    });
    RerankTableCard();
}

void TableCards::AddTableCard(Card* card) {
    float f = GameSettings::sec();
    Dealer* dealer = Dealer::single;
    Node* n = card->node();
    int k = -1;
    for (size_t i = 0; i < tableCards.size(); ++i)
        if (!tableCards[i] || !tableCards[i]->cardenable) {
            k = static_cast<int>(i);
            break;
        }
    if (k >= 0) {
        Tween::Scale(n, sizex / card->pictureWidth(), kDealMove * f);
        n->SetParent(node());
        if (tableCards[static_cast<size_t>(k)]) engine::Destroy(tableCards[static_cast<size_t>(k)]->node());
        tableCards[static_cast<size_t>(k)] = card;
        cards_name[static_cast<size_t>(k)] = card->card_name;
        if (dealer) dealer->AddTableCard(card->card_name);
        Tween::MoveLocal(n, GetCardPositon(k), kDealMove * f);
        Tween::Rotate(n, {0, 0, 0}, kDealMove * f);
        card->Front(0, 0);
        RerankTableCard();
        UpdatePosition(0, k);
    } else {
        tableCards.emplace_back(card);
        cards_name.push_back(card->card_name);
        if (dealer) dealer->AddTableCard(card->card_name);
        n->SetParent(node());
        int last = static_cast<int>(tableCards.size()) - 1;
        Tween::MoveLocal(n, GetCardPositon(last), kDealMove * f);
        Tween::Rotate(n, {0, 0, 0}, kDealMove * f);
        Tween::Scale(n, sizex / card->pictureWidth(), kDealMove * f);
        card->Front(0, 0);
        RerankTableCard();
        UpdatePosition(0, last);
    }
    card->belongs = nullptr;
}

std::vector<Card*> TableCards::CatchCards(const std::vector<int>& index) {
    std::vector<Card*> clones;
    Dealer* dealer = Dealer::single;
    for (int i : index) {
        if (i < 0 || i >= static_cast<int>(tableCards.size()) || !tableCards[static_cast<size_t>(i)]) continue;
        Card* slot = tableCards[static_cast<size_t>(i)].get();
        Node* copy = engine::Instantiate(*slot->node(), slot->node()->parent());
        clones.push_back(copy->GetComponent<Card>());
        slot->SetEnable(false);
        cards_name[static_cast<size_t>(i)] = "";
        if (dealer) dealer->RemoveTableCards(i);
        slot->SetCard("");
    }
    RerankTableCard();
    if (dealer) dealer->RerankTableCard();
    UpdatePosition(kCloseUpDelay * GameSettings::sec(), -1);
    return clones;
}

void TableCards::RerankTableCard() {
    size_t count = cards_name.size();
    for (size_t index = 0; index + 1 < count; ++index) {
        if (!cards_name[index].empty()) continue;
        for (size_t j = index + 1; j < count; ++j) {
            if (cards_name[j].empty()) continue;
            std::swap(cards_name[index], cards_name[j]);
            if (j < tableCards.size() && index < tableCards.size()) std::swap(tableCards[index], tableCards[j]);
            break;
        }
    }
}

std::vector<Card*> TableCards::GetCards(const std::vector<int>& index) const {
    std::vector<Card*> out;
    for (int i : index)
        if (i >= 0 && i < static_cast<int>(tableCards.size()) && tableCards[static_cast<size_t>(i)])
            out.push_back(tableCards[static_cast<size_t>(i)].get());
    return out;
}

Vec2 TableCards::GetCardPositon(int i) const {
    float w = TemplateWidth(), h = TemplateHeight();
    float p = CardViewCtrl::cardview_id() == 1 ? h : 1.1f * h;
    float n = static_cast<float>(GetCardCount());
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
    for (size_t i = 0; i < tableCards.size(); ++i) {
        if (static_cast<int>(i) == undoIndex || !tableCards[i]) continue;
        Tween::MoveLocal(tableCards[i]->node(), GetCardPositon(static_cast<int>(i)), kRelayout * f)
            .Ease(engine::Ease::OutQuad)
            .Delay(delay * f);
    }
}

int TableCards::GetCardCount() const {
    return static_cast<int>(std::count_if(cards_name.begin(), cards_name.end(), [](auto& s) { return !s.empty(); }));
}

CardList TableCards::Slots() const {
    CardList out;
    out.reserve(tableCards.size());
    for (auto& c : tableCards) out.push_back(c.get());
    return out;
}

bool TableCards::ContainsCardValue(const Card* card) const {
    return card && !CaculateCard::CaculateCardSum(Slots(), card->value).empty();
}

}  // namespace scopa
