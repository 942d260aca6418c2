#pragma once
// GuideManager: the guided first game. It offers the guide (at the very first start, after
// the deck choice, and later from the settings panel's check panel), deals the scripted
// match through the match flow, and runs eight numbered steps at fixed points of it. A step
// shows the teacher's words on a banner; five steps also lift copies of the cards to play
// and capture above a mask over the table, so that only the named card can be played.
//
// The table reaches it as its GuideSteps: the steps run at the points of the match the table
// names; a step whose number does not follow the last one completed does nothing, so late
// calls are harmless.
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "match/GuideSteps.h"

namespace scopa {

class Card;
class GuideBanner;
class Panel;
class PlayerInfo;
class TableCards;

class GuideManager : public engine::Component<GuideManager>, public GuideSteps {
public:
    static inline GuideManager* single = nullptr;
    engine::Ref<engine::Node> mask;  // over the table; the highlight copies are its children
    std::vector<engine::Ref<engine::Node>> highlightTarget;
    int step = 0;  // steps completed
    engine::Ref<PlayerInfo> mainPlayer;
    engine::Ref<::scopa::TableCards> tableCards;
    engine::Ref<GuideBanner> guideBanner;  // the variant in use
    engine::Ref<GuideBanner> guideBanner_def, guideBanner_3d, guideBanner_head;
    engine::Ref<Panel> checkPanel;
    bool firstGuide = false;              // offered as part of the very first start
    std::vector<std::string> GuideText;  // entry n - 1 is the text of step n

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ----- the offer -----
    void CheckGuide();  // the first start's offer, on the banner
    void OpenCheckPanel();
    void CloseCheckPanel();
    void OnClickYes();
    void OnClickNo();

    // ----- running the guide -----
    void StartGuide();
    void PrepareGuide();  // deals the scripted match, held back by the pause
    void SetFirstGuide(bool b);
    void EndGuide();
    // ----- GuideSteps -----
    void FirstTurn() override { Step1(); }
    // Steps 2, 3, 5 and 6, by the card of the hand each is about.
    void HumansTurn(const std::vector<CardId>& hand) override;
    bool HoldsDeal() override;   // step 4
    bool HoldsSweep() override;  // step 8

    void Step1();
    void Step2();
    void Step3();
    void Step4();
    void Step5();
    void Step6();
    void Step7();
    void Step8();

    // ----- what the steps show -----
    void HideHighLight(bool b);
    void HighLightCard(Card* card);
    void Show();
    void Hide();
    void SetGuideText(const std::string& str);
    std::string GetGuideText(int n) const;
    void OnLanguageChange();
    void OnViewChange();
    // The endings of the step keys that name the cards of a deck, in the order they are tried.
    static std::vector<std::string> TextVariants(int deck);
    void SetGuideBanner();

    // A press or a drag this frame: what continues the steps that only talk.
    static bool PressedOrDragged();

private:
    bool Enter(int n);  // whether step n may start now; it then shows the step's text
    void Done(int n);
    void StopSteps();
    void HighLightHand(int position);   // 1-based, in dealing order
    void HighLightTable(int position);  // 1-based, live cards first
    void ClearHighLights();
    void Run(engine::Routine routine);
    engine::Routine UntilHandAtMost(int n, size_t cards);
    engine::Routine UntilPressed(int n, std::function<void()> then);
    engine::Routine SweepStep();

    bool prepared = false;  // the scripted match is already dealt for the pending offer
    int running_ = 0;       // the step whose sequence runs, 0 for none
    bool holdingPause_ = false;  // step 7 holds the computer's turn
    std::vector<engine::Ref<engine::Node>> originals_;  // the card each highlight copy shows
    engine::HeldToken languageToken_;
    engine::HeldToken viewToken_;
    engine::HeldToken tapToken_;
    engine::HeldToken deckToken_;
};

}  // namespace scopa
