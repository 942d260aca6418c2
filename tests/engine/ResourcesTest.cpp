// Resources by path under a root of the test's own: exact paths (non-ASCII, spaces), the
// missing-file warnings, the folder listing from the root's list of files, and the check of
// a root against that list.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TempResources.h"
#include "engine/Log.h"
#include "engine/Resources.h"

using engine::Log;
using engine::LogLevel;
using engine::Resources;
namespace fs = std::filesystem;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    // The root is set before the ring is cleared, so the warnings a test counts come from its own
    // loads. Warnings stay off stderr but are still recorded in the ring, which the tests read.
    void SetUp() override {
        Log::SetStderrLevel(LogLevel::Error);
        Resources::SetRoot(root.str());
        Log::ClearRing();
    }
    // Resources keeps its root statically, so it outlives the fixture. Without this step a later
    // test in the same process would still look in this test's folder.
    void TearDown() override { Resources::SetRoot(SCOPA_RESOURCE_DIR); }
    enginetest::TempDir root{"resources"};
};

TEST_F(ResourcesTest, PicturesLoadByTheirExactPathWithTheirSize) {
    struct Case {
        const char* path;
        int width, height;
    };
    // Width and height differ in three of the cases, so swapped sizes would show. The last path
    // has no folder at all.
    const Case cases[] = {
        {"CardTexture/卡牌1/d7", 123, 45},
        {"Sprite/Italian/YOU LOSE!", 300, 80},
        {"UI/btn.small", 1, 1},  // a dot in the name is not an extension
        {"top", 64, 2048},
    };
    for (const Case& c : cases) enginetest::WritePng(root / (std::string(c.path) + ".png"), c.width, c.height);
    // SetUp named this root while the folder was still empty, so it is set again now that the
    // pictures exist.
    Resources::SetRoot(root.str());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::Sprite s = Resources::LoadSprite(c.path);
        ASSERT_TRUE(s);
        EXPECT_EQ(s.width(), c.width);
        EXPECT_EQ(s.height(), c.height);
        EXPECT_EQ(s.path(), c.path);
        EXPECT_EQ(Resources::LoadSprite(c.path), s) << "cached";
    }
    // The ring was last cleared in SetUp, so this covers both loads of each picture.
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0);
}

TEST_F(ResourcesTest, AMissingOrBrokenPictureIsEmptyWithOneWarning) {
    enginetest::WriteFile(root / "UI/notapng.png", "just text, not a picture");
    enginetest::WritePng(root / "CardTexture/卡牌1/d7.png", 10, 10);
    // Four ways to miss: a folder that is not there, a file that is no picture, a path in the
    // wrong letter case, and one that already ends in .png although LoadSprite adds that itself.
    const char* paths[] = {"CardTexture/卡牌2/d7", "UI/notapng", "cardtexture/卡牌1/d7", "CardTexture/卡牌1/d7.png"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        Log::ClearRing();
        // The failure has to be remembered: three loads of one path may warn just once. The ring
        // is cleared for each path, so the count below belongs to this path alone.
        for (int i = 0; i < 3; ++i) {
            engine::Sprite s = Resources::LoadSprite(path);
            EXPECT_FALSE(s);
            EXPECT_EQ(s.width(), 0);
            EXPECT_EQ(s.path(), "");
        }
        EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
        EXPECT_TRUE(Log::Contains(path, LogLevel::Warning));
    }
}

TEST_F(ResourcesTest, ANewRootForgetsThePicturesOfTheOldOne) {
    enginetest::TempDir other("resources-other");
    enginetest::WritePng(root / "Sprite/English/A DRAW!.png", 10, 20);
    enginetest::WritePng(other / "Sprite/English/A DRAW!.png", 30, 40);
    // The same path has a picture 10 wide in one root and 30 wide in the other. This load fills
    // the cache, so a cache kept across SetRoot would answer 10 again below.
    EXPECT_EQ(Resources::LoadSprite("Sprite/English/A DRAW!").width(), 10);
    Resources::SetRoot(other.str());
    EXPECT_EQ(Resources::LoadSprite("Sprite/English/A DRAW!").width(), 30);
}

