#include "services/AdManager.h"

#include <exception>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Node.h"
#include "engine/SceneManager.h"
#include "platform/Platform.h"
#include "presentation/HintObject.h"
#include "presentation/Localization.h"
#include "services/ADController.h"
#include "services/FlurryMsg.h"
#include "settings/PlayState.h"

namespace scopa {

namespace {
constexpr float kHintDelay = 1;

// Prefers the client of the linked ADController and falls back to the platform's, so the result is
// never null.
AdClient* Client(const AdManager& m) {
    if (m.adm && m.adm->configclient) return m.adm->configclient.get();
    return &Platform::ads();
}
}  // namespace

void AdManager::Start() {
    if (single && single != this) {
        engine::Destroy(node());
        return;
    }
    single = this;
    engine::SceneManager::DontDestroyOnLoad(node());
    // Nothing is captured: the manager may be destroyed between the event and the posted call, so
    // single is looked up only when that call runs.
    Client(*this)->On(AdClient::AdEvent::FinishWithReward, [] {
        engine::MainThread::Post([] {
            if (AdManager::single) AdManager::single->RewardListener_OnFinishWithReward();
        });
    });
}

void AdManager::OnDestroy() {
    // A duplicate destroyed by Start must not clear single or remove the handler of the instance
    // that stays.
    if (single != this) return;
    single = nullptr;
    Client(*this)->On(AdClient::AdEvent::FinishWithReward, nullptr);
}

bool AdManager::rewardedAdIsLoaded() const {
    if (PlayState::TestMode && kInDevelopmentEnvironment) return teststate;
    return Client(*this)->IsRewardLoaded();
}

void AdManager::UserChoseToWatchAd(int id) {
    AdManager* m = single;
    if (!m) return;
    m->callbackID = id;
    if (PlayState::TestMode && kInDevelopmentEnvironment) {
        m->Grant();
        return;
    }
    if (m->rewardedAdIsLoaded()) {
        Client(*m)->ShowRewardAd();
        return;
    }
    if (HintObject* hint = HintObject::single) {
        hint->SetText(Localization::instance().GetStringByKey("AD_Loaded_Failed"));
        hint->Show(kHintDelay);
    }
}

engine::Event<>& AdManager::onWatchedToEnd() {
    static engine::Event<> e;
    return e;
}

engine::Event<int>& AdManager::onReward() {
    static engine::Event<int> e;
    return e;
}

void AdManager::Grant() { onReward().Raise(callbackID); }

void AdManager::RewardListener_OnFinishWithReward() {
    try {
        onWatchedToEnd().Raise();
        if (callbackID == kBackground) {
            Grant();
            FlurryMsg::Report_VedioAds("Background");
        } else if (callbackID == kHeadIcon) {
            Grant();
            FlurryMsg::Report_VedioAds("Avatar");
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("advert reward: ") + e.what());
    }
}

}  // namespace scopa
