#include "presentation/KeyboardFocus.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Node.h"
#include "engine/World.h"
#include "presentation/FocusScope.h"

namespace scopa {

using engine::Key;
using engine::Node;
using engine::Vec2;

namespace {

// A point of the node that a press reaches it at: its centre, or else the first of a grid of
// points over it that no other node covers (a card of a fanned hand shows only its edge).
std::optional<Vec2> VisiblePoint(Node* n) {
    engine::World* world = engine::World::current;
    if (!world || !n || n->size.x <= 0 || n->size.y <= 0) return std::nullopt;
    static constexpr float kAt[] = {0, -0.3f, 0.3f, -0.42f, 0.42f};
    engine::Affine m = n->WorldMatrix();
    for (float fy : kAt)
        for (float fx : kAt) {
            Vec2 p = m.Apply({fx * n->size.x, fy * n->size.y});
            if (world->PressTargetAt(p) == n) return p;
        }
    return std::nullopt;
}

bool Reachable(Node* n) { return FocusScope::TakesFocus(n) && VisiblePoint(n).has_value(); }

// The scope's items that a press reaches, in reading order: rows from the top, each from the
// left. A row holds the items whose centres are within half an item's height of its first.
struct Place {
    Node* node;
    Vec2 at;
    int row = 0;
};

std::vector<Place> ReadingOrder(const FocusScope& scope) {
    std::vector<Place> places;
    for (Node* n : scope.Items())
        if (VisiblePoint(n)) places.push_back({n, n->WorldMatrix().Apply({0, 0})});
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.at.y > b.at.y; });
    float rowY = 0, rowHalf = 0;
    int row = -1;
    for (Place& p : places) {
        float half = std::fabs(p.node->WorldMatrix().ScaleY()) * p.node->size.y / 2;
        if (row < 0 || rowY - p.at.y > std::min(rowHalf, half)) {
            ++row;
            rowY = p.at.y;
            rowHalf = half;
        }
        p.row = row;
    }
    std::stable_sort(places.begin(), places.end(),
                     [](const Place& a, const Place& b) { return a.row != b.row ? a.row < b.row : a.at.x < b.at.x; });
    return places;
}

int IndexOf(const std::vector<Place>& places, const Node* n) {
    for (size_t i = 0; i < places.size(); ++i)
        if (places[i].node == n) return static_cast<int>(i);
    return -1;
}

constexpr Key kMoves[] = {Key::Left, Key::Right, Key::Up, Key::Down, Key::Tab, Key::BackTab};

}  // namespace

bool KeyboardFocus::ringShown() const { return ring && ring->activeSelf(); }

FocusScope* KeyboardFocus::TopScope() const {
    // The scope drawn last: the one whose path of places among siblings sorts last.
    auto placeOf = [](const Node* n) {
        std::vector<int> path;
        for (; n; n = n->parent()) path.push_back(n->siblingIndex());
        std::reverse(path.begin(), path.end());
        return path;
    };
    FocusScope* top = nullptr;
    std::vector<int> topPlace;
    for (FocusScope* s : FocusScope::Active()) {
        if (!s->isActiveAndEnabled() || (s->open && !s->open())) continue;
        std::vector<int> place = placeOf(s->node());
        if (!top || place > topPlace) {
            top = s;
            topPlace = std::move(place);
        }
    }
    return top;
}

Node* KeyboardFocus::StartOf(FocusScope& scope) const {
    for (auto& p : scope.primary)
        if (Reachable(p.get())) return p.get();
    if (scope.numbered)
        for (Node* n : scope.numbered())
            if (Reachable(n)) return n;
    std::vector<Place> places = ReadingOrder(scope);
    return places.empty() ? nullptr : places.front().node;
}

void KeyboardFocus::ChangeTop(FocusScope* top) {
    auto showing = [](const FocusScope* s) { return s && s->isActiveAndEnabled() && (!s->open || s->open()); };
    std::erase_if(saved_, [&](const Saved& s) { return !showing(s.scope.get()); });
    if (FocusScope* below = top_.get(); showing(below)) {
        std::erase_if(saved_, [below](const Saved& s) { return s.scope.get() == below; });
        saved_.push_back({below, focus_});
    }
    top_ = top;
    focus_ = nullptr;
    moved_ = false;
    if (!top) return;
    auto it = std::find_if(saved_.begin(), saved_.end(), [top](const Saved& s) { return s.scope.get() == top; });
    if (it != saved_.end()) {
        // The scope above closed: back to where the focus was.
        if (FocusScope::TakesFocus(it->focus.get())) focus_ = it->focus;
        saved_.erase(it);
        moved_ = true;
        if (focus_ || top->parkWhenLost) return;
    }
    if (!top->parkWhenLost) focus_ = StartOf(*top);
}

