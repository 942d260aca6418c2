/*
 * Builds the picture list by passing one local Pictures to every painter's Add in turn, so the
 * order of the calls shapes the order of the list. A new painter needs its own call here to be
 * included.
 */
#include "Catalogue.hpp"

#include "AvatarPainter.hpp"
#include "BackgroundPainter.hpp"
#include "BadgePainter.hpp"
#include "CardPainter.hpp"
#include "GuidePainter.hpp"
#include "NapoletanePainter.hpp"
#include "PiacentinePainter.hpp"
#include "SicilianePainter.hpp"
#include "TrevigianePainter.hpp"
#include "UiPainter.hpp"
#include "WordPainter.hpp"

namespace artgen {

Pictures Catalogue() {
    Pictures all;
    CardPainter::Add(all);
    NapoletanePainter::Add(all);
    PiacentinePainter::Add(all);
    SicilianePainter::Add(all);
    TrevigianePainter::Add(all);
    AvatarPainter::Add(all);
    BackgroundPainter::Add(all);
    WordPainter::Add(all);
    UiPainter::Add(all);
    BadgePainter::Add(all);
    GuidePainter::Add(all);
    return all;
}

}  // namespace artgen
