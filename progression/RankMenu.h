#pragma once
// RankMenu: the ranking points and the rank list. Its statics hold the points ("RankingPoint")
// and the best total ever held ("MaxRankingPoint"), which a won match raises and a lost one
// may lower (Win, Lose); the component is the rank list of the profile panel, one badge per
// tier on a paged slider.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "progression/RankRules.h"

namespace scopa {

class Panel;
class RankIcon;
class SliderControl;

class RankMenu : public engine::Component<RankMenu> {
public:
    std::vector<engine::Ref<RankIcon>> icons;  // one per tier, in tier order
    engine::Ref<SliderControl> slider;
    engine::Ref<Panel> panelBehaviour;
    std::vector<engine::Ref<engine::Node>> tierNames, tierDetails;  // under each badge
    engine::Ref<engine::Node> pointsText;                           // the points and the best total
    static inline int rankLevel = 0;  // the global level of the last refresh

    static int rankpoint();  // "RankingPoint"
    static int maxPoint();   // "MaxRankingPoint"
    static int maxTarget() { return RankRules::maxTarget; }
    static void Win();
    static void Lose();

    // The rank functions, on a best total M and current points R.
    static int GetRankLevel(int M) { return RankRules::GetRankLevel(M); }
    static int GetIconType(int M) { return RankRules::GetIconType(M); }
    static int GetIconLevel(int M) { return RankRules::GetIconLevel(M); }
    static int GetIconTarget(int M) { return RankRules::GetIconTarget(M); }
    static int GetMinPoint(int M) { return RankRules::GetMinPoint(M); }
    static int GetLevelPoint(int R, int M) { return RankRules::GetLevelPoint(R, M); }
    static int GetNowTargetPoint(int lev) { return RankRules::GetNowTargetPoint(lev); }

    // The localised name of the rank held at best total M ("Platinum II").
    static std::string RankName(int M);

    void Init(int rankpoint, int maxPoint);  // redraws the list for these values
    void Open();
    void Close();
    bool isOpen() const;

    static void ResetStatics() { rankLevel = 0; }
};

}  // namespace scopa
