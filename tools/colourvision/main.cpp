// colourvision: how the game looks to players with colour blindness.
//   colourvision simulate OUT_DIR PICTURE.png...   writes OUT_DIR/<name>_vision.png: the picture
//       as seen with normal vision, protanopia, deuteranopia and tritanopia, side by side (a
//       screenshot at half its size)
//   colourvision decks RESOURCES_DIR OUT.png        the fives of every deck under each vision: a
//       row a deck, a column a vision
//   colourvision inks RESOURCES_DIR                 prints how far apart the corner indexes'
//       inks of each deck look under each vision (CIEDE2000), and the closest pair
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ColourVision.hpp"

using namespace colourvision;

namespace {

// Reads a picture into rows of opaque colours. On failure it returns false and leaves the SDL
// error for the caller to print.
bool Load(const std::string& file, Image& out) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return false;
    // This format puts the bytes in the order red, green, blue, alpha on any machine, which the
    // indexing below relies on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    // The converted surface is separate, so the loaded one is freed before the check and neither
    // outcome leaks it.
    SDL_FreeSurface(raw);
    if (!s) return false;
    out.width = s->w, out.height = s->h;
    out.pixels.clear();
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // Rows are stepped by pitch, since SDL may pad them beyond four bytes a pixel.
            const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            // Transparent corners are shown on white.
            double a = p[3] / 255.0;
            // A black pixel with alpha 128 becomes 255 * (1 - 128 / 255) = 127, a middle grey.
            out.pixels.push_back({p[0] * a + 255 * (1 - a), p[1] * a + 255 * (1 - a), p[2] * a + 255 * (1 - a)});
        }
    SDL_FreeSurface(s);
    return true;
}

// The space between the four views of a sheet, and the margin around and between the pictures of a
// row.
constexpr int kGap = 8;

// The picture four times side by side, as each vision sees it.
Image Sheet(const Image& in) {
    Image out;
    // Four views have three gaps between them: an input 100 wide gives 400 + 24 = 424.
    out.width = in.width * 4 + kGap * 3, out.height = in.height;
    out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), {255, 255, 255});
    // View k starts at k * (in.width + kGap), so the columns follow the order of kVisions. The
    // gaps are never written and stay white.
    for (int k = 0; k < 4; ++k)
        for (int y = 0; y < in.height; ++y)
            for (int x = 0; x < in.width; ++x)
                out.pixels[static_cast<size_t>(y * out.width + k * (in.width + kGap) + x)] = Simulate(in.At(x, y), kVisions[k]);
    return out;
}

// Pictures of one height side by side, each halved.
Image Row(const std::vector<Image>& pictures, Rgb background) {
    Image out;
    // Each picture brings its half width and the gap on its left; the last gap is added after the
    // loop. Two pictures 100 wide give 58 + 58 + 8 = 124.
    for (auto& p : pictures) out.width += p.width / 2 + kGap;
    out.width += kGap;
    // The height comes from the first picture alone, so the others must not be taller or their
    // rows would run past the pixels.
    out.height = (pictures.empty() ? 0 : pictures[0].height / 2) + 2 * kGap;
    out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), background);
    int at = kGap;
    for (auto& p : pictures) {
        for (int y = 0; y < p.height / 2; ++y)
            for (int x = 0; x < p.width / 2; ++x) {
                // Averages blocks of two by two pixels. With an odd size the last column or row is
                // left out: a width of 5 gives 2 pixels, made from the first 4.
                Rgb a = p.At(2 * x, 2 * y), b = p.At(2 * x + 1, 2 * y), c = p.At(2 * x, 2 * y + 1), d = p.At(2 * x + 1, 2 * y + 1);
                out.pixels[static_cast<size_t>((y + kGap) * out.width + at + x)] = {(a.r + b.r + c.r + d.r) / 4,
                                                                                    (a.g + b.g + c.g + d.g) / 4,
                                                                                    (a.b + b.b + c.b + d.b) / 4};
            }
        at += p.width / 2 + kGap;
    }
    return out;
}

// Writes the image as a PNG and prints its name on success, so the output of the tool lists the
// files it made.
bool Save(const Image& image, const std::string& file) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            Rgb c = image.At(x, y);
            uint8_t* p = static_cast<uint8_t*>(out->pixels) + y * out->pitch + x * 4;
            // Rounds to the nearest level. The cast needs values from 0 to 255, which blending,
            // averaging and the clamp in FromLinear all keep to.
            p[0] = static_cast<uint8_t>(std::lround(c.r)), p[1] = static_cast<uint8_t>(std::lround(c.g));
            p[2] = static_cast<uint8_t>(std::lround(c.b)), p[3] = 255;
        }
    bool ok = IMG_SavePNG(out, file.c_str()) == 0;
    if (!ok) std::fprintf(stderr, "colourvision: cannot write %s: %s\n", file.c_str(), IMG_GetError());
    SDL_FreeSurface(out);
    if (ok) std::printf("%s\n", file.c_str());
    return ok;
}

// Stops at the first file that cannot be read or written; sheets already saved stay in place.
int Simulate(const std::string& outDir, const std::vector<std::string>& files) {
    for (auto& file : files) {
        Image in;
        if (!Load(file, in)) {
            std::fprintf(stderr, "colourvision: cannot read %s: %s\n", file.c_str(), IMG_GetError());
            return 1;
        }
        // A screenshot is halved, so that the four fit a page.
        Image picture = in.width > 400 ? Row({in}, {255, 255, 255}) : in;
        // A screenshot 1920 wide becomes a row of 960 + 16 = 976, and its sheet is 4 * 976 + 24 =
        // 3928 wide. The output keeps only the stem of the input name, so inputs from different
        // folders need different names.
        if (!Save(Sheet(picture), outDir + "/" + std::filesystem::path(file).stem().string() + "_vision.png")) return 1;
    }
    return 0;
}

