// Resources by path under a root of the test's own: exact paths (non-ASCII, spaces), the
// missing-file warnings, the sorted folder listing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TempResources.h"
#include "engine/Log.h"
#include "engine/Resources.h"

using engine::Log;
using engine::LogLevel;
using engine::Resources;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderrLevel(LogLevel::Error);
        Resources::SetRoot(root.str());
        Log::ClearRing();
    }
    void TearDown() override { Resources::SetRoot(SCOPA_RESOURCE_DIR); }
    enginetest::TempDir root{"resources"};
};

TEST_F(ResourcesTest, PicturesLoadByTheirExactPathWithTheirSize) {
    struct Case {
        const char* path;
        int width, height;
    };
    const Case cases[] = {
        {"CardTexture/卡牌1/d7", 123, 45},
        {"Sprite/Italian/YOU LOSE!", 300, 80},
        {"UI/btn.small", 1, 1},  // a dot in the name is not an extension
        {"top", 64, 2048},
    };
    for (const Case& c : cases) enginetest::WritePng(root / (std::string(c.path) + ".png"), c.width, c.height);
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
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0);
}

TEST_F(ResourcesTest, AMissingOrBrokenPictureIsEmptyWithOneWarning) {
    enginetest::WriteFile(root / "UI/notapng.png", "just text, not a picture");
    enginetest::WritePng(root / "CardTexture/卡牌1/d7.png", 10, 10);
    const char* paths[] = {"CardTexture/卡牌2/d7", "UI/notapng", "cardtexture/卡牌1/d7", "CardTexture/卡牌1/d7.png"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        Log::ClearRing();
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
    EXPECT_EQ(Resources::LoadSprite("Sprite/English/A DRAW!").width(), 10);
    Resources::SetRoot(other.str());
    EXPECT_EQ(Resources::LoadSprite("Sprite/English/A DRAW!").width(), 30);
}

TEST_F(ResourcesTest, ListFilesIsSortedFilteredAndEmptyForAMissingFolder) {
    for (const char* f : {"b.json", "a10.json", "A.json", "a2.json", "a.json", "notes.txt", "json"})
        enginetest::WriteFile(root / "Localization/卡牌" / f, "{}");
    std::filesystem::create_directories(root / "Localization/卡牌/sub.json");  // a folder, not a file
    enginetest::WriteFile(root / "Localization/卡牌/sub.json/inner.json", "{}");

    const std::vector<std::string> json = {"Localization/卡牌/A.json", "Localization/卡牌/a.json",
                                           "Localization/卡牌/a10.json", "Localization/卡牌/a2.json",
                                           "Localization/卡牌/b.json"};
    EXPECT_EQ(Resources::ListFiles("Localization/卡牌", ".json"), json);
    auto all = Resources::ListFiles("Localization/卡牌");
    EXPECT_EQ(all.size(), 7u);
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    EXPECT_TRUE(Resources::ListFiles("Localization/Missing").empty());
    EXPECT_TRUE(Resources::ListFiles("Localization/卡牌/a.json").empty()) << "a file is not a folder";
}

TEST_F(ResourcesTest, TextLoadsByExactPathAndAMissingOneWarns) {
    enginetest::WriteFile(root / "Localization/Italian/卡牌.json", "{\"Coins\": \"Denari\"}\n");
    auto text = Resources::LoadText("Localization/Italian/卡牌.json");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "{\"Coins\": \"Denari\"}\n");
    EXPECT_FALSE(Resources::LoadText("Localization/Italian/missing.json"));
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
}

}  // namespace
