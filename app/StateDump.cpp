/*
 * Gathers the state of the running game into one JSON object, for inspection from outside. Build
 * walks the node trees and adds the clock, focus, pending calls, match and preferences; Text turns
 * that into a string, and Write puts the string in a file. Match and focus come from the `single`
 * instances, and are null when there is none.
 */
#include "app/StateDump.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "match/TableCards.h"
#include "platform/PrefStore.h"
#include "presentation/KeyboardFocus.h"
#include "scoring/EndPanel.h"
#include "session/GameControl.h"

namespace scopa {

using nlohmann::ordered_json;


namespace {
// Adds the node before its children, so the flat list is in tree order and a parent precedes its
// descendants. Nesting shows only in the path. Inactive nodes are listed too.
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
    // Null means the node has no text at all, which differs from an empty text.
    j["text"] = n.text ? ordered_json(n.text->text) : ordered_json(nullptr);
    // A sprite that is set but not visible is also given as null.
    j["sprite"] = n.sprite && n.pictureVisible ? ordered_json(n.sprite.path()) : ordered_json(nullptr);
    j["raycastTarget"] = n.raycastTarget;  // takes presses: a control, a card, or a mask
    out.push_back(std::move(j));
    for (auto& c : n.children()) DumpNode(*c, out);
}
}  // namespace

// Without a Dealer this is JSON null, so the dump can be made in a scene that has no table.
static ordered_json MatchState() {
    Dealer* d = Dealer::single;
    if (!d) return nullptr;
    ordered_json m;
    m["Mode"] = d->match().Mode;
    m["playerMode"] = d->match().playerMode;
    m["turn"] = d->match().turn;
    m["isStandardMode"] = d->isStandardMode;
    m["state_guide"] = Dealer::state_guide;
    m["state_gaming"] = Dealer::state_gaming;
    m["sendingcard"] = d->sendingcard;
    m["pause"] = GameControl::pause;
    m["waitSelect"] = GameControl::waitSelect;
    PlayerInfo* last = d->lastPointPlayer();
    m["lastPointPlayer"] = last ? ordered_json(last->toward) : ordered_json(nullptr);
    m["Cardbase"] = NamesOf(d->match().Cardbase);
    m["tableCards"] = NamesOf(d->match().tableCards);
    m["usedCards"] = NamesOf(d->match().usedCards);
    m["baseCard"] = NamesOf(d->match().baseCard);
    // This key and playerWin are left out, not set to null, when their object does not exist, so a
    // reader must test for them.
    if (d->TableCard) m["cards_name"] = d->TableCard->Names();
    if (EndPanel::single) m["playerWin"] = EndPanel::single->playerWin;
    ordered_json seats = ordered_json::array();
    // The order is fixed, but empty seats are skipped, so an index in the array is no sure seat
    // number. Use toward to tell seats apart, and playing to see which have a place in the current
    // match.
    for (auto* seat : {d->player_main.get(), d->playerAI_right.get(), d->playerAI_up.get(), d->playerAI_left.get()}) {
        if (!seat) continue;
        ordered_json s;
        s["name"] = seat->node()->name;
        s["toward"] = seat->toward;
        s["isAi"] = seat->isAi;
        s["playing"] = d->SeatIndex(seat) >= 0;
        s["myTurn"] = seat->myTurn;
        s["headid"] = seat->headid;
        const SeatState& state = seat->state();
        s["cardlist"] = NamesOf(state.cardlist);
        s["PointCard"] = NamesOf(state.PointCard);
        s["scopaCards"] = NamesOf(state.scopaCards);
        s["scopa"] = state.scopa;
        s["stebello"] = seat->stebello;
        s["rebello"] = seat->rebello;
        s["winPoint"] = state.winPoint;
        seats.push_back(std::move(s));
    }
    m["seats"] = std::move(seats);
    return m;
}

ordered_json StateDump::Build(engine::World& world) {
    ordered_json d;
    d["time"] = engine::Time::time;
    d["frame"] = engine::Time::frameCount;
    d["scene"] = world.sceneName();
    // Started as an array because a default value would print as null, not [], if nothing were
    // added. The same holds for invokes, and for prefs as an object.
    ordered_json nodes = ordered_json::array();
    // Nodes of the scene come first, then the persistent ones. The two roots themselves are not
    // listed.
    for (auto* root : {world.sceneRoot(), world.persistentRoot()})
        for (auto& c : root->children()) DumpNode(*c, nodes);
    d["nodes"] = std::move(nodes);
    engine::Node* focus = KeyboardFocus::single ? KeyboardFocus::single->focused() : nullptr;
    d["focus"] = focus ? ordered_json(focus->Path()) : ordered_json(nullptr);
    ordered_json invokes = ordered_json::array();
    for (auto& inv : world.scheduler().PendingInvokes()) invokes.push_back({{"name", inv.name}, {"due", inv.due}});
    d["invokes"] = std::move(invokes);
    d["match"] = MatchState();
    ordered_json prefs = ordered_json::object();
    // The visit passes each value on in its stored type, so the dump does not turn them all into
    // strings.
    for (auto& e : PrefStore::Entries())
        std::visit([&](auto& v) { prefs[e.key] = v; }, e.value);
    d["prefs"] = std::move(prefs);
    return d;
}

std::string StateDump::Text(engine::World& world) {
    // Stored strings are outside input: a byte that is not UTF-8 is written as U+FFFD, so the
    // dump stays JSON whatever the store holds.
    return Build(world).dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

// error is set only on failure.
bool StateDump::Write(engine::World& world, const std::string& file, std::string& error) {
    std::string why;
    if (engine::Files::Write(file, Text(world), why)) return true;
    error = "cannot write the state dump to " + engine::Log::Escape(file) + ": " + why;
    return false;
}

}  // namespace scopa
