/*
 * Maps scene names to builders and passes load requests to the current World. Outside a frame
 * LoadScene builds and activates at once; inside one, and for LoadSceneAsync, the request is left
 * in the World's pending fields. There is one such slot, so a later request replaces an earlier
 * one.
 */
#include "engine/SceneManager.h"

#include <map>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"

namespace engine {

namespace {
std::map<std::string, SceneManager::Builder>& Registry() {
    static std::map<std::string, SceneManager::Builder> r;
    return r;
}
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) { Registry()[name] = std::move(builder); }
bool SceneManager::Has(const std::string& name) { return Registry().count(name) != 0; }

// Map entries do not move, so the pointer survives later registrations; registering the same name
// again changes the builder it points to.
const SceneManager::Builder* SceneManager::Find(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}

void SceneManager::LoadScene(const std::string& name) {
    World* w = World::current;
    const Builder* b = Find(name);
    if (!w || !b) {
        Log::Error("unknown scene: " + name);
        return;
    }
    if (w->inFrame()) {
        // Replacing the scene under running behaviours would pull the floor away: wait for the frame's end.
        w->pendingLoad = std::make_shared<AsyncOperation>();
        // Nobody outside receives this operation, so activation has to be allowed here.
        w->pendingLoad->allowSceneActivation = true;
        w->pendingLoadName = name;
        return;
    }
    w->BuildPending(name, *b);
    w->ActivatePending();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    World* w = World::current;
    if (!w || !Find(name)) {
        Log::Error("unknown scene: " + name);
        // Marked done so that a caller waiting on isDone does not wait forever for an unknown
        // scene.
        op->isDone = true;
        return op;
    }
    w->pendingLoad = op;
    w->pendingLoadName = name;
    return op;
}

void SceneManager::DontDestroyOnLoad(Node* node) {
    if (World::current) World::current->MakePersistent(node);
}

std::string SceneManager::activeScene() { return World::current ? World::current->sceneName() : std::string(); }

Event<>& SceneManager::activeSceneChanged() {
    static Event<> e;
    return e;
}

}  // namespace engine
