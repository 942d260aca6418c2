/*
 * Shows or hides the title lines to suit the match and lowers the two lists to close the gaps. The
 * same three conditions decide which lines show and how far the lists move, so a new optional line
 * has to be added to both. Without a Dealer the stored options stand in for the match's variants.
 */
#include "scoring/EndScoreTitle.h"

#include "engine/Node.h"
#include "match/Dealer.h"
#include "presentation/CardViewCtrl.h"
#include "presentation/Localization.h"
#include "rules/GameConstants.h"
#include "settings/StoredOptions.h"

namespace scopa {

void EndScoreTitle::OnEnable() {
    if (text_coin)
        text_coin->SetText(Localization::instance().GetStringByKey(CardViewCtrl::FrenchSuits() ? "Diamonds" : "Coins"));
}

void EndScoreTitle::SetTitle() {
    bool points = !Dealer::single || Dealer::single->match().Mode != GameMode::OneRound;
    // The match's own variants: they were fixed when it started.
    bool napolaOn = Dealer::single ? Dealer::single->match().variants.Napola : StoredOptions::Napola();
    bool rebelloOn = Dealer::single ? Dealer::single->match().variants.Rebello : StoredOptions::Rebello();
    for (auto* n : {&text_lastPoint, &text_roundPoint, &bg_roundPoint})
        if (*n) (*n)->SetActive(points);
    for (auto* n : {&text_napola, &bg_napola})
        if (*n) (*n)->SetActive(napolaOn);
    for (auto* n : {&text_rebello, &bg_rebello})
        if (*n) (*n)->SetActive(rebelloOn);
    // Counts the hidden lines: napola off in a single round gives 2, a drop of 100. The drop is
    // taken from listPos1 and listPos2, not from the current places, so repeated calls do not
    // drift.
    int h = (napolaOn ? 0 : 1) + (rebelloOn ? 0 : 1) + (points ? 0 : 1);
    float drop = kLinePitch * static_cast<float>(h);
    if (list1) list1->localPosition = {listPos1.x, listPos1.y - drop, 0};
    if (list2) list2->localPosition = {listPos2.x, listPos2.y - drop, 0};
}

// The order matters: EndPanel delays each line's fade by its index here.
std::vector<engine::Node*> EndScoreTitle::FadeTargets() const {
    std::vector<engine::Node*> out;
    for (const auto* r : {&text_coin, &text_point, &text_cardcount, &text_stebello, &text_scopa, &text_rebello,
                          &text_napola, &text_roundPoint, &text_lastPoint, &winPoint})
        if (*r && (*r)->activeInHierarchy()) out.push_back(r->get());
    return out;
}

}  // namespace scopa
