#pragma once
// ExpertHint: the hint at the human's turn. A button beside the hand offers it; a tap asks
// the expert (ExpertTurn thinks it over in the next frames) and then lifts the card it would
// play and glows the table cards it would take; a second tap puts them back. After a pause
// of the player the expert thinks by itself and the button beats to say a hint is ready.
// It never plays: the player still taps a card. Off in the guided first game, while a panel
// pauses play, and when the computer plays the bottom seat.
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace scopa {

class Card;
class ExpertTurn;
class PlayerInfo;
class TableCards;
struct ExpertChoice;

class ExpertHint : public engine::Component<ExpertHint> {
public:
    engine::Ref<PlayerInfo> human;
    engine::Ref<TableCards> table;
    engine::Ref<ExpertTurn> adviser;
    engine::Ref<engine::Node> button;     // shown while the hint is offered
    engine::Ref<engine::Node> icon;       // the button's bulb, lit while the hint shows
    engine::Ref<engine::Node> glowPref;   // the template of the glow laid behind a card
    engine::Ref<engine::Node> glowLayer;  // under the table and the hands, so the glows sit behind them
    bool showing = false;                 // the card is lifted and the glows are on

    // The button: shows the hint, or puts it away.
    void OnClick();
    void Update() override;

    static constexpr float kNudgeSeconds = 6;   // a pause of the player before the button pulses
    static constexpr float kLift = 38;          // canvas units the advised card rises
    static constexpr float kMoveSeconds = 0.15f;
    static constexpr float kFadeSeconds = 0.25f;

private:
    bool OnTurn() const;
    void Show(const ExpertChoice& advice);
    void Hide(bool putBack);  // `putBack`: the lifted card returns to its place in the hand
    void GlowBehind(Card* card);
    void FollowCards();
    bool asked_ = false;  // tapped before the advice was ready: shown as soon as it is
    engine::Ref<Card> lifted_;
    engine::Vec3 rest_{};  // where the lifted card lay in the hand
    std::vector<std::pair<engine::Ref<engine::Node>, engine::Ref<Card>>> glows_;
};

}  // namespace scopa
