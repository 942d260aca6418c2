#pragma once
// LargeCards: the large-cards setting on the table. While it is on, the human's hand is drawn
// larger and fans wider, and the table's cards are as much larger as the seats of the table
// size leave room for: far larger at two players, with no hands at the sides, a little at
// three and four; the scopa counts next to them move to the places the scene gives for large
// cards. It follows the setting and the table size as they change; the cards move to their
// new size.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace scopa {

class PlayerInfo;

class LargeCards : public engine::Component<LargeCards> {
public:
    engine::Ref<PlayerInfo> human;
    engine::Ref<engine::Node> table;  // the table, scaled as a whole with its cards
    struct Badge {
        engine::Ref<engine::Node> node;  // a seat's scopa count
        engine::Vec2 large;              // its place with large cards
        engine::Vec2 normal{};           // as the scene built it
    };
    std::vector<Badge> badges;

    // The large layout, against the scene's own.
    static constexpr float kHandScale = 1.3f;      // the scene's is 1.12
    static constexpr float kHandSpread = 1.08f;    // in card widths: a gap of 8 % between cards
    static constexpr float kTableScaleTwo = 1.25f;  // no side hands: the rows may grow to the top hand
    static constexpr float kTableScaleMore = 1.1f;  // up to the hands at the sides
    static float TableScale(int players) { return players <= 2 ? kTableScaleTwo : kTableScaleMore; }

    void Start() override;
    void Update() override;

private:
    void Apply(bool large, int players, float seconds);
    float normalHandScale_ = 1, normalHandSpread_ = 1;  // as the scene built them
    bool large_ = false;
    int players_ = 0;
};

}  // namespace scopa
