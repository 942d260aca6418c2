/*
 * Fills the results table from a scored round and plays its entrance. InitPlayerScore makes one
 * score entry per side, GameResult writes the round into those entries and paints the columns, and
 * Open then fades the panel in and leads to a button. The result code in playerWin links these
 * steps: it is set while painting and decides which picture, sound, animation and button follow,
 * so it has to be in place before Open. Places measured in Awake are the base for later shifts.
 */
#include "scoring/EndPanel.h"

#include <algorithm>
#include <string>

#include "engine/Node.h"
#include "engine/Tween.h"
#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "presentation/AudioManager.h"
#include "presentation/LanguageSprite.h"
#include "presentation/Localization.h"
#include "presentation/Panel.h"
#include "presentation/StackLayout.h"
#include "presentation/TextFormat.h"
#include "progression/RankUpAnim.h"
#include "rules/GameConstants.h"
#include "rules/PlayerSaveData.h"
#include "scoring/EndScoreTitle.h"
#include "scoring/PlayerScoreUI.h"
#include "scoring/RoundRecorder.h"
#include "scoring/WinAnim.h"
#include "services/RatePanel.h"
#include "settings/OptionsPanel.h"

namespace scopa {

using engine::Ease;
using engine::Node;
using engine::Ref;
using engine::Tween;

namespace {
constexpr float kResultFade = 0.5f;
constexpr float kResultMove = 0.4f;
constexpr float kButtonFade = 0.3f;
constexpr float kWinButtonDelay = 0.75f;  // the victory animation plays first
constexpr float kColumnPitch = 125;
}  // namespace

void EndPanel::Awake() {
    single = this;
    RoundResults::current = this;
    for (auto& n : followTitle)
        if (n) followBase_.push_back(n->localPosition.y);
    if (frame) {
        frameBase_ = frame->localPosition.y;
        frameHeight_ = frame->size.y;
    }
    tableTopBase_ = TableTop();
}

// Finds the top edge of the first active line as list y plus child y plus half the child's height:
// -50, 100 and a height of 40 give 70. Layout runs first because hidden lines change where the
// others stand, so this const method may move nodes. With no active line the list's own y is used.
float EndPanel::TableTop() const {
    if (!dataTitle || !dataTitle->list1) return 0;
    engine::Node* list = dataTitle->list1.get();
    if (auto* stack = list->GetComponent<StackLayout>()) stack->Layout();
    for (auto& c : list->children())
        if (c->activeSelf()) return list->localPosition.y + c->localPosition.y + c->size.y / 2;
    return list->localPosition.y;
}

void EndPanel::FollowTitleBlock() {
    // Hidden lines lower the table's top; what sits above it comes down with it and the frame
    // shrinks from the top, so no gap opens between the heading and the table.
    if (!dataTitle || !dataTitle->list1) return;
    float drop = tableTopBase_ - TableTop();
    for (size_t i = 0; i < followTitle.size() && i < followBase_.size(); ++i)
        if (followTitle[i]) followTitle[i]->localPosition.y = followBase_[i] - drop;
    // Taking the whole drop off the height and half of it off the centre keeps the bottom edge
    // still: 800 tall at y 0 with a drop of 50 becomes 750 at -25, and the bottom stays at -400.
    // Working from the stored base keeps repeated calls from adding up.
    if (frame) {
        frame->size.y = frameHeight_ - drop;
        frame->localPosition.y = frameBase_ - drop / 2;
    }
}

void EndPanel::OnDestroy() {
    // Cleared only while it still points here, so that a panel which has since taken the place
    // stays registered.
    if (RoundResults::current == this) RoundResults::current = nullptr;
    if (single == this) single = nullptr;
}

void EndPanel::Record(int result, const MatchState& match, bool standardMode) {
    if (Datalist.empty()) return;
    RoundRecorder::UpdatePlayerHistory(Datalist[0], result, match, standardMode, rankupAnim.get());
}

bool EndPanel::Showing() const { return node()->activeInHierarchy(); }

// WinAnim has to come before ShowAnim: it makes the result picture transparent and sets where it
// starts, and ShowAnim ends by scheduling the tweens that bring it in.
void EndPanel::Open(const std::vector<engine::Ref<PlayerInfo>>& players) {
    Show();
    SetIcons(players);
    WinAnim();
    ShowAnim();
}

// Fewer than three columns are centred in the room for three: one side gets 135, two get 72.5 and
// 197.5, and three get 10, 135 and 260.
float EndPanel::ColumnX(int side, int sides) {
    float firstColumn = 10;  // right of the title column; three columns fill the panel
    float spare = static_cast<float>(3 - std::min(sides, 3)) * kColumnPitch / 2;
    return firstColumn + spare + kColumnPitch * static_cast<float>(side);
}

// With four players only seats 0 and 1 get an entry, each standing for a partnership, while
// Players still holds all four. The entries are made anew, so totals from SetPreviousPoint must be
// set after this call.
void EndPanel::InitPlayerScore(const std::vector<Ref<PlayerInfo>>& players) {
    Datalist.clear();
    Players = players;
    if (players.size() == 4) {
        Datalist.emplace_back(players[0].get());
        Datalist.emplace_back(players[1].get());
    } else {
        for (auto& p : players) Datalist.emplace_back(p.get());
    }
    SetIcons(players);
}

void EndPanel::ShowOpponent(const std::vector<Ref<PlayerInfo>>& players) {
    if (!opponentText) return;
    // The guided game's opponent plays the lesson's cards, not a level.
    opponentText->SetActive(!Dealer::state_guide && players.size() > 1);
    auto& loc = Localization::instance();
    std::string name = loc.GetStringByKey(OpponentLevels::TextKey(PlayerInfo::OpponentOf(players)));
    opponentText->SetText(FormatText(loc.GetStringByKey("ResultOpponent"), {name}));
}

void EndPanel::SetIcons(const std::vector<Ref<PlayerInfo>>& players) {
    ShowOpponent(players);
    int sides = players.size() == 4 ? 2 : static_cast<int>(players.size());
    for (int i = 0; i < static_cast<int>(dataInterfaces.size()); ++i) {
        PlayerScoreUI* view = dataInterfaces[static_cast<size_t>(i)].get();
        if (!view) continue;
        view->node()->localPosition.x = ColumnX(i, sides);
        // Columns past the last side are placed but get no icon; SetPanel hides them.
        if (i >= sides) continue;
        if (players.size() == 4) view->SetIcon(players[static_cast<size_t>(i)].get(), players[static_cast<size_t>(i + 2)].get());
        else view->SetIcon(players[static_cast<size_t>(i)].get());
    }
}

void EndPanel::GameResult(const RoundScore& score, const Decision& decision, const std::vector<int>& sideTotals) {
    if (resultText) resultText->alpha = 0;
    for (size_t i = 0; i < Datalist.size() && i < score.sides.size(); ++i) {
        const SideValues& v = score.sides[i];
        Datalist[i].SetData(v.coin, v.point, v.cardcount, v.stebello, v.scopa, v.rebello, v.napola);
        // Only winPoint moves to the new total here; lastPoint holds the old one until
        // SetPlayerData has shown the difference.
        if (i < sideTotals.size()) Datalist[i].winPoint = sideTotals[i];
    }
    SetPanel(Datalist, score.awards, decision);
}

void EndPanel::SetPanel(std::vector<PlayerScore>& sides, const std::vector<SideAward>& awards, const Decision& decision) {
    playerWin = 0;
    rankcoin = PlayerScore::RankIndex_Coin(sides);
    rankpoint = PlayerScore::RankIndex_point(sides);
    rankcardcount = PlayerScore::RankIndex_cardcount(sides);
    rankstebello = PlayerScore::RankIndex_stebello(sides);
    rankscopa = PlayerScore::RankIndex_scopa(sides);
    rankrebello = PlayerScore::RankIndex_rebello(sides);
    ranknapola = PlayerScore::RankIndex_napola(sides);
    for (size_t i = 0; i < sides.size() && i < awards.size(); ++i) {
        if (i >= dataInterfaces.size() || !dataInterfaces[i]) continue;
        PlayerScoreUI& view = *dataInterfaces[i];
        view.PaintAwards(awards[i], sides[i].scopa, sides[i].napola);
        view.SetPlayerData(sides[i]);
    }
    for (size_t i = 0; i < dataInterfaces.size(); ++i)
        if (dataInterfaces[i]) dataInterfaces[i]->node()->SetActive(i < sides.size());
    if (dataTitle) {
        dataTitle->SetTitle();
        // The columns copy the height of the title's lists, which SetTitle has just moved, so that
        // values stay level with their titles.
        for (auto& view : dataInterfaces)
            if (view) {
                if (view->list1 && dataTitle->list1) view->list1->localPosition.y = dataTitle->list1->localPosition.y;
                if (view->list2 && dataTitle->list2) view->list2->localPosition.y = dataTitle->list2->localPosition.y;
            }
        FollowTitleBlock();
    }

    // The crown comes after the loop because SetPlayerData takes it off each column it fills. A
    // negative crown means that no side wears one.
    if (decision.crown >= 0 && decision.crown < static_cast<int>(dataInterfaces.size()) &&
        dataInterfaces[static_cast<size_t>(decision.crown)])
        dataInterfaces[static_cast<size_t>(decision.crown)]->SetWin(true);
    ShowResult(decision.playerWin);
}

void EndPanel::ShowResult(int code) {
    playerWin = code;
    if (heading) heading->SetActive(playerWin == ScoreRules::kAnotherRound);
    if (!resultText) return;
    // Only a draw (0) and a loss (-1) have a picture here; a win is left to the victory animation
    // and another round to the heading.
    if (playerWin == 0 || playerWin == -1) {
        resultText->sprite = LanguageSprite::GetSpriteByKey(playerWin == 0 ? "A DRAW!" : "YOU LOSE!");
        resultText->SetNativeSize();
        resultText->SetActive(true);
    } else {
        resultText->SetActive(false);
    }
}

void EndPanel::Show() {
    Node* n = node();
    // Ends a fade still running from an earlier opening, which would go on writing alpha against
    // the new one.
    Tween::KillAll(n);
    n->SetActive(true);
    n->alpha = 0;
    Tween::Fade(n, 1, kShowFade);
}

void EndPanel::WinAnim() {
    if (!winAnim) return;
    // A loss or a draw shows its picture, which waits transparent above its place.
    auto readyResult = [this] {
        if (!resultText) return;
        resultText->alpha = 0;
        resultText->localPosition = {0, kResultY, 0};
    };
    // 1 is a win, 0 a draw and -1 a loss; any other code only puts the victory animation away.
    switch (playerWin) {
        case -1:
            readyResult();
            AudioManager::sound_GameLose();
            winAnim->node()->SetActive(false);
            break;
        case 1:
            if (resultText) resultText->alpha = 0;
            winAnim->Anim();
            break;
        case 0:
            readyResult();
            winAnim->node()->SetActive(false);
            break;
        default: winAnim->node()->SetActive(false); break;
    }
}

void EndPanel::ShowAnim() {
    if (nextGame) nextGame->SetActive(false);
    if (nextRound) nextRound->SetActive(false);
    std::vector<std::vector<Node*>> groups;
    for (size_t i = 0; i < 4; ++i)
        groups.push_back(i < dataInterfaces.size() && dataInterfaces[i] ? dataInterfaces[i]->FadeTargets() : std::vector<Node*>{});
    groups.push_back(dataTitle ? dataTitle->FadeTargets() : std::vector<Node*>{});
    // The groups start together and each goes down line by line: the third line waits 0.3 s and is
    // full at 0.75 s. FadeTargets gives only visible lines, so a hidden one leaves no pause.
    for (auto& group : groups)
        for (size_t j = 0; j < group.size(); ++j) {
            group[j]->alpha = 0;
            Tween::Fade(group[j], 1, kLineFade).Ease(Ease::OutQuad).Delay(kLineStagger * static_cast<float>(j));
        }
    // The title's group was added last, so its length sets the wait: ten lines give 0.45 + 10 *
    // 0.15 = 1.95 s, just after the last line is full at 1.8 s.
    ShowButton(kLineFade + kLineStagger * static_cast<float>(groups.back().size()));
}

void EndPanel::ShowButton(float dt) {
    // Only the button that applies: a resumed panel has not been through ShowAnim.
    if (nextGame) nextGame->SetActive(false);
    if (nextRound) nextRound->SetActive(false);
    if (playerWin == ScoreRules::kAnotherRound) {
        if (nextRound) {
            nextRound->SetActive(true);
            nextRound->alpha = 1;
        }
        return;
    }
    if (!resultText) return;
    // The tweens finish after this call has returned, so the callback holds a Ref and tests it in
    // case the panel is gone.
    Ref<EndPanel> self = this;
    Node* result = resultText.get();
    Tween::Fade(result, 1, kResultFade).Delay(dt);
    // nextGame is brought in only by this OnComplete, which sets the order: picture, button, then
    // RatePanel. After a win the button's fade waits another 0.75 s.
    Tween::MoveLocalY(result, -kResultY, kResultMove).Delay(dt).OnComplete([self] {
        if (!self || !self->nextGame) return;
        Node* button = self->nextGame.get();
        button->alpha = 0;
        Tween::Fade(button, 1, kButtonFade)
            .Delay(self->playerWin == 1 ? kWinButtonDelay : 0)
            .OnStart([button] { button->SetActive(true); })
            .OnComplete([] {
                if (RatePanel::single) RatePanel::single->Open();
            });
    });
}

void EndPanel::NextRound() {
    if (Dealer::single) Dealer::single->NewRound();
    Close();
}

void EndPanel::NewGame() {
    if (OptionsPanel::current) OptionsPanel::current->StartGame();
    Close();
}

void EndPanel::Close() {
    node()->SetActive(false);
    if (winAnim) winAnim->node()->SetActive(false);
    if (Dealer::single && Dealer::single->player_main) Dealer::single->player_main->SetHead(-1);
}

void EndPanel::OpenShuoming() {
    if (!shuoming) return;
    if (auto* p = shuoming->GetComponent<Panel>()) p->Open();
    else shuoming->SetActive(true);
}

void EndPanel::CloseShuoming() {
    if (!shuoming) return;
    if (auto* p = shuoming->GetComponent<Panel>()) p->Close();
    else shuoming->SetActive(false);
}

// Maps sides to slots in the saved records: two players use slots 0 and 2, three use 0, 1 and 3,
// and four use 0 and 1, one per partnership. So side 1 of a two-player match reads records[2].
// Without a Dealer two players are assumed.
void EndPanel::SetPreviousPoint(const std::vector<PlayerSaveData>& records) {
    std::string mode = Dealer::single ? Dealer::single->match().playerMode : GameMode::Player2;
    std::vector<size_t> from;
    if (mode == GameMode::Player4) from = {0, 1};
    else if (mode == GameMode::Player3) from = {0, 1, 3};
    else from = {0, 2};
    for (size_t side = 0; side < from.size() && side < Datalist.size(); ++side) {
        if (from[side] >= records.size()) continue;
        // Both totals get the saved value, so the next round's points count from there: 7 saved
        // and a new total of 11 show 4.
        Datalist[side].winPoint = records[from[side]].winPoint;
        Datalist[side].lastPoint = records[from[side]].winPoint;
    }
}

}  // namespace scopa
