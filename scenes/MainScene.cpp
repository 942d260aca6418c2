#include "engine/Node.h"
#include "progression/Background.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "session/GameData.h"

namespace scopa {

using namespace engine;

void BuildMainScene(Node* root) {
    Node* canvas = kit::Make(root, "Canvas", {0, 0}, {720, 1260});
    canvas->AddComponent<GameData>();
    Node* bg = kit::Make(canvas, "Background", {0, 0}, {720, 1260});
    bg->coverWindow = true;
    bg->AddComponent<Background>();
    kit::KeyLabel(canvas, "title", "Title", 64, {0, 400}, {600, 100}, Color::White(), true);
}

}  // namespace scopa
