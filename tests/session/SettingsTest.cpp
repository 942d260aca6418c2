// The player's settings on the preference store: defaults written on first read, the
// game-speed factor, the first-run language choice from the device, and the language switch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/DeviceLanguage.h"
#include "platform/PrefStore.h"
#include "presentation/Localization.h"
#include "session/GameData.h"
#include "settings/GameSettings.h"
#include "settings/MPlayerPrefs.h"
#include "tutorial/TestObj.h"

namespace scopa {
namespace {

using engine::Log;
using engine::LogLevel;

// Drives the settings through the real preference store and the process environment, checking both
// the returned value and what the store and log hold afterwards. Each fixture test starts from an
// empty store, reset statics, an emptied log ring and LANG alone set to en_US.UTF-8, then writes
// keys or variables and calls an accessor. LocaleEnv keeps the environment changes from leaking
// out of a test. Loops over several cases empty the store again for each one, because a first read
// or a first language choice leaves keys behind that would change the next case.
const char* const kLocaleVars[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};

// Sets the locale variables for one test and puts the old ones back afterwards.
class LocaleEnv {
public:
    LocaleEnv() {
        // Each old value is copied into a string at once, since later setenv and unsetenv calls
        // may invalidate the pointer getenv returned. The order of kLocaleVars matters: the
        // destructor pairs the saved values with the names by index.
        for (const char* v : kLocaleVars) {
            const char* old = std::getenv(v);
            saved_.push_back(old ? std::optional<std::string>(old) : std::nullopt);
        }
    }
    ~LocaleEnv() {
        // An empty optional becomes nullptr and unsets the variable, so one that was absent before
        // the test is absent again, not set to an empty string.
        for (size_t i = 0; i < saved_.size(); ++i) Set(kLocaleVars[i], saved_[i] ? saved_[i]->c_str() : nullptr);
    }
    // nullptr unsets the variable.
    static void Set(const char* var, const char* value) {
        // The last argument 1 makes setenv replace an existing value; with 0 it would silently
        // keep the old one.
        if (value) setenv(var, value, 1);
        else unsetenv(var);
    }
    // Clears all four variables first, so that an LC_ALL or LANGUAGE from the machine running the
    // tests cannot outrank the one set here. With a null value all four stay unset.
    static void Only(const char* var, const char* value) {
        for (const char* v : kLocaleVars) unsetenv(v);
        Set(var, value);
    }

private:
    // One entry for each name in kLocaleVars, in the same order; nullopt means the variable was
    // not set.
    std::vector<std::optional<std::string>> saved_;
};

// Static state outlasts a single test in the same process, so this runs before and after each
// fixture test, and again where one test plays two scenarios.
void ResetAll() {
    GameSettings::ResetStatics();
    GameData::ResetStatics();
    TestObj::ResetStatics();
    Localization::ResetStatics();
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderrLevel(LogLevel::Error);
        engine::Resources::SetRoot(SCOPA_RESOURCE_DIR);
        PrefStore::Close();  // an empty store in memory
        ResetAll();
        // A fixed locale keeps the first-run language choice from depending on the machine.
        LocaleEnv::Only("LANG", "en_US.UTF-8");
        // Comes last, so that messages logged by the steps above are not counted by the tests that
        // expect an exact number of warnings.
        Log::ClearRing();
    }
    void TearDown() override {
        ResetAll();
        PrefStore::Close();
    }
    // Built before SetUp changes the locale and destroyed after TearDown, so it saves and restores
    // the true environment.
    LocaleEnv env;
};

TEST_F(SettingsTest, FirstReadOfASettingStoresItsDefault) {
    struct Case {
        const char* key;
        std::function<float()> read;
        // Picks the typed getter for the stored default: a float for the speed, an integer for the
        // two switches.
        bool isFloat;
    };
    // The switches are turned into 1 or 0 so that one float comparison serves every row. The speed
    // key appears twice because both animSpeed and sec must write the default, and a speed of 1
    // also gives a factor of 1.
    const Case cases[] = {
        {"Sound On", [] { return GameSettings::sound() ? 1.0f : 0.0f; }, false},
        {"Music On", [] { return GameSettings::music() ? 1.0f : 0.0f; }, false},
        {"AnimationSpeed", [] { return GameSettings::animSpeed(); }, true},
        {"AnimationSpeed", [] { return GameSettings::sec(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Without this the second speed case would find the key written by the first, and the
        // entry count below would grow from case to case.
        PrefStore::DeleteAll();
        ASSERT_FALSE(PrefStore::HasKey(c.key));
        EXPECT_EQ(c.read(), 1.0f);
        if (c.isFloat) {
            EXPECT_EQ(PrefStore::GetFloat(c.key), 1.0f);
        } else {
            EXPECT_EQ(PrefStore::GetInt(c.key), 1);
        }
        EXPECT_EQ(c.read(), 1.0f) << "second read";
        EXPECT_EQ(PrefStore::Entries().size(), 1u) << "only its own key is written";
    }
    // Falling back to a default for a missing key is normal and must not be reported.
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0);
}

TEST_F(SettingsTest, AStoredSettingIsReadAsStoredAndNeverOverwritten) {
    struct Case {
        const char* name;
        std::function<void()> store;
        std::function<bool()> read;
        bool expected;
        const char* key;
    };
    // In these rows only the integer 1 counts as on: 2, 0 and -1 read as off, and so does the text
    // "1", which has the wrong type. The last two rows store through the settings' own setters.
    const Case cases[] = {
        {"sound 2", [] { PrefStore::SetInt("Sound On", 2); }, GameSettings::sound, false, "Sound On"},
        {"sound 0", [] { PrefStore::SetInt("Sound On", 0); }, GameSettings::sound, false, "Sound On"},
        {"sound as text", [] { PrefStore::SetString("Sound On", "1"); }, GameSettings::sound, false, "Sound On"},
        {"music -1", [] { PrefStore::SetInt("Music On", -1); }, GameSettings::music, false, "Music On"},
        {"music switched off", [] { GameSettings::SetMusicSwitch(false); }, GameSettings::music, false, "Music On"},
        {"sound switched on", [] { GameSettings::SetSoundSwitch(true); }, GameSettings::sound, true, "Sound On"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrefStore::DeleteAll();
        c.store();
        auto before = PrefStore::Entries();
        EXPECT_EQ(c.read(), c.expected);
        auto after = PrefStore::Entries();
        // Shows that the read added no second key, and makes the index below valid.
        ASSERT_EQ(after.size(), 1u);
        EXPECT_EQ(after[0].value, before[0].value);
    }
}

// One row of the speed table: the inputs, the factor sec must return, and the number of warnings
// after several reads.
struct SpeedCase {
    const char* name;
    std::optional<float> stored;  // nullopt: the key is absent
    bool testMode;
    bool tripleSpeed;
    float factor;
    int warnings;
};

// Found by gtest through the argument's namespace, so a failure prints the row's name instead of
// its raw bytes.
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }

// A positive speed gives its reciprocal, so 1.5 gives about 0.667, and exactly -1 gives 0. Zero,
// other negatives and NaN give 1 with a warning; -1.001 shows that near -1 is not enough. With
// both switches on the factor is 0.33 whatever is stored, and a bad stored speed then brings no
// warning.
const SpeedCase kSpeedCases[] = {
    {"Absent", std::nullopt, false, false, 1.0f, 0},
    {"Normal", 1.0f, false, false, 1.0f, 0},
    {"Fast", 1.5f, false, false, 1.0f / 1.5f, 0},
    {"Instant", -1.0f, false, false, 0.0f, 0},
    {"Zero", 0.0f, false, false, 1.0f, 1},
    {"NegativeZero", -0.0f, false, false, 1.0f, 1},
    {"Negative", -3.0f, false, false, 1.0f, 1},
    {"NearlyInstant", -1.001f, false, false, 1.0f, 1},
    {"NotANumber", std::numeric_limits<float>::quiet_NaN(), false, false, 1.0f, 1},
    {"TripleSpeedIgnoredOutsideTestMode", 1.5f, false, true, 1.0f / 1.5f, 0},
    {"TestModeWithoutTripleSpeed", 1.5f, true, false, 1.0f / 1.5f, 0},
    {"TripleSpeedInTestMode", 1.5f, true, true, 0.33f, 0},
    {"TripleSpeedBeatsInstant", -1.0f, true, true, 0.33f, 0},
    {"TripleSpeedBeatsABadSpeed", 0.0f, true, true, 0.33f, 0},
};

// Takes the parameter through WithParamInterface because SettingsTest already derives from
// ::testing::Test; TestWithParam would bring in a second copy of that base.
class SpeedFactor : public SettingsTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedFactor, FollowsTheStoredSpeedAndTheDebugSwitch) {
    const SpeedCase& c = GetParam();
    // For a nullopt row nothing is written, so the key is really missing rather than holding a
    // default.
    if (c.stored) MPlayerPrefs::SetFloat("AnimationSpeed", *c.stored);
    GameData::TestMode = c.testMode;
    TestObj::time3 = c.tripleSpeed;
    // Five reads tell one warning per value from one warning per read, which would count five.
    for (int read = 0; read < 5; ++read) EXPECT_FLOAT_EQ(GameSettings::sec(), c.factor) << "read " << read;
    EXPECT_EQ(Log::Count(LogLevel::Warning), c.warnings) << "one warning however often it is read";
}

// The row names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Speeds, SpeedFactor, ::testing::ValuesIn(kSpeedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, EachDistinctUnusableSpeedWarnsOnce) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Traced: 0 and -3 warn, their repeats do not, the first NaN warns, 1.5 is fine, and of the
    // last three only -5 is new, which makes four. NaN never equals itself, so a plain comparison
    // with the values already seen would warn for it twice and give five.
    const float sequence[] = {0.0f, -3.0f, 0.0f, -3.0f, nan, 1.5f, nan, 0.0f, -5.0f};
    for (float s : sequence) {
        GameSettings::SetAnimSpeed(s);
        float factor = GameSettings::sec();
        // No speed here is -1, so a factor of 0 would be wrong for every one of them.
        EXPECT_TRUE(std::isfinite(factor) && factor > 0) << s;
    }
    EXPECT_EQ(Log::Count(LogLevel::Warning), 4) << "0, -3, NaN and -5";
}

TEST(DeviceLanguageTest, LocaleNamesBecomeEnglishLanguageNames) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // The language code ends at an underscore, hyphen, dot or at sign and is compared without
    // regard to case. It must match as a whole, so "ita" is not taken for "it". Unknown codes, the
    // empty name, C and POSIX give English.
    const Case cases[] = {
        {"it_IT.UTF-8", "Italian"}, {"it", "Italian"},        {"IT_it", "Italian"},     {"it_CH@euro", "Italian"},
        {"de_DE", "German"},        {"de_DE.UTF-8", "German"}, {"en_GB.UTF-8", "English"}, {"fr_FR", "French"},
        {"pt-BR", "Portuguese"},    {"C", "English"},          {"C.UTF-8", "English"},   {"POSIX", "English"},
        {"", "English"},            {"xx_YY", "English"},      {"ita_IT", "English"},
    };
    for (const Case& c : cases) EXPECT_EQ(DeviceLanguage::FromLocale(c.locale), c.language) << "\"" << c.locale << "\"";
}

