#pragma once
// CardBase: the deck pile beside the table — a card back with the number of cards still
// to be dealt. It slides out while cards are dealt and disappears when the deck is empty.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "rules/GameConstants.h"

namespace scopa {

class CardBase : public engine::Component<CardBase> {
public:
    engine::Ref<engine::Node> restNum;  // label with the count
    engine::Ref<engine::Node> backImg;  // the pile's card back (it slides)
    engine::Ref<engine::Node> underImg; // the card under it, seen while it slides
    engine::Ref<engine::Node> pile;     // everything that shows the pile; hidden at 0
    engine::Sprite backSprite;
    int count = kDeckSize;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    void Init();
    void Init(int cards);
    void SetRestNum(int i);
    void Add(int i);
    void Show();
    void Hide();
    void OnViewChange();

private:
    void ShowBack(const engine::Sprite& s);
    float restX_ = 0;  // where the back rests; Show and Hide slide relative to it
    engine::Event<>::Token viewToken_ = 0;
};

}  // namespace scopa
