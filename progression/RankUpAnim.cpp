/*
 * Compares two snapshots of the stored rank and plays one of two badge animations over the panel.
 * SetTempData has to run before the match result changes the points and SetNowData after it, since
 * both read the same stored values. RankUp then schedules RankUpAnimation, which picks the
 * animation from the two snapshots and hides the panel at the end.
 */
#include "progression/RankUpAnim.h"

#include "engine/Node.h"
#include "engine/Tween.h"
#include "presentation/Localization.h"
#include "presentation/TextFormat.h"
#include "progression/RankIcon.h"
#include "progression/RankMenu.h"

namespace scopa {

using engine::Ease;
using engine::Node;
using engine::Tween;

namespace {

// The tier, level and goal follow the best total M, and only the count inside the level uses the
// current points R. Above 70 the level starts at 70, so R = 73 is drawn as 3 of 6.
void Draw(RankIcon* icon, int R, int M) {
    if (!icon) return;
    int tier = RankMenu::GetIconType(M);
    icon->topRank = RankRules::IsTopRank(M);
    icon->Unlock();
    icon->SetIcon(tier);
    icon->SetIconLevel(RankMenu::GetIconLevel(M), RankMenu::GetIconTarget(M), tier);
    icon->SetCount(RankMenu::GetLevelPoint(R, M), RankMenu::GetNowTargetPoint(RankMenu::GetRankLevel(M)), tier);
}

void Place(Node* n, float y, float alpha) {
    // A tween left from an earlier run would go on overwriting the position and alpha set here.
    Tween::KillAll(n);
    n->localPosition = {0, y, 0};
    n->alpha = alpha;
}

}  // namespace

void RankUpAnim::Record(int& point, int& max, int& rankLev, int& lev, int& type, RankIcon* icon) {
    point = RankMenu::rankpoint();
    max = RankMenu::maxPoint();
    rankLev = RankMenu::GetRankLevel(max);
    lev = RankMenu::GetIconLevel(max);
    type = RankMenu::GetIconType(max);
    Draw(icon, point, max);
}

void RankUpAnim::SetTempData() { Record(temp_point, temp_max, temp_rankLev, temp_lev, temp_type, icon_temp.get()); }
void RankUpAnim::SetNowData() { Record(now_point, now_max, now_rankLev, now_lev, now_type, icon_up.get()); }

void RankUpAnim::RankUp(float delay) { Invoke(kInvokeName, delay, [this] { RankUpAnimation(); }); }

void RankUpAnim::RankUpAnimation() {
    Node* panel = node();
    // The player may have left the results already.
    if (!panel->parent() || !panel->parent()->activeInHierarchy() || !icon_temp || !icon_up) return;
    Node* before = icon_temp->node();
    Node* after = icon_up->node();
    // Stops a panel fade still going from an earlier run, which would compete with the fade-in
    // below.
    Tween::KillAll(panel);
    panel->SetActive(true);
    panel->alpha = 0;
    // The global level is compared because the level inside a tier repeats: totals 1 and 4 both
    // give inTier 0, but global levels 0 and 1.
    bool sameLevel = now_rankLev == temp_rankLev;
    if (caption)
        caption->SetText(FormatText(Localization::instance().GetStringByKey(sameLevel ? "RankUpPoint" : "RankUpNew"),
                                    {RankMenu::RankName(now_max)}));
    // The tweens finish later, when this component may be gone, so each callback tests this
    // reference before it touches the nodes.
    engine::Ref<RankUpAnim> self = this;
    auto fadeOutLater = [self, panel](float delay) {
        Tween::Fade(panel, 0, kFadeOut).Delay(delay).OnComplete([self, panel] {
            if (self) panel->SetActive(false);
        });
    };
    if (sameLevel) {
        // The point is added to the old badge, so the new one stays hidden throughout this branch.
        Place(after, 0, 0);
        Place(before, 0, 1);
        Tween::Fade(panel, 1, kFadeIn).OnComplete([self, before, fadeOutLater] {
            if (!self || !self->icon_temp) return;
            self->icon_temp->AddSpot();
            Tween::MoveLocalY(before, 150, kMove).Delay(kSameLevelWait).Ease(Ease::OutQuad);
            Tween::Fade(before, 0, kMove).Delay(kSameLevelWait);
            // Nothing is left to see once the badge has gone.
            fadeOutLater(kSameLevelWait + kMove);
        });
    } else {
        Place(before, 0, 1);
        // The new badge starts 250 above the centre and comes down as the old one drops 250 below
        // it.
        Place(after, 250, 0);
        Tween::Fade(panel, 1, kFadeIn).OnComplete([self, before, after, fadeOutLater] {
            if (!self) return;
            Tween::MoveLocalY(before, -250, kMove).Delay(kNewLevelWait).Ease(Ease::OutQuad);
            Tween::Fade(before, 0, kMove).Delay(kNewLevelWait);
            Tween::MoveLocalY(after, 0, kMove).Delay(kNewLevelWait).Ease(Ease::OutBack);
            Tween::Fade(after, 1, kMove).Delay(kNewLevelWait);
            // Both moves end at 0.9 seconds, so the new badge rests for 0.6 seconds before the
            // panel starts to fade at 1.5.
            fadeOutLater(kNewLevelHold);
        });
    }
}

}  // namespace scopa
