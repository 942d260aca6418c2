/*
 * Asks once whether the event service is usable and passes the answer to the main thread, where
 * status 0 lets FlurryMsg start sending.
 */
#include "services/FireBaseInit.h"

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "platform/Platform.h"
#include "services/FlurryMsg.h"

namespace scopa {

void FireBaseInit::Awake() {
    if (checking_ || firebaseIsReadyToBeUsed) return;
    // Set before the request, so another Awake during the wait starts no second check.
    checking_ = true;
    Platform::events().CheckDependencies([](int status) {
        engine::MainThread::Post([status] {
            if (status == 0) FlurryMsg::OnEventServiceReady();
            else engine::Log::Error("analytics: the event service cannot be used (status " + std::to_string(status) + ")");
        });
    });
}

}  // namespace scopa
