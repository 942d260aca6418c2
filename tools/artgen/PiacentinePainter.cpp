#include "PiacentinePainter.hpp"

#include <string>

#include "CardPainter.hpp"
#include "SuitSymbols.hpp"

namespace artgen {

// Until the deck's own drawings: the Italian faces, so that the game finds every picture.
void PiacentinePainter::Add(Pictures& out) {
    const std::string dir = "CardTexture/卡牌4/";
    for (Suit s : {Suit::Batons, Suit::Coins, Suit::Cups, Suit::Swords})
        for (int v = 1; v <= 10; ++v)
            out.push_back({dir + SuitSymbols::Letter(s) + std::to_string(v), CardPainter::kWidth, CardPainter::kHeight,
                           [s, v](cairo_t* cr) { CardPainter::Face(cr, s, v); }, {}});
    out.push_back({dir + "Back_Piacentine", CardPainter::kWidth, CardPainter::kHeight, CardPainter::ItalianBack, {}});
}

}  // namespace artgen
