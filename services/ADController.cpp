#include "services/ADController.h"

#include "engine/MainThread.h"
#include "engine/Node.h"
#include "engine/SceneManager.h"
#include "platform/Platform.h"

namespace scopa {

void ADController::Awake() {
    if (_instance && _instance != this) {
        engine::Destroy(node());
        return;
    }
    _instance = this;
    engine::SceneManager::DontDestroyOnLoad(node());
    configclient = Platform::Get().ads;
    std::weak_ptr<AdClient> client = configclient;
    // The client says it is ready from its own thread; the game asks it to load from its own.
    configclient->Initialize([client] {
        engine::MainThread::Post([client] {
            if (auto c = client.lock()) c->LoadRewardVideo();
        });
    });
}

void ADController::OnDestroy() {
    if (_instance != this) return;
    _instance = nullptr;
    if (configclient) configclient->CleanUp();
}

}  // namespace scopa
