// Capture resolution: what a played card takes, scopa and settebello, the credit to the
// right seat (partners in the four-player game) and the final sweep of the table.
#include <algorithm>

#include "engine/Node.h"
#include "rules/CaculateCard.h"
#include "match/ChoseBanner.h"
#include "match/Dealer.h"
#include "rules/GameConstants.h"
#include "match/PlayerInfo.h"
#include "match/TableCards.h"
#include "presentation/BonusAnim.h"
#include "presentation/Card.h"
#include "presentation/CardCatcher.h"
#include "session/GameControl.h"
#include "session/GameSettings.h"

namespace scopa {

namespace {
constexpr float kLaidCardPause = 0.6f;  // the wait after a card that captured nothing, × f
const std::string kSettebello = "d-7";

bool HasSettebello(const std::vector<Card*>& cards) {
    return std::any_of(cards.begin(), cards.end(), [](Card* c) { return c && c->card_name == kSettebello; });
}
}  // namespace

bool Dealer::Judgement(Card* card, PlayerInfo* player) { return Judgement_OneRound(card, player); }

PlayerInfo* Dealer::CreditedSeat(PlayerInfo* player) {
    if (playerMode == GameMode::Player4) {
        int i = SeatIndex(player);
        if (i >= 2) return players[static_cast<size_t>(i - 2)].get();
    }
    return player;
}

bool Dealer::Judgement_OneRound(Card* card, PlayerInfo* player) {
    float f = GameSettings::sec();
    TableCards* table = TableCard.get();
    std::vector<Card*> captured;
    PlayerInfo* credited = CreditedSeat(player);
    bool scopaMade = false;

    // The scopa test runs once the capture is off the table and the card out of the hand;
    // the round's last card never makes a scopa.
    auto scopaTest = [&](bool settebello) {
        if (GetTableCardCount() == 0 && GetAllPlayerCount() + static_cast<int>(baseCard.size()) >= 1) {
            Scopa(credited, card, settebello);
            return true;
        }
        return false;
    };
    auto settebelloTest = [&] {
        if (card->card_name == kSettebello) {
            StebelloAnim();
            return true;
        }
        bool found = false;
        for (Card* c : captured)
            if (c && c->card_name == kSettebello) {
                StebelloAnim();
                found = true;
            }
        return found;
    };

    if (CaculateCard::GetValue(card->card_name) == 1 && Asso_Pigliatutto() &&
        !CaculateCard::ContainsValue(table->Slots(), 1) && GetTableCardCount() >= 1) {
        // Ace takes all: the whole table, never a scopa and never a banner.
        std::vector<int> all;
        for (size_t i = 0; i < table->cards_name.size(); ++i)
            if (!table->cards_name[i].empty()) all.push_back(static_cast<int>(i));
        captured = table->CatchCards(all);
        player->RemoveCard(card);
        int t = SeatIndex(player);
        bool up = playerMode == GameMode::Player4 ? (t == 1 || t == 2) : (t == 1 || t == 2);
        catcher->SetCardCatcher(up ? table->up_checkPoint.get() : table->down_checkPoint.get(), credited, false);
    } else {
        auto sets = CaculateCard::CaculateCardSum(table->Slots(), card->value);
        if (sets.empty()) {
            ScheduleNextPlayer(kLaidCardPause * f);
            return false;
        }
        std::vector<int> taken;
        bool forced = sets.size() == 1 || (sets[0].size() == 1 && sets[1].size() >= 2);
        std::vector<CaptureSet> candidates;
        if (!forced) {
            if (sets[0].size() == 1) {
                for (auto& s : sets)
                    if (s.size() == 1) candidates.push_back(s);
            } else {
                candidates = sets;
            }
        }
        if (forced) {
            taken = sets[0];
        } else if (player->isAi) {
            taken = GetBest(candidates);
        } else {
            choseBanner->Open(card, table->tableCards, candidates);
            lastPointPlayer = player;
            return true;
        }
        captured = table->CatchCards(taken);
        player->RemoveCard(card);
        if (player->isAi) {
            bool settebello = settebelloTest();
            scopaMade = scopaTest(settebello);
            catcher->SetCardCatcher(table->up_checkPoint.get(), credited, scopaMade);
        } else {
            bool settebello = settebelloTest();
            scopaMade = scopaTest(settebello);
            catcher->SetCardCatcher(table->down_checkPoint.get(), player, scopaMade);
            credited = player;
        }
    }

    catcher->Add(captured, card);
    credited->AddPoint(card);
    credited->AddPoint(captured);
    ScheduleNextPlayer(catcher->animDt * f);
    lastPointPlayer = credited;
    return true;
}

std::vector<int> Dealer::GetBest(const std::vector<CaptureSet>& judgeList) {
    if (judgeList.empty()) return {};
    std::vector<int> best = judgeList.front();
    int bestCoins = 0, bestPrime = 0;
    for (auto& set : judgeList) {
        auto cards = TableCard->GetCards(set);
        CardList records(cards.begin(), cards.end());
        int coins = CaculateCard::GetCoin(records);
        int prime = CaculateCard::GetPrimePoint(records);
        if (HasSettebello(cards)) {
            best = set, bestCoins = coins, bestPrime = prime;
        } else if (coins > bestCoins) {
            best = set, bestCoins = coins, bestPrime = prime;
        } else if (coins == bestCoins && prime > bestPrime) {
            best = set, bestPrime = prime;
        }
    }
    return best;
}

void Dealer::CatchChoseCard(Card* handCard, const std::vector<int>& choseIndex) {
    if (!handCard) return;
    float f = GameSettings::sec();
    auto captured = TableCard->CatchCards(choseIndex);
    player_main->RemoveCard(handCard);
    catcher->SetCardCatcher(TableCard->down_checkPoint.get(), player_main.get(), false);
    catcher->Add(captured, handCard);
    player_main->AddPoint(handCard);
    player_main->AddPoint(captured);
    ScheduleNextPlayer(catcher->animDt * f);
    if (handCard->card_name == kSettebello) StebelloAnim();
    else
        for (Card* c : captured)
            if (c && c->card_name == kSettebello) StebelloAnim();
    AfterPlay();
}

void Dealer::Scopa(PlayerInfo* player, Card* card, bool istebello) {
    if (!istebello && GameControl::single && GameControl::single->scopa) GameControl::single->scopa->Show();
    player->GetScopa(card);
}

void Dealer::StebelloAnim() {
    if (GameControl::single && GameControl::single->stebello) GameControl::single->stebello->Show();
}

void Dealer::EndCatchTableCards() {
    std::vector<Card*> rest;
    for (size_t i = 0; i < TableCard->cards_name.size() && i < TableCard->tableCards.size(); ++i)
        if (!TableCard->cards_name[i].empty() && TableCard->tableCards[i]) rest.push_back(TableCard->tableCards[i].get());
    if (rest.empty() || !lastPointPlayer) return;
    catcher->SetCardCatcher(TableCard->node(), lastPointPlayer.get(), false);
    catcher->AddRest(rest);
    lastPointPlayer->AddPoint(rest);
    swept_ = true;
}

}  // namespace scopa
