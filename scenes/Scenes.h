#pragma once
// The two scenes of the game and their builders.
namespace engine {
class Node;
}

namespace scopa {

void RegisterScenes();
void BuildLoadingScene(engine::Node* root);
void BuildMainScene(engine::Node* root);

}  // namespace scopa
