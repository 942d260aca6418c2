/*
 * Keeps two stored numbers, the current points and the best total, and draws the rank badges from
 * them. The best total alone picks the tier and level through RankRules; the current points only
 * fill the progress inside that level. Open reads both afresh and hands them to Init before
 * showing the panel, so the list is a snapshot that Win and Lose do not redraw.
 */
#include "progression/RankMenu.h"

#include <algorithm>

#include "engine/Node.h"
#include "presentation/Localization.h"
#include "presentation/Panel.h"
#include "presentation/SliderControl.h"
#include "presentation/TextFormat.h"
#include "progression/RankIcon.h"
#include "settings/MPlayerPrefs.h"
#include "settings/StoredCount.h"

namespace scopa {

namespace {

constexpr const char* kPointKey = "RankingPoint";
constexpr const char* kMaxKey = "MaxRankingPoint";

// The first read of a key also stores 0 under it, so rankpoint() and maxPoint() can write to the
// preferences.
int Read(const char* key) {
    if (!MPlayerPrefs::HasKey(key)) MPlayerPrefs::SetInt(key, 0);
    return stored::NonNegative(MPlayerPrefs::GetInt(key), key);
}

std::string Text(const std::string& key) { return Localization::instance().GetStringByKey(key); }

const char* const kRoman[] = {"I", "II", "III", "IV", "V"};

}  // namespace

int RankMenu::rankpoint() { return Read(kPointKey); }
int RankMenu::maxPoint() { return Read(kMaxKey); }

void RankMenu::Win() {
    int R = stored::SaturatingAdd(rankpoint(), 1);
    MPlayerPrefs::SetInt(kPointKey, R);
    // With 16 points and a best total of 17, one win gives 17 and 17, and only the next raises
    // both to 18.
    if (R > maxPoint()) MPlayerPrefs::SetInt(kMaxKey, R);
}

void RankMenu::Lose() {
    int R = rankpoint(), M = maxPoint();
    if (RankRules::IsTopRank(M)) return;
    // A best total of 17 lies in the level that starts at 16, so 17 points drop to 16 and stay
    // there.
    if (GetMinPoint(M) >= R) return;  // never below the start of the best level reached
    MPlayerPrefs::SetInt(kPointKey, R - 1);
}

std::string RankMenu::RankName(int M) {
    if (RankRules::IsTopRank(M)) return Text("RankTop");
    std::string name = Text("RankTier" + std::to_string(GetIconType(M)));
    // Tiers with a single level get no numeral. M = 17 is level 1 of tier 3, counted from 0, hence
    // "II".
    if (GetIconTarget(M) > 1) name += std::string(" ") + kRoman[std::clamp(GetIconLevel(M), 0, 4)];
    return name;
}

void RankMenu::Init(int R, int M) {
    // Must be set before the loop, which looks up the level's goal with it.
    rankLevel = GetRankLevel(M);
    int T = GetIconType(M);
    bool top = RankRules::IsTopRank(M);
    for (int a = 0; a < static_cast<int>(icons.size()); ++a) {
        RankIcon* icon = icons[static_cast<size_t>(a)].get();
        if (!icon) continue;
        icon->topRank = top && a == T;
        icon->SetIcon(a);
        std::string detail;
        if (a == T) {
            icon->Unlock();
            icon->SetIconLevel(GetIconLevel(M), GetIconTarget(M), T);
            icon->SetCount(GetLevelPoint(R, M), GetNowTargetPoint(rankLevel), T);
            // Stored points can lie below the level's start: R = 12 with M = 17 gives 12 - 16 =
            // -4, which the text shows as 0.
            detail = top ? Text("RankTopDetail")
                         : FormatText(Text("RankProgress"),
                                      {std::to_string(std::clamp(GetLevelPoint(R, M), 0, GetNowTargetPoint(rankLevel))),
                                       std::to_string(GetNowTargetPoint(rankLevel))});
        } else if (a < T) {
            icon->Unlock();
            icon->HideGem();
            detail = Text("RankDone");
        } else {
            icon->Lock();
            icon->HideGem();
            detail = FormatText(Text("RankLocked"), {std::to_string(RankRules::TierReachedAt(a))});
        }
        size_t i = static_cast<size_t>(a);
        if (i < tierNames.size() && tierNames[i])
            tierNames[i]->SetText(a == T ? RankName(M) : Text("RankTier" + std::to_string(a)));
        if (i < tierDetails.size() && tierDetails[i]) tierDetails[i]->SetText(detail);
    }
    if (pointsText) pointsText->SetText(FormatText(Text("RankPoints"), {std::to_string(R), std::to_string(M)}));
    // The inner max keeps the upper bound at 1 or more when the slider has no pages, because
    // std::clamp needs its bounds in order.
    if (slider) slider->OnButtonClick(std::clamp(T + 1, 1, std::max(1, slider->count)));
}

void RankMenu::Open() {
    Init(rankpoint(), maxPoint());
    if (panelBehaviour) panelBehaviour->Open();
}

void RankMenu::Close() {
    if (panelBehaviour) panelBehaviour->Close();
}

bool RankMenu::isOpen() const { return node()->activeSelf(); }

}  // namespace scopa
