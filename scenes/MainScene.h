#pragma once
// Sizes and places of the table scene, on the 720 × 1260 canvas (origin at the centre, y up).
#include "engine/Math.h"

namespace engine {
class Node;
}

namespace scopa {

class EndPanel;
class ExpertHint;
class FinishAnim;
class GuideManager;
class HeadIcon;
class Option;
class PlayerInfo;
class Profile;
class RankUpAnim;
class RatePanel;
class RewardCard;
class SettingPanel;
class StartTheme;
class TableCards;
class ThemePanel;


inline constexpr engine::Vec2 kCardSize{104, 177};       // a card on the table (1 : 1.7)
inline constexpr engine::Vec2 kPileCardSize{56, 95};     // a card in a captured pile
inline constexpr engine::Vec2 kDeckCardSize{70, 119};    // the deck pile's back
inline constexpr engine::Vec2 kDeckPilePosition{-292, 490};  // its top clear of the options button
inline constexpr engine::Vec2 kTablePosition{0, 40};

// The panels over the table, built by MainScenePanels.cpp.
EndPanel* BuildResultsPanel(engine::Node* canvas);
Option* BuildOptionsPanel(engine::Node* canvas);
FinishAnim* BuildFinishBanner(engine::Node* canvas);
void BuildTopBar(engine::Node* canvas);
void BuildToasts(engine::Node* canvas);
SettingPanel* BuildSettingsPanel(engine::Node* canvas);

// The verifiable deal, built by MainSceneFairDeal.cpp: the deal code beside the top bar, the
// seed on the results panel and the pop-up that explains them, over the results panel.
void BuildFairDeal(engine::Node* canvas, EndPanel* results);

// The profile and its rank badges, built by MainSceneProfile.cpp. The rank templates come
// first: every badge copies its spots and gems from them.
void BuildRankTemplates(engine::Node* canvas);
Profile* BuildProfilePanel(engine::Node* canvas);
RankUpAnim* BuildRankUpAnim(engine::Node* parent, engine::Node* canvas);
// The look of the table, built by MainSceneThemes.cpp: the theme panel over the settings
// panel, and the new player's first deck choice.
ThemePanel* BuildThemePanel(engine::Node* canvas, SettingPanel* settings);
StartTheme* BuildStartTheme(engine::Node* canvas);
// The services, built by MainSceneServices.cpp: the process-long owners of the adverts and
// analytics (both scenes build them; a later copy gives way), the reward card, the rating prompt.
void BuildServices(engine::Node* root);
RewardCard* BuildRewardCard(engine::Node* canvas);
RatePanel* BuildRatePanel(engine::Node* canvas);
// The guided first game, built by MainSceneGuide.cpp: the mask and the teacher's banners lie
// over the table, the hands and the capture choice, under the panels; the check panel sits
// with the panels; the debug panel of the test mode lies over everything.
GuideManager* BuildGuide(engine::Node* canvas, PlayerInfo* human, TableCards* table);
void BuildGuideCheckPanel(engine::Node* canvas, GuideManager* guide);
void BuildTestPanel(engine::Node* canvas);
// The hint, built by MainSceneHint.cpp: the layer of glows goes under the table and the hands,
// the button over the hand.
engine::Node* BuildHintGlows(engine::Node* canvas);
ExpertHint* BuildHint(engine::Node* canvas, engine::Node* glows, PlayerInfo* human, TableCards* table);
// Makes the human seat's avatar a button that opens the profile, with the rank badge.
void BuildSeatHeadIcon(engine::Node* head, HeadIcon* icon);

}  // namespace scopa
