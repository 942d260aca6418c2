// The text tables: how the files of a language folder build the table (order, duplicates,
// broken files, a missing folder), lookups, the language switch as the player sees it on
// labels and word pictures, and the game's own two tables.
#include "presentation/Localization.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/TempResources.h"
#include "engine/WorldFixture.h"
#include "platform/PrefStore.h"
#include "presentation/LanguageSprite.h"
#include "presentation/LocalizedLabel.h"
#include "scenario/GameFixture.h"
#include "session/GameData.h"
#include "settings/GameSettings.h"
#include "settings/MPlayerPrefs.h"

namespace scopa {
namespace {

using engine::Log;
using engine::LogLevel;
using enginetest::WriteFile;

// Runs the text service on a temporary resource folder that each test fills itself. The language,
// the tables, the settings and the resource root are all static, so SetUp and TearDown both reset
// them; otherwise one test's language or folder would carry over to the next.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderrLevel(LogLevel::Silent);
        // No store file may be open while these tests set languages, or they would be saved to it.
        PrefStore::Close();
        Localization::ResetStatics();
        GameSettings::ResetStatics();
        UseLanguage("English");
        engine::Resources::SetRoot(root.str());
        Log::ClearRing();
    }
    void TearDown() override {
        Localization::ResetStatics();
        GameSettings::ResetStatics();
        // Points back to the game's own resources before the temporary folder is deleted along
        // with the fixture.
        engine::Resources::SetRoot(SCOPA_RESOURCE_DIR);
        PrefStore::Close();
        Log::SetStderrLevel(LogLevel::Error);
    }
    // Sets the chosen language and the install language together, so that the two never disagree
    // in a test.
    static void UseLanguage(const std::string& language) {
        MPlayerPrefs::SetLanguage(language);
        MPlayerPrefs::SetString(GameData::kInstallLanguageKey, language);
    }
    // The path is relative to the temporary root. The service takes no notice of a new file until
    // Reload.
    void Write(const std::string& rel, const std::string& content) { WriteFile(root / rel, content); }
    // Reloads the service for what is now on disk.
    Localization& Reload() {
        // The order matters: the manifest is brought up to date with the files, the root is set
        // again after it, and only then is the service dropped and built anew. Callers should use
        // the returned reference and not one from before the reload.
        enginetest::WriteManifest(root.path());
        engine::Resources::SetRoot(root.str());
        Localization::ResetStatics();
        return Localization::instance();
    }

    enginetest::TempDir root{"localization"};
};

TEST_F(LocalizationTest, FilesAreReadInNameOrderAndTheFirstTextOfADuplicateKeyWins) {
    // Written in the opposite order to their names.
    Write("Localization/English/c.json", R"({"Dup": "from c", "OnlyC": "c"})");
    // Repeats both "Dup" and "Twice" from a.json, which sorts before it, so both of its texts
    // lose.
    Write("Localization/English/b.json", R"({"Dup": "from b", "Twice": "b"})");
    Write("Localization/English/a.json", R"({"Dup": "from a", "OnlyA": "a", "Twice": "a"})");
    Localization& loc = Reload();
    EXPECT_EQ(loc.GetStringByKey("Dup"), "from a");
    EXPECT_EQ(loc.GetStringByKey("Twice"), "a");
    EXPECT_EQ(loc.GetStringByKey("OnlyC"), "c");
    // Four different keys out of seven pairs: Dup, Twice, OnlyA and OnlyC.
    EXPECT_EQ(loc.size(), 4u);
    const std::vector<std::string> warnings = Log::Lines(LogLevel::Warning);
    // The warnings follow the reading order: b.json before c.json, and inside b.json the order of
    // its pairs. Each names the file that came too late, not the one whose text is kept.
    const std::vector<std::string> expected = {"Duplicate string : b.json Dup", "Duplicate string : b.json Twice",
                                               "Duplicate string : c.json Dup"};
    EXPECT_EQ(warnings, expected);
    EXPECT_EQ(loc.files().at("b.json"), (std::vector<std::string>{"Dup", "Twice"})) << "every pair is recorded under its file";
}

