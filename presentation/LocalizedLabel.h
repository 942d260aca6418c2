#pragma once
// LocalizedLabel: a fixed label whose text is the localised text of its key; fetched at
// start and again on every language change. The scene builder sets the key.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"

namespace scopa {

class LocalizedLabel : public engine::Component<LocalizedLabel> {
public:
    std::string key;
    bool upperCase = false;

    void Start() override;
    void OnDestroy() override;
    void Refresh();

private:
    engine::HeldToken token_;
};

}  // namespace scopa
