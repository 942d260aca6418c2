/*
 * Ties the scene names Loading and Main to the functions that build them.
 */
#include "scenes/Scenes.h"

#include "engine/SceneManager.h"

namespace scopa {

void RegisterScenes() {
    engine::SceneManager::Register("Loading", BuildLoadingScene);
    engine::SceneManager::Register("Main", BuildMainScene);
}

}  // namespace scopa
