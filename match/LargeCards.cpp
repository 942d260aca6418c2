/*
 * Polls the setting and the seat count, and lays the table out anew only when one of them matters.
 * Start must record the scene's own scale, spread and badge places before its first Apply, which
 * overwrites those same fields.
 */
#include "match/LargeCards.h"

#include "engine/Node.h"
#include "engine/Tween.h"
#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "settings/GameSettings.h"

namespace scopa {

using engine::Tween;

namespace {
constexpr float kResize = 0.3f;  // seconds for the cards to reach their new size
}  // namespace

void LargeCards::Start() {
    if (human && human->handTrans) normalHandScale_ = human->handTrans->localScale.x;
    if (human) normalHandSpread_ = human->handSpread;
    for (auto& b : badges)
        if (b.node) b.normal = b.node->localPosition.xy();
    players_ = Dealer::single ? static_cast<int>(Dealer::single->players.size()) : 0;
    Apply(GameSettings::largeCards(), players_, 0);
}

void LargeCards::Update() {
    bool large = GameSettings::largeCards();
    int players = Dealer::single ? static_cast<int>(Dealer::single->players.size()) : players_;
    // With the setting off the seat count changes nothing, so it forces a new layout only while
    // the cards are large.
    if (large != large_ || (large && players != players_)) Apply(large, players, kResize);
    players_ = players;
}

void LargeCards::Apply(bool large, int players, float seconds) {
    large_ = large;
    if (human && human->handTrans) {
        float s = large ? kHandScale : normalHandScale_;
        Tween::Scale(human->handTrans.get(), {s, s, 1}, seconds);
        // Set before UpdatePosition, which works the fan out from handSpread.
        human->handSpread = large ? kHandSpread : normalHandSpread_;
        human->UpdatePosition();
    }
    if (table) {
        float s = large ? TableScale(players) : 1.0f;
        Tween::Scale(table.get(), {s, s, 1}, seconds);
    }
    for (auto& b : badges) {
        if (!b.node) continue;
        engine::Vec2 at = large ? b.large : b.normal;
        // Only x and y were recorded, so z stays as it is.
        b.node->localPosition = {at.x, at.y, b.node->localPosition.z};
    }
}

}  // namespace scopa
