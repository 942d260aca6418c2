// Checks the pictures and sounds the build generates, straight from the files on disk.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
// Holds the generated files to fixed expectations without calling game code. The picture tests
// walk the list from ExpectedPictures, taking format and size from ReadHeader and transparency
// from Pixels, while the nine-slices have their own list and border file. For the sounds, ReadWav
// yields samples that Rms and Peak measure. Effects are read from the shipped WAVs under kRoot;
// music and jingles ship compressed, so their levels and the loop are checked on the WAVs under
// kMasters, and the last test compares the decoded Ogg files with those.
const fs::path kRoot = SCOPA_RESOURCE_DIR;
const fs::path kMasters = SCOPA_SOUND_MASTERS;  // the compressed sounds as synthesised

// The other fields mean something only when ok is true; a short or foreign file leaves them at
// zero.
struct PngHeader {
    bool ok = false;
    std::uint32_t width = 0, height = 0;
    int depth = 0, colourType = 0;
};

PngHeader ReadHeader(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The PNG signature takes 8 bytes and the IHDR chunk, which must come first, 25: length, type,
    // 13 bytes of data and a checksum.
    unsigned char b[33] = {};
    PngHeader h;
    if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return h;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (!std::equal(sig, sig + 8, b) || std::string(reinterpret_cast<char*>(b + 12), 4) != "IHDR") return h;
    // PNG stores numbers with the high byte first: 00 00 01 B3 is 256 + 179 = 435. The casts come
    // before the shifts, because a byte of 0x80 or more shifted by 24 as an int would not fit.
    auto be32 = [&](int at) {
        return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 | b[at + 3];
    };
    // The IHDR data starts at byte 16: width, height, then bit depth at 24 and colour type at 25.
    h = {true, be32(16), be32(20), b[24], b[25]};
    return h;
}

