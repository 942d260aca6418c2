#pragma once
// The state dump: one JSON object with the clock, every node in tree order, the pending
// delayed calls, the match (from the game's hook) and the whole preference store.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace scopa {

class StateDump {
public:
    static nlohmann::ordered_json Build(engine::World& world);
    // Build as indented JSON text; always valid UTF-8.
    static std::string Text(engine::World& world);
    // False with the reason when the file could not be written whole.
    static bool Write(engine::World& world, const std::string& file, std::string& error);
};

}  // namespace scopa
