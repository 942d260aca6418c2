#pragma once
// Scenes by name. A scene is built by a registered builder (a plain function that creates
// the nodes under the scene root, attaches behaviours and sets their references). Loading
// builds the new scene with its behaviours not yet awake; activation destroys the old scene
// (except nodes kept with DontDestroyOnLoad), then wakes and enables the new one.
#include <functional>
#include <memory>
#include <string>

#include "engine/Event.h"

namespace engine {

class Node;

struct AsyncOperation {
    bool allowSceneActivation = false;
    bool isDone = false;
    float progress = 0;  // 0.9 once built and waiting for activation, 1 when active
};

class SceneManager {
public:
    using Builder = std::function<void(Node* root)>;

    static void Register(const std::string& name, Builder builder);
    static bool Has(const std::string& name);
    // Replaces the scene at the end of the current frame (at once outside a frame).
    static void LoadScene(const std::string& name);
    // Builds the scene at the end of the next frame and holds its activation back.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static void DontDestroyOnLoad(Node* node);
    static std::string activeScene();
    static Event<>& activeSceneChanged();
    static const Builder* Find(const std::string& name);
};

}  // namespace engine
