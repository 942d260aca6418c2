/*
 * Sets the pictures of a frame and its gem, and lights the gem by activating its node, so the
 * node's active state is the one record of being lit. Each call that changes the light first kills
 * the gem's tweens, so an unfinished pop cannot resize it afterwards.
 */
#include "progression/lightSpot.h"

#include "engine/Node.h"
#include "engine/Tween.h"

namespace scopa {

void lightSpot::Init(int icontype, bool topRank) {
    if (type && icontype >= 0 && icontype < static_cast<int>(rankType.size()))
        type->sprite = rankType[static_cast<size_t>(icontype)];
    if (spot) spot->sprite = topRank ? specialGem : normalGem;
}

void lightSpot::TurnOn() {
    if (!spot) return;
    engine::Tween::KillAll(spot.get());
    spot->localScale = {1, 1, 1};
    spot->SetActive(true);
}

void lightSpot::TurnOff() {
    if (!spot) return;
    engine::Tween::KillAll(spot.get());
    spot->SetActive(false);
}

void lightSpot::TurnOnAnim() {
    if (!spot) return;
    engine::Node* gem = spot.get();
    engine::Tween::KillAll(gem);
    gem->SetActive(true);
    gem->localScale = {0, 0, 1};
    // The settling tween starts only once the overshoot has completed.
    engine::Tween::Scale(gem, engine::Vec3{kPopScale, kPopScale, 1}, kPopUp).OnComplete([gem] {
        engine::Tween::Scale(gem, engine::Vec3{1, 1, 1}, kPopDown);
    });
}

bool lightSpot::lit() const { return spot && spot->activeSelf(); }

}  // namespace scopa