// Alpha of a few pixels, via SDL_image (only to decode; no game code involved).
class Pixels {
public:
    explicit Pixels(const fs::path& file) {
        if (SDL_Surface* raw = IMG_Load(file.string().c_str())) {
            // Converting to RGBA32 puts alpha in the fourth byte of each pixel, whether the file
            // is RGBA or has a palette. If loading fails the surface stays null and ok returns
            // false.
            surface_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    // SDL_FreeSurface accepts null, so a failed load needs no check here.
    ~Pixels() { SDL_FreeSurface(surface_); }
    bool ok() const { return surface_ != nullptr; }
    // This, h and Alpha use the surface unchecked, so ok must be tested first.
    int w() const { return surface_->w; }
    int h() const { return surface_->h; }
    int Alpha(int x, int y) const {
        // Rows are stepped by pitch, not by width times four, since SDL may pad them.
        auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return p[3];
    }

private:
    SDL_Surface* surface_ = nullptr;
};

struct Expected {
    // Relative to the resource root and without ".png", which the tests add.
    std::string path;
    int w, h;  // 0 = only a range check below
};

// Builds the list of pictures with a pinned size or width range. A new picture is checked only
// once it is added here; the cards alone make 6 decks × 4 suits × 10 values = 240 entries.
std::vector<Expected> ExpectedPictures() {
    std::vector<Expected> all;
    for (const char* deck : {"CardTexture/卡牌1/", "CardTexture/卡牌2/", "CardTexture/卡牌3/", "CardTexture/卡牌4/",
                             "CardTexture/卡牌5/", "CardTexture/卡牌6/"})
        for (char suit : {'c', 'd', 'h', 's'})
            for (int v = 1; v <= 10; ++v) all.push_back({deck + std::string(1, suit) + std::to_string(v), 256, 435});
    all.push_back({"CardTexture/卡牌1/卡背", 256, 435});
    all.push_back({"CardTexture/卡牌2/Back_NewTheme0", 256, 435});
    for (const char* regional : {"卡牌3/Back_Napoletane", "卡牌4/Back_Piacentine", "卡牌5/Back_Siciliane", "卡牌6/Back_Trevigiane"})
        all.push_back({std::string("CardTexture/") + regional, 256, 435});
    for (int n = 1; n <= 12; ++n) all.push_back({"Head/头像" + std::to_string(n), 256, 256});
    for (int n = 1; n <= 3; ++n) all.push_back({"bg/底" + std::to_string(n), 720, 1260});
    for (const char* deck : {"", "_french"}) {
        all.push_back({std::string("Guide/teacher") + deck, 300, 600});
        all.push_back({std::string("Guide/emblem") + deck, 128, 128});
    }
    all.push_back({"Guide/teacher_head", 256, 256});
    // The width of a word picture varies with its text, so the zeros ask for the range check
    // instead of an exact size.
    for (const char* lang : {"English", "Italian"})
        for (const char* word : {"YOU LOSE!", "A DRAW!", "VICTORY", "SCOPA", "SETTEBELLO", "ROUND OVER"})
            all.push_back({std::string("Sprite/") + lang + "/" + word, 0, 0});
    const std::map<std::string, std::pair<int, int>> ui = {
        {"logo", {520, 300}}, {"logo_french", {520, 300}}, {"app_icon", {512, 512}}, {"card_glow", {296, 475}}, {"card_shadow", {280, 460}},
        {"card_halo", {352, 531}},
        {"deck_stack", {256, 462}}, {"white", {16, 16}}, {"btn_round", {96, 96}}, {"glow", {128, 128}},
        {"back_light", {512, 512}}, {"burst_stars", {512, 512}}, {"particle_dot", {32, 32}},
        {"particle_star", {32, 32}}, {"confetti", {12, 20}}, {"badge_circle", {48, 48}}, {"crown", {120, 100}},
        {"star_on", {72, 72}}, {"star_off", {72, 72}}, {"bubble_tail", {40, 32}}, {"ring", {128, 128}}};
    for (const auto& [name, size] : ui) all.push_back({"UI/" + name, size.first, size.second});
    for (const char* icon : {"settings", "options", "profile", "question", "close", "check", "cross", "hint"})
        all.push_back({std::string("UI/icon_") + icon, 64, 64});
    for (int t = 0; t <= 5; ++t) {
        all.push_back({"UI/Rank/rank_" + std::to_string(t), 160, 160});
        all.push_back({"UI/Rank/spot_" + std::to_string(t), 28, 28});
    }
    all.push_back({"UI/Rank/gem_normal", 28, 28});
    all.push_back({"UI/Rank/gem_special", 28, 28});
    for (int t = 1; t <= 4; ++t)
        for (int l = 1; l <= 4; ++l)
            all.push_back({"UI/Target/target_" + std::to_string(t) + "_" + std::to_string(l), 128, 128});
    return all;
}

// Must match the paths in sprite_borders.txt exactly, so adding or removing a nine-slice means
// changing both. Their sizes are not pinned.
const std::set<std::string> kNineSlices = {
    "UI/panel", "UI/panel_dark", "UI/panel_solid", "UI/banner", "UI/speech", "UI/row", "UI/btn_green", "UI/btn_orange",
    "UI/btn_blue", "UI/btn_red", "UI/switch_track", "UI/switch_on", "UI/bar_frame", "UI/bar_fill", "UI/rounded",
    "UI/select_frame", "UI/bubble", "UI/focus_ring"};

struct Wav {
    bool ok = false;
    int rate = 0;
    std::vector<double> samples;  // -1..1
    // ReadWav accepts mono only, so one sample is one frame; a rate of 0, as in an unread file,
    // gives 0 seconds instead of a division by zero.
    double Seconds() const { return rate ? double(samples.size()) / rate : 0; }
};

// Walks the RIFF chunks instead of assuming a fixed header, so extra chunks before the samples do
// no harm. ok becomes true only once a data chunk in the accepted format has been read.
Wav ReadWav(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Wav w;
    auto le16 = [&](size_t at) { return unsigned(b[at]) | unsigned(b[at + 1]) << 8; };
    auto le32 = [&](size_t at) { return le16(at) | le16(at + 2) << 16; };
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return w;
    int format = 0, channels = 0, bits = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + at, b.begin() + at + 4);
        const size_t len = le32(at + 4);
        if (id == "fmt ") {
            format = le16(at + 8);
            channels = le16(at + 10);
            w.rate = int(le32(at + 12));
            bits = le16(at + 22);
        } else if (id == "data") {
            // Only uncompressed 16-bit mono is accepted. The format must already be known, so a
            // data chunk ahead of "fmt " is refused.
            if (format != 1 || channels != 1 || bits != 16) return w;
            // Bounded by the chunk's stated length and also by the real file size, so a length
            // that is too large cannot read past the end.
            for (size_t i = at + 8; i + 1 < at + 8 + len && i + 1 < b.size(); i += 2)
                w.samples.push_back(static_cast<std::int16_t>(le16(i)) / 32768.0);
            w.ok = true;
        }
        // RIFF pads chunks to an even length without counting the pad byte: a length of 5 moves on
        // by 8 + 5 + 1 = 14.
        at += 8 + len + (len & 1);
    }
    return w;
}

