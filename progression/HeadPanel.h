#pragma once
// HeadPanel: the avatar sub-panel of the profile — twelve avatars, the first free and each
// of the others unlocked by one rewarded advert. The choice ("HeadIcon_ID") and the unlocks
// ("UnlockHeadIcon_<n>") live in the store; a new choice is broadcast by onHeadIconChange.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace scopa {

class HeadBtn;
class Panel;

class HeadPanel : public engine::Component<HeadPanel> {
public:
    static inline HeadPanel* single = nullptr;
    static constexpr int iconCount = 12;
    static engine::Event<>& onHeadIconChange();

    std::vector<engine::Ref<HeadBtn>> HeadBtns;  // one per avatar, in avatar order
    int watchID = 0;                             // the avatar waiting for an advert's reward
    engine::Ref<Panel> panelBehaviour;

    void Awake() override;
    void Start() override { InitPanel(); }
    void OnDestroy() override;

    // First run: avatar 0 free and chosen, the others locked (absent unlock keys only).
    static void InitHeadData();
    static int selectIndex();  // the stored choice, 0–11
    static bool IsUnlocked(int i);  // an absent key counts as locked
    static std::string AvatarPicture(int i);  // "Head/头像<i + 1>"
    static std::string AnalyticsName(int i);  // "Male_1", "Female_2", …

    void InitPanel();
    void OnClickHeadIcon(int i);
    void SetHeadID(int i);
    void UnlockHeadIcon_Callback();
    void Open();
    void Close();
    bool isOpen() const;

    static void ResetStatics() { onHeadIconChange().Clear(); }

    static constexpr const char* kChoiceKey = "HeadIcon_ID";
    static constexpr const char* kUnlockPrefix = "UnlockHeadIcon_";

private:
    engine::HeldToken rewardToken_;
};

}  // namespace scopa
