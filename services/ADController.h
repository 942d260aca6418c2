#pragma once
// ADController: the owner of the advertising client. It lives for the whole process (a
// second copy, made by a later scene, destroys itself), initialises the client and has it
// load a rewarded video once the client is ready.
#include <memory>

#include "engine/Behaviour.h"

namespace scopa {

class AdClient;

class ADController : public engine::Component<ADController> {
public:
    static inline ADController* _instance = nullptr;
    std::shared_ptr<AdClient> configclient;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace scopa