TEST_F(LocalizationTest, ADuplicateKeyInsideOneFileAlsoKeepsTheFirstText) {
    // The expected warning means that both pairs must reach the loader; a parser that first built
    // a map of the object would already have dropped one of them unnoticed.
    Write("Localization/English/a.json", R"({"Dup": "first", "Other": "x", "Dup": "second"})");
    Localization& loc = Reload();
    EXPECT_EQ(loc.GetStringByKey("Dup"), "first");
    EXPECT_EQ(loc.GetStringByKey("Other"), "x");
    EXPECT_EQ(Log::Lines(LogLevel::Warning), std::vector<std::string>{"Duplicate string : a.json Dup"});
}

TEST_F(LocalizationTest, AMissingKeyGivesAnEmptyTextAndAWarning) {
    Write("Localization/English/Main.json", R"({"Coins": "Coins", "Empty": ""})");
    // Holds a key that English lacks, to show that a lookup never borrows a text from another
    // language.
    Write("Localization/Italian/Main.json", R"({"Coins": "Denari", "SoloItaliano": "solo"})");
    Localization& loc = Reload();
    struct Case {
        const char* key;
        const char* text;
        bool warns;
    };
    const Case cases[] = {
        {"Coins", "Coins", false},
        {"Empty", "", false},  // present but empty: no warning
        {"SoloItaliano", "", true},
        {"coins", "", true},  // keys are case-sensitive
        {"", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Empties the ring for each case, since the comparison below is with the complete list of
        // warnings.
        Log::ClearRing();
        // The second argument does not change the result: a missing key gives an empty text even
        // though a fallback is passed.
        EXPECT_EQ(loc.GetStringByKey(c.key, "fallback is not used"), c.text);
        std::vector<std::string> expected;
        // The space at the end belongs to the message; for the key "coins" the line is
        // "Localization Key Not Found English : coins ".
        if (c.warns) expected.push_back(std::string("Localization Key Not Found English : ") + c.key + " ");
        EXPECT_EQ(Log::Lines(LogLevel::Warning), expected);
    }
}

TEST_F(LocalizationTest, AMissingOrEmptyFolderGivesAnEmptyTableAndAnError) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
    };
    // Three ways to have no Italian text. In the last one the folder "Italiano" begins with the
    // wanted name, so a search by bare prefix would wrongly pick up its file.
    const Case cases[] = {
        {"no folder", {}},
        {"no json files", {{"Localization/Italian/readme.txt", "{\"Coins\": \"Denari\"}"}}},
        {"json of another language only", {{"Localization/Italiano/Main.json", "{\"Coins\": \"Denari\"}"}}},
    };
    Write("Localization/English/Main.json", R"({"Coins": "Coins"})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both folders go before each case, so no case finds files of the one before it.
        std::filesystem::remove_all(root / "Localization/Italian");
        std::filesystem::remove_all(root / "Localization/Italiano");
        for (auto& [file, text] : c.files) Write(file, text);
        UseLanguage("Italian");
        Localization& loc = Reload();
        // The missing files are reported once, by language, and the service still exists with an
        // empty table instead of failing to start.
        EXPECT_EQ(Log::Lines(LogLevel::Error), std::vector<std::string>{"Localization Files Not Found : Italian"});
        EXPECT_EQ(loc.size(), 0u);
        EXPECT_EQ(loc.GetStringByKey("Coins"), "");
        // Switching back to a language that has its files fills the table again.
        UseLanguage("English");
        // Reads again into the same instance, without a Reload, so the table must recover from
        // being empty by itself.
        loc.ReadJsonFiles();
        EXPECT_EQ(loc.GetStringByKey("Coins"), "Coins");
        // Drops the warning from the lookup and anything else logged, as the next case compares
        // the whole list of errors again.
        Log::ClearRing();
    }
}

