#include "match/ExpertHint.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "match/Dealer.h"
#include "match/ExpertTurn.h"
#include "match/PlayerInfo.h"
#include "match/TableCards.h"
#include "presentation/AudioManager.h"
#include "presentation/Card.h"
#include "settings/PlayState.h"

namespace scopa {

using engine::Tween;

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kPulseSeconds = 1.2f;  // one beat of the glows
constexpr float kPulseScale = 0.12f;
// The button's call: a short beat, then a rest in which it stays still, so that a table that
// waits draws nothing most of the time.
constexpr float kCallBeat = 0.45f;
constexpr float kCallPeriod = 2.0f;
constexpr engine::Color kLit{1.0f, 0.86f, 0.35f, 1};  // the glows' gold
// The halo picture is 352 × 531 around a card of 256 × 435.
constexpr float kGlowWidth = 352.0f / 256.0f;
constexpr float kGlowHeight = 531.0f / 435.0f;
}  // namespace

bool ExpertHint::OnTurn() const {
    return human && !human->isAi && human->myTurn && human->seatIndex >= 0 && !Dealer::state_guide &&
           !PlayState::pause && adviser;
}

void ExpertHint::Update() {
    if (!button) return;
    if (!OnTurn()) {
        // Paused, the card goes back to its place; played, the hand lays itself out anew.
        if (showing) Hide(human && human->myTurn);
        if (button->activeSelf()) button->SetActive(false);
        asked_ = false;
        if (adviser) adviser->Advise(-1);
        return;
    }
    if (!button->activeSelf()) {
        // It fades in where it stays, so that a tap at once still finds it.
        button->SetActive(true);
        button->alpha = 0;
        Tween::Fade(button.get(), 1, kFadeSeconds);
    }
    auto idle = static_cast<float>(engine::Time::time) - human->timer_start;
    if (idle > kNudgeSeconds) adviser->Advise(human->seatIndex);
    std::optional<ExpertChoice> advice = adviser->Ready(human->seatIndex);
    if (asked_ && advice) {
        asked_ = false;
        Show(*advice);
    }
    // The button beats while the player waits for the advice, and once it is ready unasked.
    if (!showing && (asked_ || (advice && idle > kNudgeSeconds))) {
        float phase = static_cast<float>(std::fmod(engine::Time::time, static_cast<double>(kCallPeriod)));
        float beat = phase < kCallBeat ? std::sin(kPi * phase / kCallBeat) : 0.0f;
        float s = 1 + kPulseScale * beat;
        button->localScale = {s, s, 1};
    } else {
        button->localScale = {1, 1, 1};
    }
    FollowCards();
}

void ExpertHint::OnClick() {
    if (showing) {
        Hide(true);
        AudioManager::PlayClick();
        return;
    }
    if (!OnTurn()) return;
    AudioManager::PlayClick();
    // After a long pause the search may already be finished, and the hint shows at once; otherwise
    // Update shows it as soon as Ready answers.
    adviser->Advise(human->seatIndex);
    if (auto advice = adviser->Ready(human->seatIndex)) Show(*advice);
    else asked_ = true;
}

void ExpertHint::Show(const ExpertChoice& advice) {
    showing = true;
    if (icon) icon->color = kLit;
    for (auto& c : human->HandCard)
        if (c && c->card_name == advice.id.name()) {
            lifted_ = c;
            rest_ = c->node()->localPosition;
            Tween::MoveLocal(c->node(), rest_ + engine::Vec3{0, kLift, 0}, kMoveSeconds);
            GlowBehind(c.get());
        }
    const auto& slots = Dealer::single->match().tableCards;
    std::vector<std::string> taken;
    for (int i : advice.taken)
        if (i >= 0 && i < static_cast<int>(slots.size())) taken.push_back(slots[static_cast<size_t>(i)].name());
    if (table)
        for (Card* c : table->CardsNamed(taken)) GlowBehind(c);
    FollowCards();
}

void ExpertHint::Hide(bool putBack) {
    for (auto& [glow, card] : glows_)
        if (glow) engine::Destroy(glow.get());
    glows_.clear();
    // A card still in the hand goes back to its place; one that was played is the table's now.
    auto isLifted = [&](const engine::Ref<Card>& c) { return c.get() == lifted_.get(); };
    bool inHand = lifted_ && human && std::any_of(human->HandCard.begin(), human->HandCard.end(), isLifted);
    if (putBack && inHand) Tween::MoveLocal(lifted_->node(), rest_, kMoveSeconds);
    lifted_ = nullptr;
    showing = false;
    if (icon) icon->color = engine::Color::White();
}

void ExpertHint::GlowBehind(Card* card) {
    if (!card || !glowPref || !glowLayer) return;
    engine::Node* glow = engine::Instantiate(*glowPref, glowLayer.get());
    glow->SetActive(true);
    glows_.emplace_back(glow, card);
}

void ExpertHint::FollowCards() {
    if (!glowLayer) return;
    engine::Vec3 layerScale = glowLayer->lossyScale();
    float layerRotation = glowLayer->worldRotationZ();
    float beat = 0.5f + 0.5f * std::sin(2 * kPi * static_cast<float>(engine::Time::time) / kPulseSeconds);
    for (auto& [glow, card] : glows_) {
        if (!glow) continue;
        // With no card left to follow, the glow stays hidden until Hide destroys it.
        if (!card) {
            glow->SetActive(false);
            continue;
        }
        engine::Node* n = card->node();
        engine::Vec3 s = n->lossyScale();
        glow->SetPosition(n->position());
        glow->localEulerAngles = {0, 0, n->worldRotationZ() - layerRotation};
        // The glow hangs under glowLayer, so the layer's scale is divided out: a card drawn at 1.3
        // under a layer at 0.65 gets 2.
        glow->localScale = {s.x / layerScale.x, s.y / layerScale.y, 1};
        glow->size = {card->pictureWidth() * kGlowWidth, card->pictureHeight() * kGlowHeight};
        glow->alpha = 0.75f + 0.25f * beat;
    }
}

}  // namespace scopa
