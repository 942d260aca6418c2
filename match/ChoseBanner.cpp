/*
 * Shows the capture sets open to one played card as tappable groups and sends the picked set back
 * to the dealer. Open builds the groups and lifts the card, Update keeps a copy of it in place
 * each frame, and OnClickCard passes the chosen indices on before Close tears everything down. The
 * groups and the copy belong to the banner, so both opening and closing destroy what is left of
 * them.
 */
#include "match/ChoseBanner.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Tween.h"
#include "match/CardGroup.h"
#include "match/Dealer.h"
#include "presentation/Card.h"
#include "presentation/CardCopy.h"

namespace scopa {

void ChoseBanner::Open(Card* target, const std::vector<engine::Ref<Card>>& tableGroup,
                       const std::vector<CaptureSet>& groupIndex) {
    node()->SetActive(true);
    SetGroups(tableGroup, groupIndex);
    targetCard = target;
    // Lift the card waiting for its capture, so the player sees which one is played; the
    // shade would dim it with the rest of the hand, so a copy shows it above the shade.
    if (target) {
        engine::Tween::MoveLocalY(target->node(), target->node()->localPosition.y + kLift, 0.15f);
        if (playedCopy) engine::Destroy(playedCopy.get());
        playedCopy = CopyCardInto(target, node(), false);
        playedCopy->name = "played";
    }
}

void ChoseBanner::Update() {
    if (playedCopy && targetCard) PlaceOver(playedCopy.get(), targetCard->node());
}

void ChoseBanner::SetGroups(const std::vector<engine::Ref<Card>>& tableGroup, const std::vector<CaptureSet>& groupIndex) {
    for (auto& g : groupList)
        if (g) engine::Destroy(g->node());
    groupList.clear();
    int count = static_cast<int>(groupIndex.size());
    // Rounds up, so 4 groups need (4 + 2) / 3 = 2 rows. The ribbon is then 330 + 250 = 580 high
    // and the title sits at 290 - 35 = 255.
    int rows = (count + kGroupsPerRow - 1) / kGroupsPerRow;
    if (ribbon) {
        ribbon->size.y = kRibbonHeight + kRowSpacing * static_cast<float>(std::max(0, rows - 1));
        if (engine::Node* title = node()->Find("title")) title->localPosition.y = ribbon->size.y / 2 - 35;
    }
    for (int i = 0; i < count; ++i) {
        engine::Node* n = engine::Instantiate(*cardGroupPref, layout.get());
        n->name = "group_" + std::to_string(i);
        n->SetActive(true);
        // Groups sit side by side, a few to a row, centred in the banner.
        int row = i / kGroupsPerRow;
        // The last row may be short and is centred on its own count. With 4 groups, the first row
        // gets columns -1, 0 and 1 at y 125, and the fourth group stands alone at column 0, y
        // -125.
        int inRow = std::min(kGroupsPerRow, count - row * kGroupsPerRow);
        float col = static_cast<float>(i % kGroupsPerRow) - static_cast<float>(inRow - 1) / 2;
        float y = (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * kRowSpacing;
        n->localPosition = {col * kGroupSpacing, y, 0};
        auto* group = n->GetComponent<CardGroup>();
        group->SetCards(tableGroup, groupIndex[static_cast<size_t>(i)]);
        groupList.emplace_back(group);
    }
}

void ChoseBanner::OnClickCard(const std::vector<int>& targetIndex) {
    choseIndex = targetIndex;
    // Runs before Close, so the capture is already under way when the groups and the copy
    // disappear.
    if (Dealer::single) Dealer::single->CatchChoseCard(targetCard.get(), targetIndex);
    Close();
}

void ChoseBanner::Close() {
    for (auto& g : groupList)
        if (g) engine::Destroy(g->node());
    groupList.clear();
    if (playedCopy) engine::Destroy(playedCopy.get());
    playedCopy = nullptr;
    node()->SetActive(false);
}

bool ChoseBanner::isOpen() const { return node()->activeSelf(); }

}  // namespace scopa