// gettext's order: LANGUAGE, a list, outranks LC_ALL, LC_MESSAGES and LANG (the first set of
// those is the locale), except in the C locale, where it is ignored. The first run takes the
// first language of the list that the game has, as gettext takes the first catalogue it finds.
TEST_F(SettingsTest, TheLocaleVariablesNameTheDeviceLanguagesInGettextsOrder) {
    struct Case {
        // A nullptr leaves the variable unset, while "" sets it to an empty value; the rows need
        // both.
        const char *lcAll, *lcMessages, *lang, *language;
        const char* device;  // the first of the device's languages
        const char* chosen;  // the first run's choice
    };
    // In the second row LC_MESSAGES hides LANG, so the device language is German; the game has no
    // German texts, and the choice is English rather than the Italian in LANG.
    const Case cases[] = {
        {"it_IT.UTF-8", "de_DE", "fr_FR", nullptr, "Italian", "Italian"},  // LC_ALL first of the locale's
        {nullptr, "de_DE.UTF-8", "it_IT", nullptr, "German", "English"},
        {"", "", "it_IT.UTF-8", nullptr, "Italian", "Italian"},  // empty counts as unset
        {"C", nullptr, "it_IT", nullptr, "English", "English"},
        {nullptr, nullptr, nullptr, nullptr, "English", "English"},
        {nullptr, "de_DE.UTF-8", nullptr, "it_IT:en_US", "Italian", "Italian"},
        {nullptr, nullptr, "de_DE.UTF-8", "it:en", "Italian", "Italian"},  // LANGUAGE outranks LANG
        {"fr_FR", nullptr, nullptr, "it", "Italian", "Italian"},           // and LC_ALL
        {nullptr, nullptr, "C.UTF-8", "it", "Italian", "Italian"},         // C.UTF-8 is not the C locale
        {nullptr, nullptr, nullptr, "it_IT:en_US", "English", "English"},  // no locale set is the C locale
        {"C", nullptr, "it_IT", "it", "English", "English"},
        {nullptr, nullptr, "POSIX", "it", "English", "English"},
        {nullptr, nullptr, "en_US.UTF-8", "fr:it:en", "French", "Italian"},  // the first that the game has
        {nullptr, nullptr, "it_IT.UTF-8", "de", "German", "English"},        // the list alone decides
        {nullptr, nullptr, "it_IT.UTF-8", "fr:C:it", "French", "English"},   // C ends the list: own texts
        {nullptr, nullptr, "it_IT", ":xx_YY::IT_it", "Italian", "Italian"},  // unknown and empty entries skipped
        {nullptr, nullptr, "de_DE", "", "German", "English"},                // an empty list is none
        {nullptr, nullptr, "it_IT", "en_GB", "English", "English"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " " + (c.lcMessages ? c.lcMessages : "-") + " " +
                     (c.lang ? c.lang : "-") + " " + (c.language ? c.language : "-"));
        // All four are set or unset for every row, so nothing remains from the row before.
        LocaleEnv::Set("LC_ALL", c.lcAll);
        LocaleEnv::Set("LC_MESSAGES", c.lcMessages);
        LocaleEnv::Set("LANG", c.lang);
        LocaleEnv::Set("LANGUAGE", c.language);
        EXPECT_EQ(DeviceLanguage::Get(), c.device);
        PrefStore::DeleteAll();
        // Called directly, so the choice is tested apart from the read that normally triggers it;
        // it must write both keys.
        GameSettings::ChooseFirstLanguage();
        EXPECT_EQ(MPlayerPrefs::GetLanguage(), c.chosen);
        EXPECT_EQ(PrefStore::GetString("Install_Language"), c.chosen);
    }
}

