#pragma once
// A headless table scene on the virtual clock, with an in-memory preference store and a
// fixed seed: the base of the scenario tests. The store is that of a player whose first run
// is over, so that the game starts as it does every later day; a test of the first run asks
// for an empty store.
#include <functional>
#include <memory>
#include <string>

#include "app/GameStatics.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "platform/PrefStore.h"
#include "presentation/CardViewCtrl.h"
#include "progression/HeadPanel.h"
#include "scenes/Scenes.h"
#include "session/GameData.h"
#include "settings/MPlayerPrefs.h"

namespace scenario {

// What the first-run set-up leaves in a store: its defaults and "Install Version". Does
// nothing to the store of a player who is not new.
inline void SeedReturningPlayer() {
    if (!scopa::GameData::isNewPlayer()) return;
    scopa::GameData::InitLanguage();
    scopa::HeadPanel::InitHeadData();
    scopa::CardViewCtrl::InitBGData();
    scopa::MPlayerPrefs::SetString(scopa::GameData::kInstallVersionKey, "test");
}

enum class Store { Returning, Empty };

class GameFixture {
public:
    explicit GameFixture(uint64_t seed = 1, bool loadMain = true, Store store = Store::Returning) {
        engine::Log::SetStderrLevel(engine::LogLevel::Error);
        engine::Log::ClearRing();
        engine::Audio::ClearHistory();
        engine::Resources::SetRoot(SCOPA_RESOURCE_DIR);
        scopa::PrefStore::Close();
        if (store == Store::Returning) SeedReturningPlayer();
        engine::Random::InitState(seed);
        world = std::make_unique<engine::World>();
        world->onTeardown.push_back(scopa::ResetGameStatics);
        scopa::RegisterScenes();
        if (loadMain) engine::SceneManager::LoadScene("Main");
    }
    ~GameFixture() {
        world.reset();
        scopa::PrefStore::Close();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Frame(1.0 / 60.0);
    }
    void RunFor(double seconds) {
        double end = engine::Time::time + seconds;
        while (engine::Time::time + 1e-9 < end) Step();
    }
    // Runs frames until the predicate holds; false after `limit` seconds.
    bool RunUntil(const std::function<bool()>& pred, double limit = 120) {
        double end = engine::Time::time + limit;
        while (!pred()) {
            if (engine::Time::time > end) return false;
            Step();
        }
        return true;
    }
    engine::Node* Find(const std::string& path) { return world->FindNode(path); }
    // Press and release on a node's centre, through the hit test.
    void Tap(engine::Node* n) { TapAt(n->position().xy()); }
    void TapAt(engine::Vec2 p) {
        engine::Input::PointerDown(p);
        engine::Input::PointerUp(p);
        Step(2);
    }

    std::unique_ptr<engine::World> world;
};

}  // namespace scenario
