/*
 * Writes one track's state to its nodes and keeps the figures in point, target and level.
 * ShowToast builds its message from what the nodes already hold, so SetProgress and then SetLevel
 * must have run for the toast to match the track.
 */
#include "progression/TargetJindu.h"

#include "engine/Node.h"
#include "presentation/Localization.h"
#include "presentation/TextFormat.h"
#include "presentation/ToastManager.h"

namespace scopa {

void TargetJindu::SetProgress(int i, int t) {
    point = i;
    target = t;
    // A goal of zero or less shows a full bar and avoids dividing by zero.
    if (progressImg) progressImg->fillAmount = t > 0 ? static_cast<float>(i) / static_cast<float>(t) : 1.0f;
    if (jindu) jindu->SetText(std::to_string(i) + "/" + std::to_string(t));
}

void TargetJindu::SetLevel(int lev, int type) {
    level = lev;
    // A level without a picture leaves the previous badge in place.
    if (icon && lev >= 0 && lev < static_cast<int>(iconList.size())) icon->sprite = iconList[static_cast<size_t>(lev)];
    Localization& texts = Localization::instance();
    // Text keys count levels from 1, so type 2 at level 0 reads "Badge2_1".
    if (title) title->SetText(texts.GetStringByKey("Badge" + std::to_string(type) + "_" + std::to_string(lev + 1)));
    if (shuoming)
        shuoming->SetText(FormatText(texts.GetStringByKey("Badge" + std::to_string(type) + "_Text"), {std::to_string(target)}));
}

void TargetJindu::ShowToast() {
    if (!ToastManager::single) return;
    engine::Sprite badge = icon ? icon->sprite : engine::Sprite();
    ToastManager::single->AddToast(title && title->text ? title->text->text : "",
                                   shuoming && shuoming->text ? shuoming->text->text : "", badge, point, target);
}

}  // namespace scopa