TEST_F(SettingsTest, TheFirstRunChoiceKeepsOnlyASupportedDeviceLanguage) {
    struct Case {
        const char* locale;
        const char* chosen;
    };
    const Case cases[] = {{"it_IT.UTF-8", "Italian"}, {"de_DE", "English"}, {"en_US.UTF-8", "English"},
                          {"fr_FR.UTF-8", "English"}, {nullptr, "English"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale ? c.locale : "unset");
        PrefStore::DeleteAll();
        LocaleEnv::Only("LANG", c.locale);
        // Neither key exists: reading the language runs the choice.
        EXPECT_EQ(GameSettings::language(), c.chosen);
        EXPECT_EQ(PrefStore::GetString("Language"), c.chosen);
        EXPECT_EQ(PrefStore::GetString("Install_Language"), c.chosen);
        // Once made, the choice stands whatever the device says later.
        LocaleEnv::Only("LANG", std::string(c.chosen) == "Italian" ? "en_US" : "it_IT");
        GameData::InitLanguage();
        EXPECT_EQ(GameSettings::language(), c.chosen);
        EXPECT_EQ(PrefStore::GetString("Install_Language"), c.chosen);
    }
}

TEST_F(SettingsTest, AnExistingChoiceIsNotRedoneWhenOnlyTheLanguageIsStored) {
    // The device says Italian and the store English, so the result tells which of the two was
    // used.
    LocaleEnv::Only("LANG", "it_IT.UTF-8");
    MPlayerPrefs::SetLanguage("English");
    EXPECT_EQ(GameSettings::language(), "English");
    EXPECT_FALSE(PrefStore::HasKey("Install_Language")) << "the choice runs only while \"Language\" is absent";
}

