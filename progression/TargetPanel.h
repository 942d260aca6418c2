#pragma once
// TargetPanel: the targets sub-panel of the profile — four tracks (rounds, wins, settebellos,
// scopas) that follow the lifetime totals of the statistics, each with its level, badge and
// progress, and a toast when a level or a level's milestone is reached. Nothing is stored:
// the counts are recomputed from the statistics.
#include <array>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "progression/TargetRules.h"

namespace scopa {

class Panel;
class TargetJindu;

class TargetPanel : public engine::Component<TargetPanel> {
public:
    static inline TargetPanel* single = nullptr;
    engine::Ref<TargetJindu> jindu_Settebello, jindu_Win, jindu_Scopa, jindu_Round;
    engine::Ref<Panel> panelBehaviour;
    static inline int settebello = 0, win = 0, scopa = 0, round = 0;  // the totals last drawn

    void Awake() override { single = this; }
    void OnDestroy() override;
    void OnEnable() override { Init(); }

    void Init();  // recounts all four tracks and draws them
    void UpdateData_Round();
    void UpdateData_Win();
    void UpdateData_Settebello();
    void UpdateData_Scopa();
    void Open();
    void Close();
    bool isOpen() const;

    static int GetRankLevel(int point, const std::array<int, 4>& target) { return TargetRules::GetRankLevel(point, target); }
    static int GetMinPoint(int point, const std::array<int, 4>& target) { return TargetRules::GetMinPoint(point, target); }
    static int GetLevelPoint(int point, const std::array<int, 4>& target) { return TargetRules::GetLevelPoint(point, target); }

    static void ResetStatics() { settebello = win = scopa = round = 0; }

private:
    static void Draw(TargetJindu* view, int count, const TargetTrack& track);
    static void Refresh(TargetJindu* view, int& lastCount, int count, const TargetTrack& track);
};

}  // namespace scopa
