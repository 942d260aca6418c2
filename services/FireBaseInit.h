#pragma once
// FireBaseInit: waits until the event analytics service can be used. The service answers
// on a thread of its own; the answer is handed over to the game's thread, which then sends
// the events that waited, so a report made at the same moment can neither overtake them nor
// be lost.
#include "engine/Behaviour.h"

namespace scopa {

class FireBaseInit : public engine::Component<FireBaseInit> {
public:
    static inline bool firebaseIsReadyToBeUsed = false;

    void Awake() override;

    static void ResetStatics() {
        firebaseIsReadyToBeUsed = false;
        checking_ = false;
    }

private:
    static inline bool checking_ = false;  // one check per process, whichever scene asks first
};

}  // namespace scopa
