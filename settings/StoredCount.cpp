/*
 * Replaces a negative count with 0 for the caller; the stored value itself stays.
 */
#include "settings/StoredCount.h"

#include "engine/Log.h"

namespace scopa::stored {

int NonNegative(int value, const std::string& key) {
    if (value >= 0) return value;
    engine::Log::Warning("stored " + key + " is " + std::to_string(value) + ", read as 0");
    return 0;
}

}  // namespace scopa::stored
