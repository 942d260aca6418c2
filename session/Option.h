#pragma once
// Option: the game options — table size, match length and the three rule variants — kept
// in the preference store. The static getters read the store on every call.
#include <string>

#include "engine/Behaviour.h"

namespace scopa {

class Option : public engine::Component<Option> {
public:
    static inline Option* single = nullptr;
    bool isCustomMode = false;
    bool isStandardMode = false;

    static int playerCount();
    static bool Asso_Pigliatutto();
    static bool Rebello();
    static bool Napola();
    static std::string Mode();
    static void SetMode(const std::string& mode);
    static void SetAsso(bool b);
    static void SetRebello(bool b);
    static void SetNapola(bool b);

    void Awake() override { single = this; }
    void OnDestroy() override {
        if (single == this) single = nullptr;
    }
};

}  // namespace scopa