TEST_F(LocalizationTest, ABrokenFileIsSkippedWhileTheOthersLoad) {
    Write("Localization/English/1_good.json", R"({"A": "a"})");
    // Begins with a complete pair before it breaks off. "B" must still be absent below: a broken
    // file counts for nothing, not for the part that could be read.
    Write("Localization/English/2_truncated.json", R"({"B": "b", )");
    Write("Localization/English/3_array.json", R"(["C", "c"])");
    Write("Localization/English/4_empty.json", "");
    // The first three bytes are the UTF-8 byte order mark, which some editors put in front of a
    // text; the file has to load in spite of it.
    Write("Localization/English/5_bom.json", "\xEF\xBB\xBF{\"E\": \"e\"}");
    // Valid JSON with two values that are not texts. Only those two are left out, each with a
    // warning, while "F" before them and "H" after them are kept.
    Write("Localization/English/6_mixed.json", R"({"F": "f", "Number": 5, "Nested": {"G": "g"}, "H": "h"})");
    Write("Localization/English/7_good.json", R"({"I": "ü€ 卡牌"})");
    Localization& loc = Reload();
    for (auto [key, text] : std::map<std::string, std::string>{{"A", "a"}, {"E", "e"}, {"F", "f"}, {"H", "h"}, {"I", "ü€ 卡牌"}})
        EXPECT_EQ(loc.GetStringByKey(key), text) << key;
    // A, E, F, H and I: one pair each from the files 1, 5 and 7, and two from the mixed one.
    EXPECT_EQ(loc.size(), 5u);
    // "G" is in the list to show that the content of a nested object is not lifted into the table.
    for (const char* key : {"B", "C", "Number", "Nested", "G"}) EXPECT_FALSE(loc.Has(key)) << key;
    auto errors = Log::Lines(LogLevel::Error);
    // One error for each of the three files that cannot be used; the mixed file causes warnings
    // only.
    EXPECT_EQ(errors.size(), 3u);
    for (const char* file : {"2_truncated.json", "3_array.json", "4_empty.json"})
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](auto& e) { return e.find(file) != std::string::npos; }))
            << file << " is named in an error";
    EXPECT_TRUE(Log::Contains("Number", LogLevel::Warning));
    EXPECT_TRUE(Log::Contains("Nested", LogLevel::Warning));
}

