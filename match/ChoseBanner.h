#pragma once
// ChoseBanner: when the human's card could take more than one set of table cards, the
// banner shows each set as a small fanned group; a tap on a group takes that set.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "rules/CaptureSearch.h"

namespace scopa {

class Card;
class CardGroup;

class ChoseBanner : public engine::Component<ChoseBanner> {
public:
    static inline ChoseBanner* single = nullptr;
    std::vector<int> choseIndex;
    engine::Ref<Card> targetCard;
    engine::Ref<engine::Node> cardGroupPref;
    std::vector<engine::Ref<CardGroup>> groupList;
    engine::Ref<engine::Node> layout;
    engine::Ref<engine::Node> ribbon;  // the banner's background; it grows with the rows of groups
    engine::Ref<engine::Node> playedCopy;  // the card played, kept in sight above the shade

    void Awake() override { single = this; }
    void OnDestroy() override {
        if (single == this) single = nullptr;
    }

    void Open(Card* target, const std::vector<engine::Ref<Card>>& tableGroup, const std::vector<CaptureSet>& groupIndex);
    void SetGroups(const std::vector<engine::Ref<Card>>& tableGroup, const std::vector<CaptureSet>& groupIndex);
    void OnClickCard(const std::vector<int>& targetIndex);
    void Close();
    bool isOpen() const;
    void Update() override;  // the copy follows the card (lifted, or carried back by a drag)

    static constexpr float kGroupSpacing = 236;  // canvas units between group centres
    static constexpr int kGroupsPerRow = 3;
    static constexpr float kRowSpacing = 250;
    static constexpr float kRibbonHeight = 330;
    static constexpr float kLift = 40;
};

}  // namespace scopa
