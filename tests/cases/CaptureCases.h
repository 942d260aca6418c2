#pragma once
// What a played card captures, case by case: played on the pure rules and on the table scene.
#include <ostream>
#include <string>
#include <vector>

#include "rules/CardId.h"

namespace capturecases {

using Names = std::vector<scopa::CardId>;

struct CaptureCase {
    const char* name;
    int players = 2;
    int mover = 0;  // the seat that plays, in play order; 0 is the human, who chooses by tapping
    Names table;
    scopa::CardId card;
    bool asso = false;
    int deck = 10;        // cards left in the deck
    Names nextHand = {};  // the next seat's hand
    // expected
    std::vector<Names> offered = {};  // the human's choice; empty: none opens
    int choose = 0;                   // the group tapped
    Names taken = {};                 // table cards captured, in set order; empty: the card is laid
    int credited = 0;                 // seat that receives them
    char gather = 'd';                // 'u' up_checkPoint, 'd' down_checkPoint
    int scopas = 0;
    int scopaBanners = 0;
    int settebelloBanners = 0;
};

inline void PrintTo(const CaptureCase& c, std::ostream* os) { *os << c.name; }

inline const CaptureCase kCaptures[] = {
    // Table [5, 2, 3], a 5: the single 5 is taken, never 2 + 3, and no choice opens.
    {.name = "SingleBeforeSumHuman", .table = {"c-5", "s-2", "h-3"}, .card = "d-5", .taken = {"c-5"}},
    {.name = "SingleBeforeSumComputer", .mover = 1, .table = {"c-5", "s-2", "h-3"}, .card = "d-5", .taken = {"c-5"},
     .credited = 1, .gather = 'u'},
    // Table [5, 2, 3, 5], a 5 by the human: the two fives, in table order, and not 2 + 3; the
    // second is tapped.
    {.name = "TwoFivesOfferedSecondTapped", .table = {"c-5", "s-2", "h-3", "h-5"}, .card = "d-5",
     .offered = {{"c-5"}, {"h-5"}}, .choose = 1, .taken = {"h-5"}},
    // The computer weighs the two fives: the coins five wins, wherever it lies.
    {.name = "TwoFivesComputerTakesCoins", .mover = 1, .table = {"c-5", "d-5"}, .card = "h-5", .taken = {"d-5"},
     .credited = 1, .gather = 'u'},
    {.name = "TwoFivesComputerCoinsFirst", .mover = 1, .table = {"d-5", "c-5"}, .card = "h-5", .taken = {"d-5"},
     .credited = 1, .gather = 'u'},
    // Only the fives are weighed, not the 2 + 3 of coins.
    {.name = "TwoFivesComputerIgnoresSums", .mover = 1, .table = {"c-5", "d-2", "d-3", "s-5"}, .card = "h-5",
     .taken = {"c-5"}, .credited = 1, .gather = 'u'},
    // Equal coins and primiera: the earlier five stays.
    {.name = "TwoFivesComputerEqualKeepsFirst", .mover = 1, .table = {"c-5", "s-5"}, .card = "h-5",
     .taken = {"c-5"}, .credited = 1, .gather = 'u'},
    // Table [7, 7], a 7 by the human: the settebello group is offered like any other; taking it
    // shows its banner, and no scopa is tested.
    {.name = "TwoSevensOfferedSettebelloTapped", .table = {"d-7", "c-7"}, .card = "h-7",
     .offered = {{"d-7"}, {"c-7"}}, .choose = 0, .taken = {"d-7"}, .settebelloBanners = 1},
    // Table [1, 4, 2, 3], a 5 by the human: {1, 4} and {2, 3}.
    {.name = "SumsOffered", .table = {"c-1", "h-4", "s-2", "c-3"}, .card = "d-5",
     .offered = {{"c-1", "h-4"}, {"s-2", "c-3"}}, .choose = 1, .taken = {"s-2", "c-3"}},
    // The computer among sums: more coins, then more primiera (1 + 6 beats 3 + 4).
    {.name = "SumsComputerByCoins", .mover = 1, .table = {"c-3", "c-4", "c-2", "d-5"}, .card = "h-7",
     .taken = {"c-2", "d-5"}, .credited = 1, .gather = 'u'},
    {.name = "SumsComputerByPrimiera", .mover = 1, .table = {"h-3", "h-4", "c-1", "c-6"}, .card = "s-7",
     .taken = {"c-1", "c-6"}, .credited = 1, .gather = 'u'},
    // A set with the settebello replaces an earlier one with more coins...
    {.name = "SumsComputerSettebelloLater", .mover = 1, .table = {"d-4", "d-5", "d-7", "c-2"}, .card = "h-9",
     .taken = {"d-7", "c-2"}, .credited = 1, .gather = 'u', .settebelloBanners = 1},
    // ...but a later set with more coins replaces the settebello set.
    {.name = "SumsComputerMoreCoinsAfterSettebello", .mover = 1, .table = {"d-7", "c-2", "d-4", "d-5"},
     .card = "h-9", .taken = {"d-4", "d-5"}, .credited = 1, .gather = 'u'},
    // Ace takes all, table [3, 6, 7]: all three, no scopa although the table is cleared, no banner.
    {.name = "AceTakesAllHuman", .table = {"c-3", "c-6", "h-7"}, .card = "d-1", .asso = true,
     .taken = {"c-3", "c-6", "h-7"}},
    {.name = "AceTakesAllComputerWithSettebello", .mover = 1, .table = {"c-3", "d-7"}, .card = "c-1", .asso = true,
     .taken = {"c-3", "d-7"}, .credited = 1, .gather = 'u'},
    {.name = "AceWithoutTheVariantIsLaid", .table = {"c-3", "c-6", "h-7"}, .card = "d-1"},
    // An ace already on the table: the played ace takes it by the normal rule.
    {.name = "AceTakesTheAceOnTable", .table = {"c-3", "h-1", "c-6"}, .card = "d-1", .asso = true,
     .taken = {"h-1"}},
    {.name = "AceOnEmptyTableIsLaid", .table = {}, .card = "d-1", .asso = true},
    // Four players: the top seat's ace goes to the human (gathered above), the left seat's to
    // the right seat (gathered below).
    {.name = "AceTakesAllTopSeat", .players = 4, .mover = 2, .table = {"c-3", "s-6"}, .card = "h-1", .asso = true,
     .taken = {"c-3", "s-6"}, .credited = 0, .gather = 'u'},
    {.name = "AceTakesAllLeftSeat", .players = 4, .mover = 3, .table = {"c-3", "s-6"}, .card = "h-1", .asso = true,
     .taken = {"c-3", "s-6"}, .credited = 1, .gather = 'd'},
    // Scopa: the table cleared while cards remain in the deck or in a hand; not with the last card.
    {.name = "ScopaWithDeckLeft", .table = {"c-2", "h-3"}, .card = "d-5", .deck = 5, .taken = {"c-2", "h-3"},
     .scopas = 1, .scopaBanners = 1},
    {.name = "ScopaWithAHandLeft", .table = {"c-2", "h-3"}, .card = "d-5", .deck = 0, .nextHand = {"s-10"},
     .taken = {"c-2", "h-3"}, .scopas = 1, .scopaBanners = 1},
    {.name = "NoScopaWithTheLastCard", .table = {"c-2", "h-3"}, .card = "d-5", .deck = 0, .taken = {"c-2", "h-3"}},
    {.name = "ScopaComputer", .mover = 1, .table = {"c-4"}, .card = "h-4", .deck = 3, .taken = {"c-4"},
     .credited = 1, .gather = 'u', .scopas = 1, .scopaBanners = 1},
    {.name = "NoScopaComputerLastCard", .mover = 1, .table = {"c-4"}, .card = "h-4", .deck = 0, .taken = {"c-4"},
     .credited = 1, .gather = 'u'},
    // The settebello banner, whether the settebello captures or is captured.
    {.name = "SettebelloCaptures", .table = {"c-7", "s-2"}, .card = "d-7", .taken = {"c-7"}, .settebelloBanners = 1},
    {.name = "SettebelloCaptured", .table = {"d-7", "s-3"}, .card = "c-7", .taken = {"d-7"}, .settebelloBanners = 1},
    // The settebello sweeping the table: only its banner, but the scopa counts.
    {.name = "SettebelloSweepHuman", .table = {"c-7"}, .card = "d-7", .taken = {"c-7"}, .scopas = 1,
     .settebelloBanners = 1},
    {.name = "SettebelloSweepComputer", .mover = 1, .table = {"c-7"}, .card = "d-7", .taken = {"c-7"}, .credited = 1,
     .gather = 'u', .scopas = 1, .settebelloBanners = 1},
    // Four players: the top seat's capture and scopa go to the human, the left seat's to the right.
    {.name = "TopSeatScopaToHuman", .players = 4, .mover = 2, .table = {"c-4"}, .card = "h-4", .taken = {"c-4"},
     .credited = 0, .gather = 'u', .scopas = 1, .scopaBanners = 1},
    {.name = "LeftSeatCaptureToRight", .players = 4, .mover = 3, .table = {"c-4", "s-9"}, .card = "h-4",
     .taken = {"c-4"}, .credited = 1, .gather = 'u'},
    {.name = "RightSeatKeepsItsCapture", .players = 4, .mover = 1, .table = {"c-4", "s-9"}, .card = "h-4",
     .taken = {"c-4"}, .credited = 1, .gather = 'u'},
    {.name = "HumanScopaIn4Players", .players = 4, .table = {"c-4"}, .card = "h-4", .taken = {"c-4"}, .scopas = 1,
     .scopaBanners = 1},
};

}  // namespace capturecases