TEST_F(LocalizationTest, AFileNestedTooDeepIsSkippedWhileTheOthersLoad) {
    Write("Localization/English/1_good.json", R"({"A": "a"})");
    // The brackets are balanced, so this is well-formed JSON 100,000 levels deep. A parser that
    // calls itself for each level could run out of stack on it, which is why depth has a limit and
    // the file is refused with an ordinary error.
    Write("Localization/English/2_deep.json",
          "{\"B\": \"b\", \"Deep\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
    Write("Localization/English/3_good.json", R"({"C": "c"})");
    Localization& loc = Reload();
    EXPECT_EQ(loc.size(), 2u);
    EXPECT_EQ(loc.GetStringByKey("C"), "c");
    // "B" stands before the deep value, so it may already have been read when the limit is hit,
    // and must not stay in the table.
    EXPECT_FALSE(loc.Has("B")) << "the whole file is refused";
    auto errors = Log::Lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("nested deeper than 8 levels"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("2_deep.json"), std::string::npos) << errors[0];
}

// The stored language becomes part of resource paths: only the game's own names are used.
TEST_F(LocalizationTest, AStoredLanguageOutsideTheListIsNeverPartOfAPath) {
    Write("Localization/English/Main.json", R"({"Hello": "Hello"})");
    Write("elsewhere/Main.json", R"({"Hello": "from elsewhere"})");
    // The files outside the English folder are bait: each has its own text for "Hello", so a path
    // built from the stored name would show in the lookup.
    Write("Localization/elsewhere/Main.json", R"({"Hello": "from a folder of its own"})");
    enginetest::WritePng(root / "Sprite/English/YOU LOSE!.png", 300, 80);
    enginetest::WritePng(root / "elsewhere/YOU LOSE!.png", 30, 8);
    // Starting from Localization or Sprite this goes up past the temporary root and comes back in
    // through the folder's own name, ending at the same "elsewhere" folder as "../elsewhere" does.
    const std::string outside = "../../" + root.path().filename().string() + "/elsewhere";
    // Some of these lead out of the folder, "elsewhere" names a folder that really exists beside
    // English, and "english" and "English\n" are near misses: only an exact match with a known
    // name is accepted.
    for (const std::string& stored : {std::string("../elsewhere"), outside, std::string("English/../../elsewhere"),
                                     std::string("elsewhere"), std::string("english"), std::string("English\n"),
                                     std::string()}) {
        SCOPED_TRACE(stored);
        UseLanguage(stored);
        // The settings start afresh for each stored value and the ring is emptied, so the count at
        // the end covers this value alone.
        GameSettings::ResetStatics();
        Log::ClearRing();
        Localization& loc = Reload();
        EXPECT_EQ(GameSettings::language(), "English");
        EXPECT_EQ(loc.language(), "English");
        EXPECT_EQ(loc.GetStringByKey("Hello"), "Hello");
        EXPECT_EQ(LanguageSprite::GetSpriteByKey("YOU LOSE!").path(), "Sprite/English/YOU LOSE!");
        EXPECT_EQ(MPlayerPrefs::GetLanguage(), stored) << "the stored value is left as it is";
        // The language is read for the settings, for the table and for the picture, yet the
        // rejected value gives one warning in all.
        EXPECT_EQ(Log::Count(LogLevel::Warning), 1) << "said once, however often it is read";
    }
}

// ----- the language switch as the player sees it -----

class LanguageSwitchTest : public LocalizationTest {
protected:
    // The base SetUp comes first, because it resets the services and empties the state these files
    // are then built on. The manifest and the root follow the files, and the table is loaded last,
    // before any label starts.
    void SetUp() override {
        LocalizationTest::SetUp();
        // "Same" has the same text in both languages, so a label may also come through a switch
        // unchanged.
        Write("Localization/English/Main.json", R"({"Hello": "Hello", "Play": "play", "Same": "Scopa"})");
        // A second file in each language shows that a switch reads the whole folder again, not
        // just Main.json.
        Write("Localization/English/Zz.json", R"({"Late": "from the second file"})");
        Write("Localization/Italian/Main.json", R"({"Hello": "Ciao", "Play": "gioca", "Same": "Scopa"})");
        Write("Localization/Italian/Zz.json", R"({"Late": "dal secondo file"})");
        enginetest::WritePng(root / "Sprite/English/VICTORY.png", 400, 120);
        enginetest::WritePng(root / "Sprite/Italian/VICTORY.png", 380, 140);
        enginetest::WritePng(root / "Sprite/English/A DRAW!.png", 200, 90);
        enginetest::WritePng(root / "Sprite/Italian/A DRAW!.png", 210, 95);
        // Has no Italian counterpart on purpose, for the case of a picture missing after the
        // switch.
        enginetest::WritePng(root / "Sprite/English/OnlyEnglish.png", 50, 50);
        enginetest::WriteManifest(root.path());
        engine::Resources::SetRoot(root.str());
        Localization::instance();
    }

    // The key and the upper case flag are set after AddComponent, which is early enough: the label
    // first looks up its text when it starts, at the next Step with its node active.
    engine::Node* AddLabel(engine::Node* parent, const std::string& name, const std::string& key, bool upper = false) {
        engine::Node* n = parent->AddChild(name);
        n->text = engine::TextLabel{};
        auto* l = n->AddComponent<LocalizedLabel>();
        l->key = key;
        l->upperCase = upper;
        return n;
    }
    engine::Node* AddPicture(engine::Node* parent, const std::string& name, const std::string& key) {
        engine::Node* n = parent->AddChild(name);
        // A size no test picture has. If it becomes, say, 400 by 120, the node has taken it from
        // the picture.
        n->size = {1, 1};
        n->AddComponent<LanguageSprite>()->key = key;
        return n;
    }

    // What a player could see of one node. The defaulted comparison covers text, picture path and
    // both sizes, and "-" stands for a node without a text or without a picture.
    struct Shown {
        std::string text, sprite;
        float width = 0, height = 0;
        bool operator==(const Shown&) const = default;
    };
    // Looks at direct children only and files them by name, so the nodes under one parent need
    // different names or one would replace another.
    std::map<std::string, Shown> Snapshot(engine::Node* root) {
        std::map<std::string, Shown> out;
        for (auto& c : root->children())
            out[c->name] = {c->text ? c->text->text : "-", c->sprite ? c->sprite.path() : "-", c->size.x, c->size.y};
        return out;
    }

    enginetest::WorldFixture w;
};

TEST_F(LanguageSwitchTest, EnglishToItalianAndBackRestoresEveryTextAndPicture) {
    engine::Node* r = w.root();
    AddLabel(r, "hello", "Hello");
    AddLabel(r, "play", "Play", true);
    AddLabel(r, "same", "Same");
    AddLabel(r, "late", "Late");
    AddPicture(r, "victory", "VICTORY");
    AddPicture(r, "draw", "A DRAW!");
    AddPicture(r, "onlyEnglish", "OnlyEnglish");
    // Starts the components; before this the labels have no text and the pictures no image.
    w.Step();
    auto english = Snapshot(r);
    EXPECT_EQ(english["hello"].text, "Hello");
    EXPECT_EQ(english["play"].text, "PLAY");
    EXPECT_EQ(english["late"].text, "from the second file");
    EXPECT_EQ(english["victory"], (Shown{"-", "Sprite/English/VICTORY", 400, 120}));
    EXPECT_EQ(english["draw"].sprite, "Sprite/English/A DRAW!");

    // No Step follows: the switch has to reach labels and pictures before ChangeLanguage returns.
    GameSettings::ChangeLanguage();
    auto italian = Snapshot(r);
    EXPECT_EQ(italian["hello"].text, "Ciao");
    // The upper case applies to the newly looked up text as well, turning "gioca" into "GIOCA".
    EXPECT_EQ(italian["play"].text, "GIOCA");
    EXPECT_EQ(italian["same"].text, "Scopa");
    EXPECT_EQ(italian["late"].text, "dal secondo file");
    EXPECT_EQ(italian["victory"], (Shown{"-", "Sprite/Italian/VICTORY", 380, 140}));
    EXPECT_EQ(italian["draw"], (Shown{"-", "Sprite/Italian/A DRAW!", 210, 95}));
    EXPECT_EQ(italian["onlyEnglish"].sprite, "-") << "a missing picture leaves the image without one";
    // The static lookup used by code follows the switch too, not only the components in the scene.
    EXPECT_EQ(LanguageSprite::GetSpriteByKey("A DRAW!").path(), "Sprite/Italian/A DRAW!");

    GameSettings::ChangeLanguage();
    // Compares everything at once, including "onlyEnglish", which has to find its picture again
    // after having had none.
    EXPECT_EQ(Snapshot(r), english);
}

TEST_F(LanguageSwitchTest, ALabelThatStartsLaterShowsTheLanguageOfThatMoment) {
    engine::Node* panel = w.root()->AddChild("panel");
    // A label under an inactive panel does not start, so the first Step leaves it without a text
    // and unsubscribed.
    panel->SetActive(false);
    engine::Node* label = AddLabel(panel, "hello", "Hello");
    w.Step();
    GameSettings::ChangeLanguage();
    panel->SetActive(true);
    w.Step();
    // The panel opened after the switch, so the label's very first text is already the Italian
    // one.
    EXPECT_EQ(label->text->text, "Ciao");
    GameSettings::ChangeLanguage();
    EXPECT_EQ(label->text->text, "Hello") << "subscribed once started, even while its panel opened late";
}

TEST_F(LanguageSwitchTest, DestroyedOrCopiedSubscribersLeaveTheOthersSubscribed) {
    engine::Node* r = w.root();
    engine::Node* label = AddLabel(r, "hello", "Hello");
    engine::Node* picture = AddPicture(r, "victory", "VICTORY");
    w.Step();
    // The label and the picture are the only subscribers. The text service exists at this point as
    // well, but is not counted among them.
    ASSERT_EQ(GameSettings::onLanguageChange().count(), 2u);

    // Copies made after their originals started, destroyed before they start themselves
    // (the inactive highlight copies of a guide step, for one).
    engine::Node* hidden = r->AddChild("hidden");
    hidden->SetActive(false);
    // The parent is inactive, so these copies never start and never subscribe. A copy that took
    // over its original's subscription would end it when destroyed, and the original would stop
    // following the language.
    engine::Node* labelCopy = engine::Instantiate(*label, hidden);
    engine::Node* pictureCopy = engine::Instantiate(*picture, hidden);
    w.Step();
    engine::Destroy(labelCopy);
    engine::Destroy(pictureCopy);
    // Gives the destruction requested above a Step to be carried out before anything is counted.
    w.Step();
    // And copies that do start, then go.
    engine::Node* liveCopy = engine::Instantiate(*label, r);
    w.Step();
    // The label, the picture and the copy that started; the two hidden copies have added nothing.
    EXPECT_EQ(GameSettings::onLanguageChange().count(), 3u);
    engine::Destroy(liveCopy);
    w.Step();

    // Only the live copy's own subscription has gone with it.
    EXPECT_EQ(GameSettings::onLanguageChange().count(), 2u);
    // The count alone could be right with the wrong subscribers left, so a switch shows that the
    // two originals still react.
    GameSettings::ChangeLanguage();
    EXPECT_EQ(label->text->text, "Ciao");
    EXPECT_EQ(picture->sprite.path(), "Sprite/Italian/VICTORY");

    engine::Destroy(label);
    engine::Destroy(picture);
    w.Step();
    // A subscriber left over here would be called by the next switch after its node is gone.
    EXPECT_EQ(GameSettings::onLanguageChange().count(), 0u);
    GameSettings::ChangeLanguage();  // nobody left to call
}

// ----- the game's own tables -----

class GameTablesTest : public ::testing::Test {
protected:
    // Uses the resources the game ships with instead of a temporary folder, so these tests fail
    // when a table or picture of the game itself is incomplete.
    void SetUp() override {
        Log::SetStderrLevel(LogLevel::Silent);
        engine::Resources::SetRoot(SCOPA_RESOURCE_DIR);
        PrefStore::Close();
        Localization::ResetStatics();
    }
    void TearDown() override {
        Localization::ResetStatics();
        PrefStore::Close();
        Log::SetStderrLevel(LogLevel::Error);
    }
    // Every key of a language as the service loads it, with its text; fails on any complaint.
    static std::map<std::string, std::string> Load(const std::string& language) {
        // Both language settings are changed before the service is reset, since the table is read
        // when the instance is created again.
        MPlayerPrefs::SetLanguage(language);
        MPlayerPrefs::SetString(GameData::kInstallLanguageKey, language);
        Localization::ResetStatics();
        Log::ClearRing();
        Localization& loc = Localization::instance();
        // Checked before the lookups, so it speaks of loading alone: a duplicate key or a value
        // that is not a text in the game's tables fails here.
        EXPECT_EQ(Log::Lines(LogLevel::Warning), std::vector<std::string>{}) << language;
        std::map<std::string, std::string> out;
        // The keys are gathered from the record kept for each file, and every text is looked up
        // the way the game does it.
        for (auto& [file, keys] : loc.files())
            for (auto& k : keys) out[k] = loc.GetStringByKey(k);
        return out;
    }
};

TEST_F(GameTablesTest, BothLanguagesHaveTheSameKeysAndNoEmptyText) {
    auto english = Load("English"), italian = Load("Italian");
    ASSERT_FALSE(english.empty());
    // Collects the differing keys in both directions instead of comparing sizes, so a failure
    // lists the keys to add.
    std::set<std::string> onlyEnglish, onlyItalian;
    for (auto& [k, v] : english)
        if (!italian.count(k)) onlyEnglish.insert(k);
    for (auto& [k, v] : italian)
        if (!english.count(k)) onlyItalian.insert(k);
    EXPECT_EQ(onlyEnglish, std::set<std::string>{}) << "keys missing from Italian";
    EXPECT_EQ(onlyItalian, std::set<std::string>{}) << "keys missing from English";
    for (auto* table : {&english, &italian})
        for (auto& [k, v] : *table) EXPECT_FALSE(v.empty()) << (table == &english ? "English " : "Italian ") << k;
}

// The "{0}"-style fields of a text, which the code fills in.
std::multiset<std::string> Fields(const std::string& text) {
    // A multiset, because the number of uses matters: "{0} of {1}, {0}" gives {0} twice and {1}
    // once, and a translation that drops one of them is noticed.
    std::multiset<std::string> out;
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        size_t close = text.find('}', open);
        // With no closing brace after this point, no later field can be complete either, so the
        // scan ends.
        if (close == std::string::npos) break;
        out.insert(text.substr(open, close - open + 1));
    }
    return out;
}

