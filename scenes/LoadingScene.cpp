/*
 * Builds the node tree of the loading screen: a background, the logo, an empty progress bar with
 * its caption, and the audio and service nodes. The Loader component is attached last and receives
 * the bar node, so the bar must exist before it.
 */
#include "engine/Node.h"
#include "presentation/AudioManager.h"
#include "progression/Background.h"
#include "scenes/MainScene.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "services/FlurryNetwork.h"
#include "session/Loader.h"

namespace scopa {

using namespace engine;

void BuildLoadingScene(Node* root) {
    Node* canvas = kit::Make(root, "Canvas", {0, 0}, {720, 1260});
    Node* bg = kit::Make(canvas, "Background", {0, 0}, {720, 1260});
    bg->coverWindow = true;
    bg->AddComponent<Background>();
    kit::Picture(canvas, "logo", "UI/logo", {0, 180});
    Node* frame = kit::Picture(canvas, "barFrame", "UI/bar_frame", {0, -360}, {440, 34});
    // The fill is a child of the frame and centred in it; 432 × 26 inside 440 × 34 leaves a border
    // of 4 on each side.
    Node* bar = kit::Picture(frame, "jindu", "UI/bar_fill", {0, 0}, {432, 26});
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillAmount = 0;

    kit::KeyLabel(canvas, "loading", "Loading", 30, {0, -310}, {400, 50}, {1, 0.96f, 0.86f, 1}, true);
    kit::Make(root, "AudioManager")->AddComponent<AudioManager>();
    BuildServices(root);

    Node* loaderNode = kit::Make(canvas, "Loader");
    auto* loader = loaderNode->AddComponent<Loader>();
    loader->jindu = bar;
    loaderNode->AddComponent<FlurryNetwork>();
}

}  // namespace scopa
