#include "session/Loader.h"

#include "engine/Node.h"
#include "engine/Time.h"
#include "progression/CardViewCtrl.h"
#include "services/FlurryNetwork.h"

namespace scopa {

using engine::NextFrame;
using engine::Time;

void Loader::Start() {
    StartCoroutine(Preload());
    StartCoroutine(Loading());
}

void Loader::Update() {
    if (jindu) jindu->fillAmount = p;
}

void Loader::CheckNetWork() {
    if (auto* net = node()->GetComponent<FlurryNetwork>()) {
        net->NetworkConnect();
        net->PingGoogle();
    }
}

engine::Routine Loader::Preload() {
    async = engine::SceneManager::LoadSceneAsync("Main");
    async->allowSceneActivation = false;
    auto op = async;
    co_await engine::WaitUntil([op] { return op->isDone; });
}

engine::Routine Loader::Loading() {
    co_await NextFrame();
    CheckNetWork();
    while (p < 0.6f) {
        p += 0.5f * Time::deltaTime;
        co_await NextFrame();
    }
    CardViewCtrl::LoadSprite();
    while (p < 0.75f) {
        p += 0.5f * Time::deltaTime;
        co_await NextFrame();
    }
    while (p <= 0.99f) {
        p += Time::deltaTime;
        co_await NextFrame();
    }
    p = 1;
    if (jindu) jindu->fillAmount = p;
    if (async) async->allowSceneActivation = true;
}

}  // namespace scopa
