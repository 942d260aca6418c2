/*
 * Shows the advert card and tells the caller whether it was watched to the end. Present keeps the
 * callback and starts the countdown, Update runs it down, and OnClickClose hides the card and
 * answers. `closed_` holds the unanswered callback and is emptied before the call, so none is
 * answered twice.
 */
#include "services/RewardCard.h"

#include <cmath>
#include <utility>

#include "engine/Node.h"
#include "engine/Time.h"
#include "platform/Platform.h"
#include "platform/desktop/LocalAdClient.h"
#include "presentation/Localization.h"

namespace scopa {

namespace {
// Null when the platform's advertising client is of another type; the card then registers nowhere.
LocalAdClient* LocalClient() { return dynamic_cast<LocalAdClient*>(&Platform::ads()); }
}  // namespace

void RewardCard::Awake() {
    if (LocalAdClient* c = LocalClient()) c->SetPresenter(this);
}

void RewardCard::OnDestroy() {
    if (LocalAdClient* c = LocalClient(); c && c->presenter() == this) c->SetPresenter(nullptr);
    // An advert still on screen when the scene goes earns nothing.
    if (closed_) std::exchange(closed_, nullptr)(false);
}

void RewardCard::Present(std::function<void(bool)> closed) {
    // A request still unanswered is settled without a reward before the new one takes its place.
    if (closed_) std::exchange(closed_, nullptr)(false);
    closed_ = std::move(closed);
    remaining = kCountdown;
    showing = true;
    if (tip && !tipKeys.empty()) {
        tip->SetText(Localization::instance().GetStringByKey(tipKeys[nextTip_ % tipKeys.size()]));
        ++nextTip_;
    }
    node()->SetActive(true);
    Refresh();
}

void RewardCard::Update() {
    if (!showing || remaining <= 0) return;
    remaining = std::max(0.0f, remaining - engine::Time::deltaTime);
    Refresh();
}

void RewardCard::Refresh() {
    bool finished = remaining <= 0;
    if (countdown) {
        countdown->SetActive(!finished);
        countdown->SetText(std::to_string(static_cast<int>(std::ceil(remaining))));
    }
    if (ring) ring->fillAmount = remaining / kCountdown;
    if (done) done->SetActive(finished);
    if (note)
        note->SetText(Localization::instance().GetStringByKey(finished ? "AdRewardReady" : "AdRewardWait"));
}

void RewardCard::OnClickClose() {
    if (!showing) return;
    // Read before `showing` is cleared, since watchedToEnd is false for a hidden card.
    bool earned = watchedToEnd();
    showing = false;
    node()->SetActive(false);
    if (closed_) std::exchange(closed_, nullptr)(earned);
}

}  // namespace scopa
