#pragma once
// KeptOptions: the player's own match options, set aside while the guide plays its single
// round with no variants and put back when it ends. They wait in the store, so that a guide
// cut short by quitting gives them back at the next start.
#include <string>

namespace scopa {

class KeptOptions {
public:
    // Sets the stored options aside, with the preset in force; a second call while some are
    // set aside keeps the first ones.
    static void Keep();
    // The options set aside become the stored ones again and the panel's preset is the one
    // kept. Nothing set aside, or a kept value the store has damaged, changes nothing.
    static void PutBack();
    static bool Held();

    static constexpr const char* kKey = "Guide_KeptOptions";
};

}  // namespace scopa
