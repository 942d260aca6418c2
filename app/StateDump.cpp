#include "app/StateDump.h"

#include <fstream>

#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "platform/PrefStore.h"

namespace scopa {

using nlohmann::ordered_json;

std::function<ordered_json()>& StateDump::matchSection() {
    static std::function<ordered_json()> f;
    return f;
}

namespace {
void DumpNode(const engine::Node& n, ordered_json& out) {
    ordered_json j;
    j["path"] = n.Path();
    j["name"] = n.name;
    j["active"] = n.activeSelf();
    j["activeInHierarchy"] = n.activeInHierarchy();
    engine::Vec3 p = n.position();
    j["position"] = {p.x, p.y};
    j["localPosition"] = {n.localPosition.x, n.localPosition.y, n.localPosition.z};
    j["rotation"] = {n.localEulerAngles.x, n.localEulerAngles.y, n.localEulerAngles.z};
    j["scale"] = {n.localScale.x, n.localScale.y, n.localScale.z};
    j["size"] = {n.size.x, n.size.y};
    j["alpha"] = n.EffectiveAlpha();
    j["text"] = n.text ? ordered_json(n.text->text) : ordered_json(nullptr);
    j["sprite"] = n.sprite && n.pictureVisible ? ordered_json(n.sprite.path()) : ordered_json(nullptr);
    out.push_back(std::move(j));
    for (auto& c : n.children()) DumpNode(*c, out);
}
}  // namespace

ordered_json StateDump::Build(engine::World& world) {
    ordered_json d;
    d["time"] = engine::Time::time;
    d["frame"] = engine::Time::frameCount;
    d["scene"] = world.sceneName();
    ordered_json nodes = ordered_json::array();
    for (auto* root : {world.sceneRoot(), world.persistentRoot()})
        for (auto& c : root->children()) DumpNode(*c, nodes);
    d["nodes"] = std::move(nodes);
    ordered_json invokes = ordered_json::array();
    for (auto& inv : world.scheduler().PendingInvokes()) invokes.push_back({{"name", inv.name}, {"due", inv.due}});
    d["invokes"] = std::move(invokes);
    d["match"] = matchSection() ? matchSection()() : ordered_json(nullptr);
    ordered_json prefs = ordered_json::object();
    for (auto& e : PrefStore::Entries())
        std::visit([&](auto& v) { prefs[e.key] = v; }, e.value);
    d["prefs"] = std::move(prefs);
    return d;
}

bool StateDump::Write(engine::World& world, const std::string& file, std::string& error) {
    std::ofstream out(file);
    if (!out) {
        error = "cannot write the state dump to " + file;
        return false;
    }
    out << Build(world).dump(2) << "\n";
    return static_cast<bool>(out);
}

}  // namespace scopa
