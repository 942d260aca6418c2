/*
 * Runs the loading screen as three coroutines started together. Preload holds the next scene back,
 * Loading moves the fill value p and releases the scene at the end, and WarmPictures decodes the
 * deck's cards at its own pace. Update only draws p, so the speed of the bar is set in Loading
 * alone.
 */
#include "session/Loader.h"

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "presentation/CardViewCtrl.h"
#include "services/FlurryNetwork.h"

namespace scopa {

using engine::NextFrame;
using engine::Time;

void Loader::Start() {
    StartCoroutine(Preload());
    StartCoroutine(Loading());
    StartCoroutine(WarmPictures());
}

// The chosen deck's faces and back are decoded while the bar fills, a few a frame, so that
// neither the loading screen nor the first deal stops to decode them.
engine::Routine Loader::WarmPictures() {
    constexpr int kPerFrame = 3;
    co_await NextFrame();
    int deck = CardViewCtrl::cardview_id();
    std::string folder = "CardTexture/" + CardViewCtrl::cardview[static_cast<size_t>(deck)] + "/";
    std::vector<std::string> names = {CardViewCtrl::backview[static_cast<size_t>(deck)]};
    for (const char* suit : {"c", "d", "h", "s"})
        for (int v = 1; v <= 10; ++v) names.push_back(std::string(suit) + std::to_string(v));
    // One back and 40 faces make 41 pictures: 13 groups of three, each followed by a pause of a
    // frame, and a last group of two.
    for (size_t i = 0; i < names.size(); ++i) {
        engine::Resources::Preload(engine::Resources::LoadSprite(folder + names[i]));
        if (i % kPerFrame == kPerFrame - 1) co_await NextFrame();
    }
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
    // At half a unit a second, 0 to 0.6 takes about 1.2 s and the next stretch to 0.75 about 0.3
    // s.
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
    // The last step can overshoot 1, so the value is set exactly and drawn here before the scene
    // may change.
    p = 1;
    if (jindu) jindu->fillAmount = p;
    if (async) async->allowSceneActivation = true;
}

}  // namespace scopa
