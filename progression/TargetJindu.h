#pragma once
// TargetJindu: the view of one target track — its badge, title, description, progress bar
// and "progress/goal" — and the toast that announces it.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

namespace scopa {

class TargetJindu : public engine::Component<TargetJindu> {
public:
    engine::Ref<engine::Node> icon;
    std::vector<engine::Sprite> iconList;  // badge pictures by level
    int level = 0;
    engine::Ref<engine::Node> title, shuoming, progressImg, jindu;
    int target = 0;  // the goal of the level shown
    int point = 0;   // the progress shown

    void SetProgress(int i, int target);
    // Runs after SetProgress: the description quotes the goal shown.
    void SetLevel(int lev, int type);
    void ShowToast();
};

}  // namespace scopa