TEST_F(ResourcesTest, ListFilesIsSortedFilteredAndEmptyForAMissingFolder) {
    // "json" has no dot and "notes.txt" another ending, so the ".json" filter must drop both.
    for (const char* f : {"b.json", "a10.json", "A.json", "a2.json", "a.json", "notes.txt", "json"})
        enginetest::WriteFile(root / "Localization/卡牌" / f, "{}");
    std::filesystem::create_directories(root / "Localization/卡牌/sub.json");  // a folder, not a file
    enginetest::WriteFile(root / "Localization/卡牌/sub.json/inner.json", "{}");
    // The listing is read from the list of files, so the list is written after the files and the
    // root set after the list.
    enginetest::WriteManifest(root.path());
    Resources::SetRoot(root.str());

    // The order is by bytes: capitals come before small letters, '.' before digits, and "a10"
    // before "a2" because '1' is less than '2'.
    const std::vector<std::string> json = {"Localization/卡牌/A.json", "Localization/卡牌/a.json",
                                           "Localization/卡牌/a10.json", "Localization/卡牌/a2.json",
                                           "Localization/卡牌/b.json"};
    EXPECT_EQ(Resources::ListFiles("Localization/卡牌", ".json"), json);
    auto all = Resources::ListFiles("Localization/卡牌");
    // These are the seven files written by the loop. Neither the folder sub.json nor the file
    // inside it counts, so the listing does not descend.
    EXPECT_EQ(all.size(), 7u);
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    EXPECT_TRUE(Resources::ListFiles("Localization/Missing").empty());
    EXPECT_TRUE(Resources::ListFiles("Localization/卡牌/a.json").empty()) << "a file is not a folder";
}

TEST_F(ResourcesTest, TextLoadsByExactPathAndAMissingOneWarns) {
    enginetest::WriteFile(root / "Localization/Italian/卡牌.json", "{\"Coins\": \"Denari\"}\n");
    auto text = Resources::LoadText("Localization/Italian/卡牌.json");
    ASSERT_TRUE(text);
    // The text comes back byte for byte, with its final newline.
    EXPECT_EQ(*text, "{\"Coins\": \"Denari\"}\n");
    EXPECT_FALSE(Resources::LoadText("Localization/Italian/missing.json"));
    // One warning for the two loads together: the one that succeeded added none.
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
}

// One way to spoil a complete root, and a piece of the message CheckRoot must then give.
struct RootCase {
    const char* name;
    std::function<void(const enginetest::TempDir&)> spoil;  // after the list was written
    const char* problem;                                     // empty: the root is complete
};

// googletest finds this overload by the argument's type and prints the name on a failure, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const RootCase& c, std::ostream* os) { *os << c.name; }

class ResourcesRootTest : public ResourcesTest, public ::testing::WithParamInterface<RootCase> {};