TEST_F(GameTablesTest, TheKeysTheCodeLooksUpExistInBothLanguagesWithTheSameFields) {
    // Keys that code asks for by name, so a search through the scenes would not find them; the
    // loops below add the numbered ones. A new lookup in code needs its key added here to be
    // covered.
    std::vector<std::string> used = {"Guide_Step5_Diamond", "Guide_Request", "AD_Loaded_Failed", "2Players", "3Players",
                                     "4Players", "ScoreDescribe1_Diamond", "ScoreDescribe4_Diamond", "Describe_AceTakeAll",
                                     "Describe_Rebella", "Describe_Napola", "Describe_Rebella_Diamond",
                                     "Describe_Napola_Diamond", "Coins", "Diamonds", "Lv", "RankTop", "RankTopDetail",
                                     "RankProgress", "RankDone", "RankLocked", "RankPoints", "RankUpPoint", "RankUpNew",
                                     "You", "YourSide"};
    for (int tier = 0; tier < 6; ++tier) used.push_back("RankTier" + std::to_string(tier));
    for (int i = 1; i <= 8; ++i) used.push_back("Guide_Step" + std::to_string(i));
    for (int i = 1; i <= 5; ++i) used.push_back("ScoreDescribe" + std::to_string(i));
    // For each of four tracks a text and four levels, from "Badge1_Text" and "Badge1_1" up to
    // "Badge4_4": twenty keys in all.
    for (int track = 1; track <= 4; ++track) {
        used.push_back("Badge" + std::to_string(track) + "_Text");
        for (int level = 1; level <= 4; ++level) used.push_back("Badge" + std::to_string(track) + "_" + std::to_string(level));
    }
    auto english = Load("English"), italian = Load("Italian");
    for (auto& key : used) {
        EXPECT_TRUE(english.count(key)) << "English lacks " << key;
        EXPECT_TRUE(italian.count(key)) << "Italian lacks " << key;
    }
    for (int track = 1; track <= 4; ++track) {
        std::string key = "Badge" + std::to_string(track) + "_Text";
        // Exactly one place for the number. If the key is missing, operator[] adds it with an
        // empty text, so the count is 0 and the check fails without throwing.
        EXPECT_EQ(Fields(english[key]).count("{0}"), 1u) << key << " receives the target: " << english[key];
    }
    // A translation keeps every field of its text, or the code formats the wrong words.
    for (auto& [key, text] : english)
        if (italian.count(key)) EXPECT_EQ(Fields(text), Fields(italian[key])) << key;
}

