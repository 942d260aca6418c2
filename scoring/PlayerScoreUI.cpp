/*
 * Paints one side's column of the results table: its icons, values, outcome colours and crown.
 * EndPanel calls PaintAwards and SetPlayerData for each scored side, then gives the crown, and
 * later asks for the lines to fade in. Writing the values also updates the side's score entry, so
 * painting is not free of side effects and belongs once in each round.
 */
#include "scoring/PlayerScoreUI.h"

#include "engine/Node.h"
#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "presentation/LocalizedLabel.h"
#include "rules/GameConstants.h"
#include "scoring/PlayerScore.h"
#include "settings/StoredOptions.h"

namespace scopa {

using engine::Node;

namespace {
// Switches the parent, so that whatever shares it with the node shows or hides along with it.
void SetParentActive(const engine::Ref<Node>& n, bool on) {
    if (n && n->parent()) n->parent()->SetActive(on);
}
void CopySprite(const engine::Ref<Node>& icon, PlayerInfo* seat) {
    if (icon && seat && seat->head) icon->sprite = seat->head->sprite;
}
// The tag needs a child named "label" with a LocalizedLabel; without one the name is left as it
// is. Refresh follows the new key so that the text changes at once.
void NameTag(const engine::Ref<Node>& tag, const char* key) {
    if (!tag) return;
    Node* label = tag->Find("label");
    auto* text = label ? label->GetComponent<LocalizedLabel>() : nullptr;
    if (!text) return;
    text->key = key;
    text->Refresh();
}
// A win alone gets bold text and a coloured plate. Both are also reset for the other outcomes, as
// the same label is painted again each round.
void PaintOutcome(const engine::Ref<Node>& label, Outcome o) {
    if (!label || !label->text) return;
    bool won = o == Outcome::Won;
    label->text->color = won ? PlayerScoreUI::kWon : o == Outcome::Tied ? PlayerScoreUI::kTied : PlayerScoreUI::kLost;
    label->text->bold = won;
    label->color = won ? PlayerScoreUI::kWonPlate : engine::Color::Clear();
}
// Counts have no winner to show: a value above zero takes the won colour and zero the tied one.
void PaintCount(const engine::Ref<Node>& label, int value) {
    if (!label || !label->text) return;
    label->text->color = value > 0 ? PlayerScoreUI::kWon : PlayerScoreUI::kTied;
}
}  // namespace

void PlayerScoreUI::SetIcon(PlayerInfo* player) {
    SetParentActive(icon2_1, false);
    SetParentActive(icon2_2, false);
    SetParentActive(icon1_1, true);
    CopySprite(icon1_1, player);
    NameTag(you, "You");
}

void PlayerScoreUI::SetIcon(PlayerInfo* player1, PlayerInfo* player2) {
    SetParentActive(icon2_1, true);
    SetParentActive(icon2_2, true);
    SetParentActive(icon1_1, false);
    CopySprite(icon2_1, player1);
    CopySprite(icon2_2, player2);
    NameTag(you, "YourSide");
}

void PlayerScoreUI::SetPlayerData(PlayerScore& data) {
    // Takes off the crown of an earlier round, so SetWin(true) has to come after this call.
    SetWin(false);
    // The match's own variants: they were fixed when it started.
    bool napolaOn = Dealer::single ? Dealer::single->match().variants.Napola : StoredOptions::Napola();
    bool rebelloOn = Dealer::single ? Dealer::single->match().variants.Rebello : StoredOptions::Rebello();
    bool points = !Dealer::single || Dealer::single->match().Mode != GameMode::OneRound;
    text_coin->SetText(std::to_string(data.coin));
    text_point->SetText(std::to_string(data.point));
    text_cardcount->SetText(std::to_string(data.cardcount));
    text_scopa->SetText(std::to_string(data.scopa));
    text_stebello->SetText(data.stebello == 1 ? "√" : "×");
    text_rebello->SetText(data.rebello != 0 ? "√" : "×");
    text_napola->SetText(napolaOn ? std::to_string(data.napola) : "-");
    text_roundPoint->SetText(std::to_string(data.winPoint - data.lastPoint));
    text_lastPoint->SetText(std::to_string(data.lastPoint));
    winPoint->SetText(std::to_string(data.winPoint));
    SetParentActive(text_roundPoint, points);
    SetParentActive(text_lastPoint, points);
    text_rebello->SetActive(rebelloOn);
    text_napola->SetActive(napolaOn);
    // The totals move on only after both were shown. With lastPoint 7 and winPoint 11 the column
    // reads 4, 7 and 11, then lastPoint becomes 11; a second call for the same round would show 0
    // round points.
    data.roundPoint = data.winPoint - data.lastPoint;
    data.lastPoint = data.winPoint;
}

void PlayerScoreUI::PaintAwards(const SideAward& award, int scopa, int napola) {
    PaintOutcome(text_coin, award.coin);
    PaintOutcome(text_point, award.point);
    PaintOutcome(text_cardcount, award.cardcount);
    PaintOutcome(text_stebello, award.stebello);
    PaintOutcome(text_rebello, award.rebello);
    PaintCount(text_scopa, scopa);
    PaintCount(text_napola, napola);
}

void PlayerScoreUI::SetWin(bool b) {
    for (auto& c : crown)
        if (c) c->SetActive(b);
}

// Tests activeInHierarchy because the round and previous points are hidden through their parents,
// which leaves their own active flag alone.
std::vector<Node*> PlayerScoreUI::FadeTargets() const {
    std::vector<Node*> out;
    for (const auto* r : {&text_coin, &text_point, &text_cardcount, &text_stebello, &text_scopa, &text_rebello,
                          &text_napola, &text_roundPoint, &text_lastPoint, &winPoint})
        if (*r && (*r)->activeInHierarchy()) out.push_back(r->get());
    return out;
}

}  // namespace scopa
