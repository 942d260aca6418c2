#pragma once
// PlayerScoreUI: one side's column of the results panel — its avatar (or the two avatars of
// a partnership), the crown, and one label per category line. A category the side earned is
// shown green on a plate, so that it does not rest on colour alone.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "rules/ScoreRules.h"

namespace scopa {

class PlayerInfo;
class PlayerScore;

class PlayerScoreUI : public engine::Component<PlayerScoreUI> {
public:
    engine::Ref<engine::Node> icon1_1, icon2_1, icon2_2;
    std::vector<engine::Ref<engine::Node>> crown;
    engine::Ref<engine::Node> text_coin, text_point, text_cardcount, text_stebello, text_scopa, text_rebello,
        text_napola, text_roundPoint, text_lastPoint, winPoint;
    // The two blocks of lines; they follow the title block's blocks so that lines stay aligned.
    engine::Ref<engine::Node> list1, list2;
    // The tag naming the human's column ("You", or "Your side" for a partnership); only in view 0.
    engine::Ref<engine::Node> you;

    void SetIcon(PlayerInfo* player);
    void SetIcon(PlayerInfo* player1, PlayerInfo* player2);
    void SetPlayerData(PlayerScore& data);
    void SetWin(bool b);
    // Colours the cells by how the round went for this side: the five single-point categories
    // by their outcome, scopas and napola green when above 0.
    void PaintAwards(const SideAward& award, int scopa, int napola);
    // The lines shown, top to bottom: what the entrance fades in one after another.
    std::vector<engine::Node*> FadeTargets() const;

    static constexpr engine::Color kWon{0.44f, 1, 0.44f, 1};
    static constexpr engine::Color kTied{1, 1, 1, 1};
    static constexpr engine::Color kLost{1, 0.44f, 0.44f, 1};
    static constexpr engine::Color kWonPlate{0.44f, 1, 0.44f, 0.2f};
};

}  // namespace scopa