// Reads the expected text from the JSON file itself, so the check does not lean on Localization. A
// missing file, bad JSON or a missing key gives an empty string; the value under the key must be a
// string.
std::string TableText(const std::string& language, const std::string& key) {
    auto text = engine::Resources::LoadText("Localization/" + language + "/Main.json");
    if (!text) return "";
    // The false turns exceptions off: bad JSON gives a discarded value, which is not an object and
    // so ends as an empty string below.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    return doc.is_object() && doc.contains(key) ? doc[key].get<std::string>() : "";
}

TEST_F(SettingsTest, ChangeLanguageTwiceReturnsToTheStartReloadingTheTextsEachTime) {
    const std::string english = TableText("English", "Coins"), italian = TableText("Italian", "Coins");
    ASSERT_FALSE(english.empty());
    // If both languages had the same text, the text checks below would pass even without a reload.
    ASSERT_NE(english, italian);
    struct Seen {
        std::string stored, table, text;
    };
    for (const std::string start : {"English", "Italian"}) {
        SCOPED_TRACE(start);
        ResetAll();
        PrefStore::DeleteAll();
        MPlayerPrefs::SetLanguage(start);
        PrefStore::SetString("Install_Language", start);
        // Must come after SetLanguage: the freshly reset texts are expected to come up in the
        // language just stored.
        ASSERT_EQ(Localization::instance().language(), start);
        std::vector<Seen> seen;
        GameSettings::onLanguageChange().Subscribe([&] {
            // The table is already reloaded when the event is raised.
            seen.push_back({GameSettings::language(), Localization::instance().language(),
                            Localization::instance().GetStringByKey("Coins")});
        });
        // Starting from English, the first call gives Italian and the second English again, with
        // one event for each call.
        GameSettings::ChangeLanguage();
        GameSettings::ChangeLanguage();
        const std::string other = start == "English" ? "Italian" : "English";
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].stored, other);
        EXPECT_EQ(seen[0].table, other);
        EXPECT_EQ(seen[0].text, other == "English" ? english : italian);
        EXPECT_EQ(seen[1].stored, start);
        EXPECT_EQ(seen[1].table, start);
        EXPECT_EQ(seen[1].text, start == "English" ? english : italian);
        EXPECT_EQ(PrefStore::GetString("Install_Language"), start) << "the first-run choice is not touched";
    }
}

TEST_F(SettingsTest, ChangeLanguageFromAnUnknownValueGoesToEnglish) {
    MPlayerPrefs::SetLanguage("French");
    PrefStore::SetString("Install_Language", "French");
    GameSettings::ChangeLanguage();  // raised with no subscribers
    EXPECT_EQ(GameSettings::language(), "English");
    EXPECT_EQ(Localization::instance().language(), "English");
    // A language name alone would not show that its texts were loaded too.
    EXPECT_GT(Localization::instance().size(), 0u);
}

}  // namespace
}  // namespace scopa