double Rms(const std::vector<double>& s) {
    double sum = 0;
    for (double v : s) sum += v * v;
    // Dividing by at least 1 makes an empty clip 0 rather than NaN.
    return std::sqrt(sum / std::max<size_t>(1, s.size()));
}

double Peak(const std::vector<double>& s) {
    double p = 0;
    // Takes the absolute value, so a deep negative swing counts as much as a positive one.
    for (double v : s) p = std::max(p, std::abs(v));
    return p;
}

}  // namespace

// RGBA, or a palette with its alphas (a third of the size); the felts, one wide gradient
// each, in full colour, since a palette shows rings in them.
TEST(GeneratedResources, EveryPictureIsAnRgbaOrPalettePngOfItsSize) {
    for (const Expected& e : ExpectedPictures()) {
        SCOPED_TRACE(e.path);
        const PngHeader h = ReadHeader(kRoot / (e.path + ".png"));
        // Stops the test here, since without a valid header the checks below would only compare
        // zeros.
        ASSERT_TRUE(h.ok);
        EXPECT_EQ(h.depth, 8);
        // rfind with position 0 can match only at the start, so this is a prefix test.
        if (e.path.rfind("bg/", 0) == 0) EXPECT_EQ(h.colourType, 6);  // RGBA
        else EXPECT_TRUE(h.colourType == 6 || h.colourType == 3) << h.colourType;  // RGBA or palette
        if (e.w) {
            EXPECT_EQ(h.width, std::uint32_t(e.w));
            EXPECT_EQ(h.height, std::uint32_t(e.h));
        } else {
            EXPECT_GE(h.width, 420u);  // word pictures
            EXPECT_LE(h.width, 560u);
        }
    }
}

TEST(GeneratedResources, CardsAndAvatarsAreClearOutsideTheirShape) {
    ASSERT_EQ(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, IMG_INIT_PNG);
    for (const Expected& e : ExpectedPictures()) {
        const bool card = e.path.rfind("CardTexture/", 0) == 0, avatar = e.path.rfind("Head/", 0) == 0;
        const bool round = e.path == "Guide/teacher_head" || e.path.rfind("Guide/emblem", 0) == 0;
        if (!card && !avatar && !round) continue;
        SCOPED_TRACE(e.path);
        Pixels p(kRoot / (e.path + ".png"));
        ASSERT_TRUE(p.ok());
        const int w = p.w(), h = p.h();
        // The four corners and two points 3 pixels in from opposite corners must be fully clear,
        // so a corner rounded by only a pixel or two fails.
        for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {3, 3}, {w - 4, h - 4}})
            EXPECT_EQ(p.Alpha(x, y), 0) << x << "," << y;
        // The centre and points 4 pixels in from the top, left and bottom edges must be solid. On
        // a 256 by 435 card these are (128, 217), (128, 4), (4, 217) and (128, 430), so the shape
        // has to fill its picture nearly to the edge.
        for (auto [x, y] : {std::pair{w / 2, h / 2}, {w / 2, 4}, {4, h / 2}, {w / 2, h - 5}})
            EXPECT_EQ(p.Alpha(x, y), 255) << x << "," << y;
    }
    IMG_Quit();
}

// A phone's download: every picture of the six decks, the sounds, the fonts and the texts.
TEST(GeneratedResources, AllTheResourcesStayUnderEightMegabytes) {
    std::uintmax_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kRoot))
        if (entry.is_regular_file()) total += entry.file_size();
    // Decimal megabytes, a little stricter than 8 × 1024 × 1024 bytes.
    EXPECT_LT(total, 8'000'000u);
}

TEST(GeneratedResources, NineSliceBordersFitTheirPictures) {
    std::ifstream in(kRoot / "sprite_borders.txt");
    ASSERT_TRUE(in);
    std::set<std::string> seen;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string path;
        // The order in the file is left, bottom, right, top; reading it as left, top would swap
        // the vertical borders unnoticed wherever they are equal.
        int left, bottom, right, top;
        ASSERT_TRUE(ls >> path >> left >> bottom >> right >> top) << line;
        SCOPED_TRACE(path);
        const PngHeader h = ReadHeader(kRoot / (path + ".png"));
        ASSERT_TRUE(h.ok);
        EXPECT_GT(left, 0);
        EXPECT_GT(top, 0);
        // Strictly less, so at least one column and one row remain between the borders to stretch:
        // 48 + 48 on a picture 96 wide would fail.
        EXPECT_LT(left + right, int(h.width));
        EXPECT_LT(top + bottom, int(h.height));
        seen.insert(path);
    }
    // Comparing whole sets catches a missing path as well as an unexpected one.
    EXPECT_EQ(seen, kNineSlices);
}

