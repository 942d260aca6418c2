/*
 * Draws a badge's two arcs of lights from pools that grow on demand. SetCount and SetIconLevel
 * place the lights they need, switch them on or off and hide the surplus, so a badge can be
 * redrawn for another tier without creating everything again. topRank must be set before either
 * call, since it lights every position.
 */
#include "progression/RankIcon.h"

#include <cmath>

#include "engine/Node.h"
#include "progression/lightSpot.h"

namespace scopa {

void RankIcon::SetIcon(int type) {
    // An index without a picture leaves the current one in place.
    if (icon && type >= 0 && type < static_cast<int>(levelIcons.size())) icon->sprite = levelIcons[static_cast<size_t>(type)];
}

::scopa::lightSpot* RankIcon::Ensure(std::vector<engine::Ref<::scopa::lightSpot>>& list,
                                     const engine::Ref<::scopa::lightSpot>& templ, size_t index) {
    // Fills the pool up to the index. The copies are children of the icon, so their positions are
    // relative to it; with no template or icon nothing can be made and the caller stops drawing.
    while (list.size() <= index) {
        if (!templ || !icon) return nullptr;
        engine::Node* n = engine::Instantiate(*templ->node(), icon.get());
        n->name = templ->node()->name + "_" + std::to_string(list.size());
        n->SetActive(true);
        list.emplace_back(n->GetComponent<::scopa::lightSpot>());
    }
    return list[index].get();
}

void RankIcon::SetCount(int c, int taget, int icontype) {
    count = c;
    for (int a = 0; a < taget; ++a) {
        ::scopa::lightSpot* s = Ensure(spot, lightSpot, static_cast<size_t>(a));
        if (!s) break;
        // Centres the arc on -90°, straight below the badge. For taget 3 the step of about 25.7°
        // gives -115.7°, -90° and -64.3°, so the spots fill from left to right.
        float theta = static_cast<float>(a) * kSpotStep - static_cast<float>(taget - 1) * kSpotStep / 2 - 1.5707963f;
        s->node()->SetActive(true);
        s->node()->localPosition = {r * std::cos(theta), r * std::sin(theta), 0};
        s->Init(icontype, topRank);
        if (a < c || topRank) s->TurnOn();
        else s->TurnOff();
    }
    // Spots left from a badge drawn for a longer level.
    for (size_t a = static_cast<size_t>(std::max(taget, 0)); a < spot.size(); ++a)
        if (spot[a]) spot[a]->node()->SetActive(false);
}

void RankIcon::SetIconLevel(int lev, int target, int icontype) {
    for (int a = 0; a < target; ++a) {
        ::scopa::lightSpot* g = Ensure(iconSp, iconSpPref, static_cast<size_t>(a));
        if (!g) break;
        // Centres the arc on +90°. For target 3 the angles are 60°, 90° and 120°; the minus on x
        // puts the first gem on the left, at x -32.5 with the default radius of 65.
        float theta = static_cast<float>(a) * kGemStep - static_cast<float>(target - 1) * kGemStep / 2 + 1.5707963f;
        g->node()->SetActive(true);
        g->node()->localPosition = {-r * std::cos(theta), r * std::sin(theta), 0};
        g->Init(icontype, topRank);
        if (a < lev || topRank) g->TurnOn();
        else g->TurnOff();
    }
    for (size_t a = static_cast<size_t>(std::max(target, 0)); a < iconSp.size(); ++a)
        if (iconSp[a]) iconSp[a]->node()->SetActive(false);
    // A tier of one level has no levels to count.
    if (!iconSp.empty() && iconSp[0]) iconSp[0]->node()->SetActive(target != 1);
}

// Spots are counted from 0, so index count is the first unlit one: with 2 lit, the third is
// animated. The count itself does not change here.
void RankIcon::AddSpot() {
    if (count >= 0 && count < static_cast<int>(spot.size()) && spot[static_cast<size_t>(count)])
        spot[static_cast<size_t>(count)]->TurnOnAnim();
}

void RankIcon::Lock() {
    // The same factor goes into alpha, so a locked badge is dimmed and slightly transparent.
    if (icon) icon->color = {kLocked, kLocked, kLocked, kLocked};
    if (lockMark) lockMark->SetActive(true);
}

void RankIcon::Unlock() {
    if (icon) icon->color = engine::Color::White();
    if (lockMark) lockMark->SetActive(false);
}

// The lights are only deactivated; a later SetCount or SetIconLevel activates them again.
void RankIcon::HideGem() {
    for (auto& s : spot)
        if (s) s->node()->SetActive(false);
    for (auto& g : iconSp)
        if (g) g->node()->SetActive(false);
}

}  // namespace scopa