void KeyboardFocus::Keep(FocusScope& top) {
    if (top.claim)
        if (Node* n = top.claim()) focus_ = n;
    // A main button that shows after its panel (the results' buttons come last) takes the
    // focus, until a key has moved it.
    if (!moved_)
        for (auto& p : top.primary)
            if (p.get() != focus_.get() && Reachable(p.get())) {
                focus_ = p;
                break;
            }
    if (focus_) {
        std::vector<Node*> items = top.Items();
        if (std::find(items.begin(), items.end(), focus_.get()) == items.end()) focus_ = nullptr;
    }
    if (!focus_ && !top.parkWhenLost) focus_ = StartOf(top);
}

void KeyboardFocus::Move(FocusScope& top, Key key) {
    std::vector<Place> places = ReadingOrder(top);
    int i = IndexOf(places, focus_.get());
    if (places.empty() || i < 0) {
        // The first key finds the focus where it starts; the next ones move it.
        focus_ = StartOf(top);
        return;
    }
    int n = static_cast<int>(places.size());
    int row = places[static_cast<size_t>(i)].row;
    auto inRow = [&](int r) {
        std::vector<int> out;
        for (int k = 0; k < n; ++k)
            if (places[static_cast<size_t>(k)].row == r) out.push_back(k);
        return out;
    };
    int to = i;
    bool forward = key == Key::Right || key == Key::Tab;
    if (key == Key::Tab || key == Key::BackTab || ((key == Key::Left || key == Key::Right) && !top.rowsApart)) {
        to = (i + (forward ? 1 : n - 1)) % n;
    } else if (key == Key::Left || key == Key::Right) {
        std::vector<int> same = inRow(row);
        int at = static_cast<int>(std::find(same.begin(), same.end(), i) - same.begin());
        int m = static_cast<int>(same.size());
        to = same[static_cast<size_t>((at + (forward ? 1 : m - 1)) % m)];
    } else {
        std::vector<int> next = inRow(key == Key::Up ? row - 1 : row + 1);
        float x = places[static_cast<size_t>(i)].at.x;
        for (int k : next)
            if (to == i || std::fabs(places[static_cast<size_t>(k)].at.x - x) < std::fabs(places[static_cast<size_t>(to)].at.x - x))
                to = k;
    }
    focus_ = places[static_cast<size_t>(to)].node;
}

void KeyboardFocus::Tap(Node* n, bool atItsPlace) {
    if (!FocusScope::TakesFocus(n)) return;
    std::optional<Vec2> p = atItsPlace ? std::optional<Vec2>(n->WorldMatrix().Apply({0, 0})) : VisiblePoint(n);
    if (!p) return;
    engine::Input::PointerDown(*p);
    engine::Input::PointerUp(*p);
    ++ownPresses_;
}

void KeyboardFocus::ReadKeys(FocusScope& top) {
    for (Key k : kMoves)
        if (engine::Input::GetKeyDown(k)) {
            keyboard_ = true;
            moved_ = true;
            Move(top, k);
        }
    if (engine::Input::GetKeyDown(Key::Enter) || engine::Input::GetKeyDown(Key::Space)) {
        keyboard_ = true;
        if (focus_) Tap(focus_.get());
    }
    for (int d = 0; d < 9; ++d) {
        if (!engine::Input::GetKeyDown(static_cast<Key>(static_cast<int>(Key::Digit1) + d))) continue;
        keyboard_ = true;
        if (!top.numbered) continue;
        std::vector<Node*> nodes = top.numbered();
        if (d < static_cast<int>(nodes.size())) {
            // At the card's place, whatever lies over it: the guide's copy of the card it names
            // takes the tap, its mask refuses the others.
            Tap(nodes[static_cast<size_t>(d)], true);
        }
    }
    for (auto& [key, target] : top.shortcuts)
        if (engine::Input::GetKeyDown(key) && target) {
            keyboard_ = true;
            Tap(target.get());
        }
}

void KeyboardFocus::Update() {
    // A press of the pointer that no key made: the player has gone back to the pointer.
    if (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began) {
        if (ownPresses_ > 0) --ownPresses_;
        else keyboard_ = false;
    }
    FocusScope* top = TopScope();
    if (top != top_.get()) ChangeTop(top);
    if (top) {
        Keep(*top);
        // While a card is dragged, or a press is held, the keys wait.
        engine::World* world = engine::World::current;
        if (!(world && world->dragging()) && !engine::Input::PointerHeld()) ReadKeys(*top);
    } else {
        focus_ = nullptr;
    }
    PlaceRing();
}

void KeyboardFocus::PlaceRing() {
    if (!ring) return;
    bool show = keyboard_ && focus_ && FocusScope::TakesFocus(focus_.get());
    if (ring->activeSelf() != show) ring->SetActive(show);
    if (!show) return;
    Node* n = focus_.get();
    engine::Affine m = n->WorldMatrix();
    ring->SetPosition(m.Apply({0, 0}));
    ring->localEulerAngles = {0, 0, m.RotationDegrees()};
    ring->size = {std::fabs(m.ScaleX()) * n->size.x + 2 * ringMargin, std::fabs(m.ScaleY()) * n->size.y + 2 * ringMargin};
    // In front of whatever opened since.
    if (Node* parent = ring->parent(); parent && ring->siblingIndex() != parent->childCount() - 1) ring->SetAsLastSibling();
}

}  // namespace scopa