TEST(GeneratedResources, EffectsShareOneLoudnessAndNoClipClips) {
    std::vector<double> rms;
    for (const char* name : {"click", "switchbtn", "getcatdtrick", "dropcard", "spadebroken"}) {
        SCOPED_TRACE(name);
        const Wav w = ReadWav(kRoot / "Sound" / (std::string(name) + ".wav"));
        ASSERT_TRUE(w.ok);
        EXPECT_LT(w.Seconds(), 0.5);
        // Full scale is 1, so this keeps a little headroom below the level where samples clip.
        EXPECT_LT(Peak(w.samples), 0.98);
        rms.push_back(Rms(w.samples));
    }
    const auto [lo, hi] = std::minmax_element(rms.begin(), rms.end());
    // 20 times the logarithm of the ratio gives decibels: RMS values of 0.100 and 0.112 differ by
    // about 0.98 dB and pass, while 0.100 and 0.113 differ by about 1.06 dB and fail.
    EXPECT_LT(20 * std::log10(*hi / *lo), 1.0) << "effects differ in loudness by over 1 dB";
    // The jingles need not match each other in loudness; they only must not be near silence.
    for (const char* name : {"gameWin", "gameLose", "finish"}) {
        SCOPED_TRACE(name);
        const Wav w = ReadWav(kMasters / "Sound" / (std::string(name) + ".wav"));
        ASSERT_TRUE(w.ok);
        EXPECT_LT(Peak(w.samples), 0.98);
        EXPECT_GT(Rms(w.samples), 0.01);
        EXPECT_LT(w.Seconds(), 2.0);
    }
}

TEST(GeneratedResources, MusicLoopsWithoutASeam) {
    const Wav w = ReadWav(kMasters / "Sound" / "bgm1.wav");
    ASSERT_TRUE(w.ok);
    EXPECT_GE(w.Seconds(), 20.0);
    EXPECT_LT(Peak(w.samples), 0.98);
    EXPECT_GT(Rms(w.samples), 0.03);
    // Played as a loop, the step from the last sample back to the first must be an ordinary one:
    // no larger than 99% of the steps between neighbouring samples inside the music.
    std::vector<double> steps;
    for (size_t i = 1; i < w.samples.size(); ++i) steps.push_back(std::abs(w.samples[i] - w.samples[i - 1]));
    // Puts just the element at the 99% position in its sorted place, which is cheaper than sorting
    // every step of the music. With 1000 steps that is index 990.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const double typical = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::abs(w.samples.front() - w.samples.back()), typical);
}

// The music and the jingles ship as Ogg Vorbis: each decodes, through the mixer the game
// plays it with, to the whole length of what was synthesised, at a fraction of its size.
TEST(GeneratedResources, CompressedSoundsDecodeWholeAndSmall) {
    // The audio subsystem and then the mixer must be open before any sound is loaded, because the
    // mixer converts each chunk to the format of the opened device.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();  // the dummy driver in tests
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The device may grant another format than the one asked for, so the byte rate is worked out
    // from what was really opened. At 44100 Hz, mono, 16 bits it is 88200 bytes per second.
    ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
    const double bytesPerSecond = rate * channels * (SDL_AUDIO_BITSIZE(format) / 8.0);
    for (const char* name : {"bgm1", "gameWin", "gameLose", "finish"}) {
        SCOPED_TRACE(name);
        const fs::path ogg = kRoot / "Sound" / (std::string(name) + ".ogg");
        const fs::path master = kMasters / "Sound" / (std::string(name) + ".wav");
        // The uncompressed master must not ship beside its Ogg file.
        EXPECT_FALSE(fs::exists(kRoot / "Sound" / (std::string(name) + ".wav")));
        // Despite its name this decodes Ogg as well, and wholly into memory, so alen is the length
        // of the complete decoded sound in bytes.
        Mix_Chunk* chunk = Mix_LoadWAV(ogg.string().c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        const Wav w = ReadWav(master);
        ASSERT_TRUE(w.ok);
        EXPECT_NEAR(chunk->alen / bytesPerSecond, w.Seconds(), 0.01);
        // The compressed file must take less than a fifth of its master.
        EXPECT_LT(fs::file_size(ogg) * 5, fs::file_size(master));
        // Chunks are freed while the mixer is still open, before the teardown below undoes the
        // setup in reverse order.
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