TEST_F(GameTablesTest, EveryLabelAndWordPictureOfTheScenesExistsInBothLanguages) {
    // The scenes as they are built, before anything runs: every label key and picture key.
    std::set<std::string> labelKeys, pictureKeys;
    {
        // The game lives only inside this block, and the keys are copied out as strings, so
        // nothing below refers to a node that has gone. The tables are loaded only after it has
        // ended.
        scenario::GameFixture game(1, false);
        for (const char* scene : {"Loading", "Main"}) {
            engine::SceneManager::LoadScene(scene);
            // Nodes that outlive a scene change hang under the persistent root, so the scene's own
            // root alone would miss their labels and pictures.
            for (engine::Node* root : {game.world->sceneRoot(), game.world->persistentRoot()}) {
                for (auto* l : root->GetComponentsInChildren<LocalizedLabel>(true)) labelKeys.insert(l->key);
                for (auto* s : root->GetComponentsInChildren<LanguageSprite>(true)) pictureKeys.insert(s->key);
            }
        }
    }
    // Without any keys the loops below would pass while checking nothing.
    ASSERT_FALSE(labelKeys.empty());
    for (const char* picture : {"YOU LOSE!", "A DRAW!"}) pictureKeys.insert(picture);  // fetched by code
    for (const std::string language : {"English", "Italian"}) {
        SCOPED_TRACE(language);
        auto table = Load(language);
        for (auto& key : labelKeys) EXPECT_TRUE(table.count(key)) << "label key " << key;
        // Built like the paths the game uses, for example "Sprite/Italian/A DRAW!", so a picture
        // has to exist under the same key in both languages.
        for (auto& key : pictureKeys)
            EXPECT_TRUE(engine::Resources::LoadSprite("Sprite/" + language + "/" + key)) << "picture " << key;
    }
}

}  // namespace
}  // namespace scopa
