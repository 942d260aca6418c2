#pragma once
// AdManager: the front end of the rewarded adverts that the avatar and theme panels call.
// It shows a loaded advert, or a short hint when none is ready; when the client reports an
// advert watched to its reward (from the client's thread), the reward is handed over to the
// game's thread and goes to the panel that asked last, through onReward.
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace scopa {

class ADController;

class AdManager : public engine::Component<AdManager> {
public:
    static inline AdManager* single = nullptr;
    static constexpr int kHeadIcon = 0;    // reward: the avatar the avatar panel remembered
    static constexpr int kBackground = 1;  // reward: the background the theme panel remembered

    engine::Ref<ADController> adm;
    bool teststate = true;  // the debug answer of rewardedAdIsLoaded inside a development environment
    int callbackID = 0;

    void Start() override;
    void OnDestroy() override;

    // The player asked for an advert for reward `callbackID`.
    static void UserChoseToWatchAd(int callbackID);
    bool rewardedAdIsLoaded() const;
    // The client's finished-with-reward event, on the game's thread.
    void RewardListener_OnFinishWithReward();

    // Desktop builds never run inside a development environment; an editor build would say so.
    static constexpr bool kInDevelopmentEnvironment = false;

    // An advert was watched to its end (raised before the reward), and the reward of an id is
    // due: the panel that asks for that id unlocks what it remembered.
    static engine::Event<>& onWatchedToEnd();
    static engine::Event<int>& onReward();

    static void ResetStatics() {
        single = nullptr;
        onWatchedToEnd().Clear();
        onReward().Clear();
    }

private:
    void Grant();
};

}  // namespace scopa
