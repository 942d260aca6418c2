/*
 * Adds up frame time on the one surviving instance, and RoundEnd reports the total as a coarse
 * bucket without resetting it.
 */
#include "match/TimeScript.h"

#include "engine/Node.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "services/FlurryMsg.h"

namespace scopa {

void TimeScript::Awake() {
    if (single && single != this) {
        engine::Destroy(node());
        return;
    }
    single = this;
    engine::SceneManager::DontDestroyOnLoad(node());
}

void TimeScript::Update() {
    if (single == this) roundtime += engine::Time::deltaTime;
}

void TimeScript::OnDestroy() {
    // A duplicate going away must leave the survivor's pointer alone.
    if (single == this) single = nullptr;
}

// Upper bounds are exclusive: 60 gives "<2min" and 600 gives ">10min".
std::string TimeScript::RoundTimeBucket(float s) {
    if (s < 60) return "<1min";
    if (s < 120) return "<2min";
    if (s < 180) return "<3min";
    if (s < 300) return "<5min";
    if (s < 600) return "<10min";
    return ">10min";
}

void TimeScript::RoundEnd() { FlurryMsg::Report_RoundTime(RoundTimeBucket(roundtime)); }

}  // namespace scopa
