// The suits and the results for players with colour blindness: the cards the build draws are
// read back, seen as with protanopia, deuteranopia and tritanopia, and compared. The inks of
// the corner indexes of every Italian-suited deck (the Italian one and the four regional
// ones) must stay apart for every eye (the index alone names the suit), the suits' pips of
// all six decks must differ in shape, and the results panel's won, tied and lost cells must
// stay apart in colour.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scoring/PlayerScoreUI.h"
#include "tools/colourvision/ColourVision.hpp"

namespace {

using namespace colourvision;
namespace fs = std::filesystem;

constexpr double kApart = 15;         // CIEDE2000: small marks this far apart are not taken for one another
constexpr double kIndexContrast = 4.5;  // the index on the card stock, as for body text
const Rgb kStock = FromHex(0xFBF5E6);

Image Load(const std::string& card) {
    Image out;
    SDL_Surface* raw = IMG_Load((fs::path(SCOPA_RESOURCE_DIR) / "CardTexture" / (card + ".png")).string().c_str());
    if (!raw) {
        ADD_FAILURE() << "cannot read " << card << ": " << IMG_GetError();
        return out;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    out.width = s->w, out.height = s->h;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            out.pixels.push_back({double(p[0]), double(p[1]), double(p[2])});
        }
    SDL_FreeSurface(s);
    return out;
}

// The corner index's number, top left.
Rgb IndexInk(const Image& card) {
    return InkIn(card, card.width * 4 / 100, card.height * 5 / 100, card.width * 23 / 100, card.height * 16 / 100, kStock);
}

struct Deck {
    const char* folder;
    std::vector<const char*> suits;  // suit letters
};
const Deck kItalian{"卡牌1", {"d", "h", "s", "c"}};
const Deck kFrench{"卡牌2", {"d", "h", "s", "c"}};
const Deck kNapoletane{"卡牌3", {"d", "h", "s", "c"}};
const Deck kPiacentine{"卡牌4", {"d", "h", "s", "c"}};
const Deck kSiciliane{"卡牌5", {"d", "h", "s", "c"}};
const Deck kTrevigiane{"卡牌6", {"d", "h", "s", "c"}};
const Deck* const kItalianSuited[] = {&kItalian, &kNapoletane, &kPiacentine, &kSiciliane, &kTrevigiane};

TEST(ColourVision, DeltaE2000MatchesThePublishedPairs) {
    // Rows 1, 7 and 17 of Sharma, Wu and Dalal's test data.
    struct Row {
        Lab p, q;
        double expected;
    };
    const Row rows[] = {{{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
                        {{50, 0, 0}, {50, -1, 2}, 2.3669},
                        {{50, 2.5, 0}, {73, 25, -18}, 27.1492}};
    for (const Row& r : rows) EXPECT_NEAR(DeltaE2000(r.p, r.q), r.expected, 1e-3);
    // Greys stay grey for every eye; a deficiency takes some colours together.
    for (Vision v : kVisions)
        for (double grey : {0.0, 128.0, 255.0}) EXPECT_LT(Distance({grey, grey, grey}, {grey, grey, grey}, v), 1e-9);
    EXPECT_LT(Distance(FromHex(0xB02028), FromHex(0x2F6B30), Vision::Deuteranopia), 8) << "red and green";
}

TEST(ColourVision, TheItalianSuitedIndexesStayApartForEveryEye) {
    for (const Deck* deck : kItalianSuited) {
        SCOPED_TRACE(deck->folder);
        std::vector<Rgb> inks;
        for (const char* suit : deck->suits) {
            inks.push_back(IndexInk(Load(std::string(deck->folder) + "/" + suit + "5")));
            EXPECT_GE(Contrast(inks.back(), kStock), kIndexContrast) << suit;
            // Every value of the suit in its one ink.
            for (int v : {2, 7, 9})
                EXPECT_LT(Distance(IndexInk(Load(std::string(deck->folder) + "/" + suit + std::to_string(v))), inks.back(),
                                   Vision::Normal),
                          3)
                    << suit << v;
        }
        for (Vision v : kVisions)
            for (size_t i = 0; i < inks.size(); ++i)
                for (size_t j = i + 1; j < inks.size(); ++j)
                    EXPECT_GE(Distance(inks[i], inks[j], v), kApart)
                        << deck->suits[i] << " and " << deck->suits[j] << " with " << Name(v);
    }
}

// The French deck's two inks, red and black, and its suits told by their shapes.
TEST(ColourVision, TheFrenchRedAndBlackStayApartForEveryEye) {
    Rgb red = IndexInk(Load(std::string(kFrench.folder) + "/h5"));
    Rgb black = IndexInk(Load(std::string(kFrench.folder) + "/s5"));
    for (Vision v : kVisions) EXPECT_GE(Distance(red, black, v), kApart) << Name(v);
}

// The pips' silhouettes, one against another: the share of ink where both have it.
double Overlap(const Image& a, const Image& b) {
    int both = 0, either = 0;
    // The top pip of a two, about the card's centre line.
    for (int y = a.height * 5 / 100 + a.height / 10; y < a.height * 45 / 100; ++y)
        for (int x = a.width / 4; x < a.width * 3 / 4; ++x) {
            bool inkA = DeltaE2000(ToLab(a.At(x, y)), ToLab(kStock)) > 30;
            bool inkB = DeltaE2000(ToLab(b.At(x, y)), ToLab(kStock)) > 30;
            both += inkA && inkB;
            either += inkA || inkB;
        }
    return either ? double(both) / either : 1;
}

// Apart from their colour, the suits' pips are told by their silhouettes: no two suits of a
// deck share more than 85 % of their ink (the French spades and clubs come closest).
TEST(ColourVision, TheSuitsDifferInShape) {
    for (const Deck* deck : {&kItalian, &kFrench, &kNapoletane, &kPiacentine, &kSiciliane, &kTrevigiane}) {
        std::vector<Image> twos;
        for (const char* suit : deck->suits) twos.push_back(Load(std::string(deck->folder) + "/" + suit + "2"));
        for (size_t i = 0; i < twos.size(); ++i)
            for (size_t j = i + 1; j < twos.size(); ++j)
                EXPECT_LT(Overlap(twos[i], twos[j]), 0.85) << deck->folder << ": " << deck->suits[i] << " and " << deck->suits[j];
    }
}

TEST(ColourVision, TheResultsCellsStayApartForEveryEye) {
    auto rgb = [](engine::Color c) { return Rgb{c.r * 255, c.g * 255, c.b * 255}; };
    const Rgb won = rgb(scopa::PlayerScoreUI::kWon), tied = rgb(scopa::PlayerScoreUI::kTied),
              lost = rgb(scopa::PlayerScoreUI::kLost);
    for (Vision v : kVisions) {
        EXPECT_GE(Distance(won, tied, v), 12) << Name(v);
        EXPECT_GE(Distance(won, lost, v), 12) << Name(v);
        EXPECT_GE(Distance(tied, lost, v), 12) << Name(v);
    }
}

}  // namespace
