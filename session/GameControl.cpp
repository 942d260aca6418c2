#include "session/GameControl.h"

#include "engine/Log.h"

namespace scopa {

void GameControl::Awake() { single = this; }

void GameControl::OnDestroy() {
    if (single == this) single = nullptr;
}

void GameControl::SaveData(const std::string&) {}

void GameControl::SetPause(bool b) {
    pause = b;
    engine::Log::Info(std::string("pause ") + (b ? "on" : "off"));
}

void GameControl::ResetStatics() {
    waitSelect = false;
    pause = false;
}

}  // namespace scopa
