#pragma once
// Profile: the profile panel, opened from the avatar at the human's seat. It shows the
// level with its experience bar, the statistics page, and buttons for three sub-panels —
// the rank list, the targets and the avatar choice — over a mask that closes them. It also
// owns the experience award of a finished match.
#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace scopa {

class ExpBar;
class HeadPanel;
class HistoryData;
class Panel;
class RankMenu;
class TargetPanel;

class Profile : public engine::Component<Profile> {
public:
    static inline Profile* single = nullptr;
    engine::Ref<ExpBar> expBar;
    engine::Ref<HistoryData> history;
    engine::Ref<HeadPanel> headPanel;
    engine::Ref<RankMenu> rankMenu;
    engine::Ref<TargetPanel> targetPanel;
    engine::Ref<engine::Node> intermask;  // behind the sub-panels; a tap on it closes them
    engine::Ref<Panel> panelBehaviour;
    engine::Ref<engine::Node> rankName;   // the rank held, beside the level

    // The experience of a finished match: its score plus 10 for a win, plus 5 otherwise.
    static void AddExp(int score, bool win);
    static constexpr int kWinBonus = 10;
    static constexpr int kOtherBonus = 5;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    void Init();  // the level, the statistics and the targets
    void Open();
    void Close();
    void OnClickRank();
    void OnClickTarget();
    void OnClickHead();
    void OnClickMask();
    bool isOpen() const;

private:
    void ShowMask();
    // Closes the sub-panel when it is shown, else opens it over the intermask.
    template <class SubPanel>
    void Toggle(SubPanel* sub);
};

}  // namespace scopa
