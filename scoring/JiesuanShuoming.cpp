#include "scoring/JiesuanShuoming.h"

#include "engine/Node.h"
#include "presentation/Localization.h"
#include "progression/CardViewCtrl.h"

namespace scopa {

void JiesuanShuoming::OnEnable() {
    bool diamonds = CardViewCtrl::cardview_id() != 0;
    auto& loc = Localization::instance();
    auto set = [&](engine::Ref<engine::Node>& label, const char* key) {
        if (label) label->SetText(loc.GetStringByKey(key));
    };
    set(score1, diamonds ? "ScoreDescribe1_Diamond" : "ScoreDescribe1");
    set(score2, "ScoreDescribe2");
    set(score3, "ScoreDescribe3");
    set(score4, diamonds ? "ScoreDescribe4_Diamond" : "ScoreDescribe4");
    set(score5, "ScoreDescribe5");
}

}  // namespace scopa
