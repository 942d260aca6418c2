#pragma once
// Writes a store's values as a player's store would hold them, each through its own setter.
#include <map>
#include <string>
#include <variant>

#include "platform/PrefStore.h"

namespace scopa {

inline void WriteStoreValues(const std::map<std::string, PrefStore::Value>& values) {
    for (const auto& [key, value] : values) {
        if (auto* i = std::get_if<int32_t>(&value)) PrefStore::SetInt(key, *i);
        if (auto* f = std::get_if<float>(&value)) PrefStore::SetFloat(key, *f);
        if (auto* s = std::get_if<std::string>(&value)) PrefStore::SetString(key, *s);
    }
}

}  // namespace scopa
