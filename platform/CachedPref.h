#pragma once
// CachedPref: one preference that the game reads many times a frame (the game speed, for
// every card that moves), kept in memory and read from the store again only after the
// store has changed. Writes go to the store as always, so nothing can go stale.
#include <cstdint>

#include "platform/PrefStore.h"

namespace scopa {

template <class T>
class CachedPref {
public:
    // `read` is the uncached read (it may store a default the first time).
    template <class Read>
    T Get(Read&& read) {
        uint64_t now = PrefStore::Revision();
        if (now != revision_) {
            value_ = read();
            // The revision from before the read: a change made meanwhile is read next time.
            revision_ = now;
        }
        return value_;
    }

private:
    T value_{};
    uint64_t revision_ = 0;  // the store's revisions start at 1
};

}  // namespace scopa
