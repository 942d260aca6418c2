#pragma once
// EndPanel: the results panel shown after every round. It draws a round the rules scored
// (MatchRules::ScoreRound and Judge): one column per side with the category values and how
// each went, the round's points and the totals, the crown of the winner, the draw or defeat
// picture; and it offers the next round or a new game. It neither scores nor saves.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "match/RoundResults.h"
#include "rules/MatchRules.h"
#include "scoring/PlayerScore.h"

namespace scopa {

class EndScoreTitle;
class PlayerInfo;
class PlayerScoreUI;
class RankUpAnim;
class WinAnim;
struct PlayerSaveData;

class EndPanel : public engine::Component<EndPanel>, public RoundResults {
public:
    static inline EndPanel* single = nullptr;
    engine::Ref<engine::Node> nextGame, nextRound;
    std::vector<PlayerScore> Datalist;
    std::vector<engine::Ref<PlayerInfo>> Players;
    std::vector<engine::Ref<PlayerScoreUI>> dataInterfaces;
    engine::Ref<EndScoreTitle> dataTitle;
    std::vector<int> rankcoin, rankpoint, rankcardcount, rankstebello, rankscopa, rankrebello, ranknapola;
    int playerWin = 0;
    engine::Ref<::scopa::WinAnim> winAnim;
    engine::Ref<RankUpAnim> rankupAnim;
    engine::Ref<engine::Node> resultText;
    engine::Ref<engine::Node> shuoming;
    engine::Ref<engine::Node> heading;  // "Round over", where the result picture would be, while the match goes on
    engine::Ref<engine::Node> opponentText;  // "Opponent: Master", under the table
    // The panel's frame and what sits above the table (heading, result picture, victory): they
    // follow the table down when lines are hidden.
    engine::Ref<engine::Node> frame;
    std::vector<engine::Ref<engine::Node>> followTitle;

    void Awake() override;
    void OnDestroy() override;

    void InitPlayerScore(const std::vector<engine::Ref<PlayerInfo>>& players) override;
    void SetIcons(const std::vector<engine::Ref<PlayerInfo>>& players);
    // Draws a scored round; `sideTotals` are the match scores after it, side by side.
    void GameResult(const RoundScore& score, const Decision& decision, const std::vector<int>& sideTotals) override;
    void SetPanel(std::vector<PlayerScore>& playerDatas, const std::vector<SideAward>& awards, const Decision& decision);
    // The result code and what shows it: the heading of another round, or the loss or draw picture.
    void ShowResult(int code) override;
    void Show();
    void WinAnim();
    void ShowAnim();
    void ShowButton(float dt = 0);
    void NextRound();
    void NewGame();
    void Close();
    void OpenShuoming();
    void CloseShuoming();
    void SetPreviousPoint(const std::vector<PlayerSaveData>& players);

    // ----- RoundResults -----
    int Result() const override { return playerWin; }
    void Record(int playerWin, const MatchState& match, bool standardMode) override;
    void Open(const std::vector<engine::Ref<PlayerInfo>>& players) override;
    bool Showing() const override;

    // The side views' horizontal places for a number of sides (panel-local x).
    static float ColumnX(int side, int sides);
    static constexpr float kShowFade = 0.2f;
    static constexpr float kLineFade = 0.45f;
    static constexpr float kLineStagger = 0.15f;
    static constexpr float kResultY = 110;

private:
    void FollowTitleBlock();
    void ShowOpponent(const std::vector<engine::Ref<PlayerInfo>>& players);
    float TableTop() const;  // the top of the title block's first line, panel-local
    float tableTopBase_ = 0;
    std::vector<float> followBase_;
    float frameBase_ = 0, frameHeight_ = 0;
};

}  // namespace scopa
