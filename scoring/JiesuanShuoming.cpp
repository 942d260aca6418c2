/*
 * Joins the localised scoring paragraphs into one text on each enabling, so that a change of deck
 * or language shows at the next opening.
 */
#include "scoring/JiesuanShuoming.h"

#include "engine/Node.h"
#include "presentation/CardViewCtrl.h"
#include "presentation/Localization.h"

namespace scopa {

std::array<const char*, 5> JiesuanShuoming::ParagraphKeys(bool diamonds) {
    return {diamonds ? "ScoreDescribe1_Diamond" : "ScoreDescribe1", "ScoreDescribe2", "ScoreDescribe3",
            diamonds ? "ScoreDescribe4_Diamond" : "ScoreDescribe4", "ScoreDescribe5"};
}

void JiesuanShuoming::OnEnable() {
    if (!text) return;
    auto& loc = Localization::instance();
    std::string all;
    for (const char* key : ParagraphKeys(CardViewCtrl::FrenchSuits())) {
        // The separator goes before a paragraph, so none trails after the last.
        if (!all.empty()) all += "\n\n";
        all += loc.GetStringByKey(key);
    }
    text->SetText(all);
}

}  // namespace scopa
