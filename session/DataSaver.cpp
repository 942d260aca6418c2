/*
 * Copies the live match into a record and keeps it as one text in the preferences. GetSaveData
 * checks only that the text is readable; whether the match can be resumed is a separate question,
 * answered by Consistent.
 */
#include "session/DataSaver.h"

#include "match/Dealer.h"
#include "match/PlayerInfo.h"
#include "session/MPlayerPrefs.h"
#include "session/Option.h"
#include "session/TimeScript.h"

namespace scopa {

void DataSaver::SaveDataMethod(const std::string& state) {
    Dealer* d = Dealer::single;
    if (!d) return;
    gamestate = state;
    roundTime = TimeScript::GetRoundTime();
    Mode = d->Mode;
    turn = d->turn;
    // -1 means that nobody has captured yet, and Consistent accepts it.
    lastPlayerToward = d->lastPointPlayer ? d->lastPointPlayer->toward : -1;
    playermode = d->playerMode.empty() ? std::to_string(d->players.size()) + "Player" : d->playerMode;
    isStandardMode = d->isStandardMode;
    isCustomMode = Option::single && Option::single->isCustomMode;
    option_Asso = Option::Asso_Pigliatutto();
    option_Napola = Option::Napola();
    option_Rebello = Option::Rebello();
    Cardbase = d->Cardbase;
    tableCards = d->tableCards;
    usedCards = d->usedCards;
    baseCard = d->baseCard;
    playersData.clear();
    // A seat's place in the list is its only identity. An absent player still gets a blank record,
    // so there are four entries at any table size, as Consistent requires.
    for (auto* seat : {d->player_main.get(), d->playerAI_right.get(), d->playerAI_up.get(), d->playerAI_left.get()})
        playersData.push_back(seat ? PlayerSaveData(*seat) : PlayerSaveData());
    MPlayerPrefs::SetString(kKey, ToJson());
}

std::optional<DataSaver> DataSaver::GetSaveData() {
    std::string text = MPlayerPrefs::GetString(kKey);
    if (text.empty()) return std::nullopt;
    std::string error;
    return FromJson(text, error);
}

bool DataSaver::HasSaveData() { return MPlayerPrefs::HasKey(kKey); }

}  // namespace scopa