TEST_P(ResourcesRootTest, IsCompleteWhenEveryListedFileIsThereWithItsSize) {
    const RootCase& c = GetParam();
    enginetest::WritePng(root / "Sprite/Italian/YOU LOSE!.png", 30, 10);
    enginetest::WriteFile(root / "Localization/Italian/卡牌.json", "{}");
    enginetest::WriteFile(root / "Sound/click.wav", "RIFF");
    // This text is no font, yet the "complete" case passes with it: a file of its listed size is
    // accepted without opening as a font. It is 31 bytes long, so any real font put in its place
    // is larger.
    enginetest::WriteFile(root / "fonts/Lato-Bold.ttf", "the build's subset of Lato Bold");
    // The list records the four files while they are whole. Spoiling comes afterwards, so that
    // disk and list disagree.
    enginetest::WriteManifest(root.path());
    c.spoil(root);
    Resources::SetRoot(root.str());
    std::string problem;
    EXPECT_EQ(Resources::CheckRoot(problem), std::string(c.problem).empty());
    if (std::string(c.problem).empty()) {
        EXPECT_EQ(problem, "");
    } else {
        // The space after the root makes the message name the whole path, not just something that
        // begins with it.
        EXPECT_NE(problem.find("the resources folder " + root.str() + " "), std::string::npos) << problem;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

// Fonts of the system, as a distribution links them in (Debian's fonts-lato and fonts-dejavu-core).
const std::string kSystemLato = std::string(SCOPA_FONT_DIR) + "/Lato-Bold.ttf";
// A real font of another family: it opens, so the family is what has to rule it out.
const std::string kSystemDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const std::string kFont = "fonts/Lato-Bold.ttf";

// The old file goes first because create_symlink and copy_file both fail when the destination
// exists.
void Replace(const enginetest::TempDir& r, const std::string& rel, const std::function<void(const fs::path&)>& put) {
    fs::remove(r / rel);
    put(r / rel);
}
// The target is not checked when the link is made, which the case of a font linked to nothing
// relies on. It should be an absolute path, as a relative one would be resolved from the link's
// own folder.
void LinkTo(const enginetest::TempDir& r, const std::string& rel, const std::string& target) {
    Replace(r, rel, [&](const fs::path& p) { fs::create_symlink(target, p); });
}

// The names turn into test names, so they hold just letters, digits and spaces. The "of 4" in the
// messages counts the files the test writes before the list.
const RootCase kRootCases[] = {
    {"complete", [](auto&) {}, ""},
    {"an unlisted file besides", [](auto& r) { enginetest::WriteFile(r / "notes.txt", "not needed"); }, ""},
    {"no list", [](auto& r) { fs::remove(r / "files.txt"); }, "is missing or incomplete: it has no list"},
    {"an empty list", [](auto& r) { enginetest::WriteFile(r / "files.txt", ""); }, "it has no list"},
    {"a file missing", [](auto& r) { fs::remove(r / "Sprite/Italian/YOU LOSE!.png"); },
     "is incomplete: 1 of 4 files are missing or damaged, Sprite/Italian/YOU LOSE!.png among them"},
    {"a file cut short", [](auto& r) { enginetest::WriteFile(r / "Sound/click.wav", "RI"); },
     "1 of 4 files are missing or damaged, Sound/click.wav among them"},
    {"every file gone",
     [](auto& r) {
         // files.txt stays behind, so the check can still tell how many files there should be.
         for (const char* folder : {"Sprite", "Sound", "Localization", "fonts"}) fs::remove_all(r / folder);
     },
     "4 of 4 files are missing"},
    // A distribution's own copy of a font stands in for the bundled one when it opens as that family.
    {"a font linked to the system copy", [](auto& r) { LinkTo(r, kFont, kSystemLato); }, ""},
    {"a fuller font of the same family",
     [](auto& r) { Replace(r, kFont, [](const fs::path& p) { fs::copy_file(kSystemLato, p); }); }, ""},
    {"a font linked to another family", [](auto& r) { LinkTo(r, kFont, kSystemDejaVu); },
     "1 of 4 files are missing or damaged, fonts/Lato-Bold.ttf among them"},
    {"a font linked to what is no font", [](auto& r) { LinkTo(r, kFont, (r / "Sound/click.wav").string()); },
     "fonts/Lato-Bold.ttf among them"},
    {"a font linked to nothing", [](auto& r) { LinkTo(r, kFont, (r / "fonts/gone.ttf").string()); },
     "fonts/Lato-Bold.ttf among them"},
    {"a larger file that is no font",
     [](auto& r) { enginetest::WriteFile(r / kFont, std::string(4096, 'x')); }, "fonts/Lato-Bold.ttf among them"},
    {"a larger font cut short",
     [](auto& r) { enginetest::WriteFile(r / kFont, enginetest::ReadFile(kSystemLato).substr(0, 60000)); },
     "fonts/Lato-Bold.ttf among them"},
    {"a sound linked to a larger file", [](auto& r) { LinkTo(r, "Sound/click.wav", kSystemLato); },
     "1 of 4 files are missing or damaged, Sound/click.wav among them"},
};

INSTANTIATE_TEST_SUITE_P(Roots, ResourcesRootTest, ::testing::ValuesIn(kRootCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // googletest accepts letters, digits and underscores in a parameter's
                             // name, so the spaces have to go.
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

TEST_F(ResourcesTest, AListLineThatIsNotSizeAndPathIsIgnored) {
    enginetest::WriteFile(root / "Localization/English/a b.json", "{}");
    // A valid line is a size, a space and a path, and the path may itself hold spaces, as "a
    // b.json" does. The others lack a size, have a size that is no number, lack a path, or are
    // blank.
    enginetest::WriteFile(root / "files.txt",
                          "2 Localization/English/a b.json\n"
                          "Localization/English/nosize.json\n"
                          "x1 Localization/English/badsize.json\n"
                          "3\n"
                          "\n");
    Resources::SetRoot(root.str());
    EXPECT_EQ(Resources::ListFiles("Localization/English"), std::vector<std::string>{"Localization/English/a b.json"});
    std::string problem;
    // Ignored lines are not counted as missing files either: the one valid entry is there with its
    // 2 bytes, so the root is complete.
    EXPECT_TRUE(Resources::CheckRoot(problem)) << problem;
}

}  // namespace