// Builds one tall image, a strip for each deck, and saves it only when every card has been read.
int Decks(const std::string& resources, const std::string& file) {
    Image all;
    for (const char* folder : {"CardTexture/卡牌1", "CardTexture/卡牌2", "CardTexture/卡牌3", "CardTexture/卡牌4",
                               "CardTexture/卡牌5", "CardTexture/卡牌6"}) {
        std::vector<Image> fives;
        for (const char* suit : {"d", "h", "s", "c"}) {
            // The empty image is added first so that Load can fill it in place.
            fives.emplace_back();
            if (!Load(resources + "/" + folder + "/" + suit + "5.png", fives.back())) {
                std::fprintf(stderr, "colourvision: no card %s5 in %s\n", suit, folder);
                return 1;
            }
        }
        // The felt is part of the row, so it is simulated along with the cards; only the gaps
        // between the views stay white.
        Image sheet = Sheet(Row(fives, FromHex(0x1E5E3A)));  // on the felt
        all.width = sheet.width;
        // Pixels are stored row by row, so appending a sheet puts it below the earlier ones. This
        // holds only while every sheet has the same width, and so the cards of each deck must add
        // up to the same width.
        all.pixels.insert(all.pixels.end(), sheet.pixels.begin(), sheet.pixels.end());
        all.height += sheet.height;
    }
    return Save(all, file) ? 0 : 1;
}

// Samples the corner number of each five, then compares the inks in pairs. The sampled box is a
// share of the card's size: on a card of 400 by 600 it runs from 16 to 92 across and from 30 to 96
// down.
int Inks(const std::string& resources) {
    struct Deck {
        const char* folder;
        // Each entry is the name to print, a space and the letter that starts the card's file
        // name.
        const char* suits[4];
    };
    const Deck decks[] = {{"CardTexture/卡牌1", {"coins d", "cups h", "swords s", "batons c"}},
                          {"CardTexture/卡牌2", {"diamonds d", "hearts h", "spades s", "clubs c"}},
                          {"CardTexture/卡牌3", {"coins d", "cups h", "swords s", "batons c"}},
                          {"CardTexture/卡牌4", {"coins d", "cups h", "swords s", "batons c"}},
                          {"CardTexture/卡牌5", {"coins d", "cups h", "swords s", "batons c"}},
                          {"CardTexture/卡牌6", {"coins d", "cups h", "swords s", "batons c"}}};
    // Pixels near this colour do not count as ink. If nothing in the box stands apart from it,
    // InkIn returns the paper itself and the contrast prints as 1.0.
    const Rgb paper = FromHex(0xFBF5E6);
    for (const Deck& deck : decks) {
        std::vector<Rgb> inks;
        std::vector<std::string> names;
        for (const char* suit : deck.suits) {
            std::string s = suit;
            // \"coins d\" gives the letter d here, and the part before the space, coins, as the
            // name below.
            std::string letter = s.substr(s.size() - 1);
            Image card;
            if (!Load(resources + "/" + deck.folder + "/" + letter + "5.png", card)) {
                std::fprintf(stderr, "colourvision: no card %s5 in %s\n", letter.c_str(), deck.folder);
                return 1;
            }
            // The index number at the top-left corner.
            inks.push_back(InkIn(card, card.width * 4 / 100, card.height * 5 / 100, card.width * 23 / 100,
                                 card.height * 16 / 100, paper));
            names.push_back(s.substr(0, s.find(' ')));
        }
        std::printf("%s\n", deck.folder);
        for (size_t i = 0; i < inks.size(); ++i)
            std::printf("  %-9s #%02X%02X%02X  contrast %.1f\n", names[i].c_str(), unsigned(std::lround(inks[i].r)),
                        unsigned(std::lround(inks[i].g)), unsigned(std::lround(inks[i].b)), Contrast(inks[i], paper));
        for (Vision v : kVisions) {
            std::printf("  %-13s", Name(v));
            // Larger than any real difference, so the first pair always replaces it.
            double closest = 1e9;
            std::string pair;
            // Starting j after i compares each pair once and no ink with itself: four suits give
            // six pairs.
            for (size_t i = 0; i < inks.size(); ++i)
                for (size_t j = i + 1; j < inks.size(); ++j) {
                    double d = Distance(inks[i], inks[j], v);
                    std::printf(" %s/%s %5.1f", names[i].c_str(), names[j].c_str(), d);
                    // The strict comparison keeps the earlier pair when two are equally close.
                    if (d < closest) closest = d, pair = names[i] + "/" + names[j];
                }
            std::printf("   closest %s %.1f\n", pair.c_str(), closest);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Leaves out the program name, so args[0] is the command.
    std::vector<std::string> args(argv + 1, argv + argc);
    // Needs the folder and at least one picture, and takes as many as are given. The other two
    // commands want an exact count, so a missing or extra argument falls through to the usage text
    // and exit code 2.
    if (args.size() >= 3 && args[0] == "simulate") return Simulate(args[1], {args.begin() + 2, args.end()});
    if (args.size() == 3 && args[0] == "decks") return Decks(args[1], args[2]);
    if (args.size() == 2 && args[0] == "inks") return Inks(args[1]);
    std::fprintf(stderr,
                 "usage: colourvision simulate OUT_DIR PICTURE.png...\n       colourvision decks RESOURCES_DIR OUT.png\n"
                 "       colourvision inks RESOURCES_DIR\n");
    return 2;
}
