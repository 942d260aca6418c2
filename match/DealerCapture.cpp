// Showing a play: the round decides what a card does and changes the match; this file times
// what the scene shows of it — the capture flying to its pile, the scopa and settebello
// pop-ups, the human's choice of captures, and the final sweep of the table.
#include <algorithm>

#include "engine/Node.h"
#include "match/CardCatcher.h"
#include "match/ChoseBanner.h"
#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "match/TableCards.h"
#include "presentation/BonusAnim.h"
#include "presentation/Card.h"
#include "settings/GameSettings.h"

namespace scopa {

bool Dealer::Judgement(Card* card, PlayerInfo* player, const CaptureSet& planned) {
    return Judgement_OneRound(card, player, planned);
}

// The round has already changed when this returns; the scene only catches up. False also covers a
// player without a seat in this match, in which case no next turn is scheduled.
bool Dealer::Judgement_OneRound(Card* card, PlayerInfo* player, const CaptureSet& planned) {
    if (SeatIndex(player) < 0) return false;
    RoundEvent e = round.Apply({CardId(card->card_name), planned});
    switch (e.kind) {
        case RoundEvent::Kind::Laid:
            ScheduleNextPlayer(kLaidCardPause * GameSettings::sec());
            return false;
        case RoundEvent::Kind::ChoiceOffered:
            if (!player->isAi) {
                // No next turn is scheduled here: the match waits until CatchChoseCard settles the
                // choice and schedules it.
                choseBanner->Open(card, TableCard->tableCards, round.choices());
                return true;
            }
            // A computer seat settles its choice at once, and the event is replaced so that
            // ShowCapture gets the final capture instead of the offer.
            e = round.Choose(MatchRules::BestCapture(match(), round.choices()));
            break;
        case RoundEvent::Kind::Captured: break;
        default: return true;  // not a play the round takes now: nothing moves
    }
    ShowCapture(card, player, e);
    return true;
}

// Moves the scene's cards to match a capture the round has made. The pile and points go to the
// seat named in the result, while the hand that loses the card is the player's.
void Dealer::ShowCapture(Card* card, PlayerInfo* player, const RoundEvent& capture) {
    const CaptureResult& result = capture.capture;
    TableCards* table = TableCard.get();
    std::vector<Card*> captured = table->CatchCards(NamesOf(result.taken));
    player->RemoveCard(card);
    PlayerInfo* credited = players[static_cast<size_t>(result.credited)].get();
    int seat = SeatIndex(player);
    engine::Node* target;
    if (capture.aceTakesAll) {
        // The whole table flies towards the capturer's half: right and top seats upwards.
        target = seat == 1 || seat == 2 ? table->up_checkPoint.get() : table->down_checkPoint.get();
    } else {
        // A capture with both shows just the settebello pop-up, because Scopa does nothing when
        // told of a settebello. An ace that takes the whole table shows neither.
        if (result.settebello) StebelloAnim();
        if (result.scopa) Scopa(result.settebello);
        target = player->isAi ? table->up_checkPoint.get() : table->down_checkPoint.get();
    }
    catcher->SetCardCatcher(target, credited, result.scopa);
    catcher->Add(captured, card);
    credited->AddPoint(card);
    credited->AddPoint(captured);
    // Read after Add has received the cards, as the length of a capture grows with their number:
    // by CaptureDuration, n = 3 gives 1.8 + 0.2 + 0.25 = 2.25 s before the game speed is applied.
    ScheduleNextPlayer(catcher->animDt * GameSettings::sec());
}

// Scene only: the round took the card in Judgement_OneRound, which also scheduled the next turn,
// so none is scheduled here.
void Dealer::LayCard(Card* card, PlayerInfo* player) {
    if (SeatIndex(player) < 0) return;
    TableCard->AddTableCard(card);
    player->RemoveCard(card);
}

void Dealer::CatchChoseCard(Card* handCard, const std::vector<int>& choseIndex) {
    if (!handCard) return;
    RoundEvent e = round.Choose(choseIndex);
    // Cards move only once the round confirms the capture; a refused choice leaves hand, table and
    // turn as they were.
    if (e.kind != RoundEvent::Kind::Captured) return;
    std::vector<Card*> captured = TableCard->CatchCards(NamesOf(e.capture.taken));
    player_main->RemoveCard(handCard);
    catcher->SetCardCatcher(TableCard->down_checkPoint.get(), player_main.get(), false);
    catcher->Add(captured, handCard);
    player_main->AddPoint(handCard);
    player_main->AddPoint(captured);
    ScheduleNextPlayer(catcher->animDt * GameSettings::sec());
    if (e.capture.settebello) StebelloAnim();
    // The play ends with this tap, so it is reported from here. It comes after Choose, since
    // AfterPlay saves only when the round is in its Passing phase.
    AfterPlay();
}

void Dealer::Scopa(bool istebello) {
    if (!istebello && scopaBanner) scopaBanner->Show();
}

void Dealer::StebelloAnim() {
    if (stebelloBanner) stebelloBanner->Show();
}

void Dealer::EndCatchTableCards() {
    // Taken before Sweep moves the round on, so the credit follows the last capture as it stood.
    PlayerInfo* last = lastPointPlayer();
    std::vector<std::string> rest = NamesOf(round.Sweep().capture.taken);
    // The round is swept even when nothing is left to fly or nobody has captured. The caller,
    // NextDeal, schedules the end of the round either way.
    if (rest.empty() || !last) return;
    catcher->SetCardCatcher(TableCard->node(), last, false);
    catcher->AddRest(TableCard->CardsNamed(rest));
    // Looks the cards up by name a second time, so AddRest must leave them findable on the table
    // until this line has run.
    last->AddPoint(TableCard->CardsNamed(rest));
}

}  // namespace scopa
