/*
 * Builds the full picture list by passing one container through seven painters in turn, cards
 * first; nothing here sorts the entries or checks for duplicate names.
 */
#include "Catalogue.hpp"

#include "AvatarPainter.hpp"
#include "BackgroundPainter.hpp"
#include "BadgePainter.hpp"
#include "CardPainter.hpp"
#include "GuidePainter.hpp"
#include "UiPainter.hpp"
#include "WordPainter.hpp"

namespace artgen {

Pictures Catalogue() {
    Pictures all;
    CardPainter::Add(all);
    AvatarPainter::Add(all);
    BackgroundPainter::Add(all);
    WordPainter::Add(all);
    UiPainter::Add(all);
    BadgePainter::Add(all);
    GuidePainter::Add(all);
    return all;
}

}  // namespace artgen
