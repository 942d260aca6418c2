#pragma once
// KeyboardFocus: the game played from the keyboard. The scope on top (FocusScope) has the
// keys: Left/Right and Tab/Shift+Tab move the focus through its items in reading order (on
// the table, Left/Right stay in the row), Up/Down go to the nearest item of the row above or
// below, Enter or Space taps the focused node, 1 to 9 tap the scope's numbered nodes, and the
// scope's shortcuts tap theirs. A key's tap is a press and release on the node's visible
// part, through the hit test, so it is refused wherever a tap would be.
//
// The focus starts on a scope's main button when it comes on top and goes back to where it
// was when the scope above it closes. The ring shows it while the keyboard is in use: from a
// key until the next press of the pointer.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Input.h"
#include "engine/Object.h"

namespace scopa {

class FocusScope;

class KeyboardFocus : public engine::Component<KeyboardFocus> {
public:
    static inline KeyboardFocus* single = nullptr;
    engine::Ref<engine::Node> ring;  // drawn over the focused node
    float ringMargin = 12;           // canvas units between the node's edge and the ring's middle

    engine::Node* focused() const { return focus_.get(); }
    bool ringShown() const;

    void Awake() override { single = this; }
    void OnDestroy() override {
        if (single == this) single = nullptr;
    }
    void Update() override;

private:
    struct Saved {
        engine::Ref<FocusScope> scope;
        engine::Ref<engine::Node> focus;
    };

    FocusScope* TopScope() const;
    void ChangeTop(FocusScope* top);
    void Keep(FocusScope& top);
    void ReadKeys(FocusScope& top);
    void Move(FocusScope& top, engine::Key key);
    engine::Node* StartOf(FocusScope& scope) const;
    // A press and release on the node's visible part, or at its centre whatever covers it.
    void Tap(engine::Node* n, bool atItsPlace = false);
    void PlaceRing();

    engine::Ref<FocusScope> top_;
    engine::Ref<engine::Node> focus_;
    std::vector<Saved> saved_;  // the focus of each scope under the top one
    bool keyboard_ = false;     // a key was used since the pointer last went down
    bool moved_ = false;        // a key moved the focus since its scope came on top
    int ownPresses_ = 0;        // presses queued by keys, which leave the keyboard in use
};

}  // namespace scopa
