/*
 * Checks that a preference reads back only through the getter of the kind it was stored as;
 * another getter, or an absent key, gives an empty string, zero or false.
 */
#include "settings/MPlayerPrefs.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/PrefStore.h"

namespace scopa {
namespace {

class MPlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { PrefStore::Close(); }  // memory only
    void TearDown() override { PrefStore::Close(); }
};

TEST_F(MPlayerPrefsTest, OnlyAnIntOfExactlyOneReadsTrue) {
    struct Case {
        const char* stored;
        std::function<void()> store;
        bool expected;
    };
    // All cases write the same key, so each one also replaces the value and kind left by the one
    // before, and the last deletes a key that exists.
    const Case cases[] = {
        {"SetBool(true)", [] { MPlayerPrefs::SetBool("Sound On", true); }, true},
        {"SetBool(false)", [] { MPlayerPrefs::SetBool("Sound On", false); }, false},
        {"int 1", [] { MPlayerPrefs::SetInt("Sound On", 1); }, true},
        {"int 2", [] { MPlayerPrefs::SetInt("Sound On", 2); }, false},
        {"int -1", [] { MPlayerPrefs::SetInt("Sound On", -1); }, false},
        {"float 1.0", [] { MPlayerPrefs::SetFloat("Sound On", 1.0f); }, false},
        {"string \"1\"", [] { MPlayerPrefs::SetString("Sound On", "1"); }, false},
        {"absent", [] { MPlayerPrefs::DeleteKey("Sound On"); }, false},
    };
    for (const Case& c : cases) {
        c.store();
        EXPECT_EQ(MPlayerPrefs::GetBool("Sound On"), c.expected) << c.stored;
    }
    MPlayerPrefs::SetBool("Sound On", false);
    EXPECT_EQ(PrefStore::GetInt("Sound On"), 0);
    EXPECT_FALSE(MPlayerPrefs::GetBool("sound on"));
}

TEST_F(MPlayerPrefsTest, AbsentOrOtherKindReadsAsDefault) {
    MPlayerPrefs::SetString("Name", "Ada");
    // 0.25 is exact in binary, so the plain equality check below holds.
    MPlayerPrefs::SetFloat("Volume", 0.25f);
    MPlayerPrefs::SetInt("Coins", 40);
    EXPECT_EQ(MPlayerPrefs::GetString("Name"), "Ada");
    EXPECT_EQ(MPlayerPrefs::GetFloat("Volume"), 0.25f);
    EXPECT_EQ(MPlayerPrefs::GetInt("Coins"), 40);
    // The std::string copy makes the comparisons below compare text; on the bare literals they
    // would compare pointers.
    for (const std::string key : {"Name", "Volume", "Coins", "Missing"}) {
        SCOPED_TRACE(key);
        if (key != "Name") {
            EXPECT_EQ(MPlayerPrefs::GetString(key), "");
        }
        if (key != "Volume") {
            EXPECT_EQ(MPlayerPrefs::GetFloat(key), 0.0f);
        }
        if (key != "Coins") {
            EXPECT_EQ(MPlayerPrefs::GetInt(key), 0);
        }
        // Tells a key of another kind from an absent one, which the getters cannot: for "Coins",
        // GetFloat gives 0 and not 40, just as for "Missing".
        EXPECT_EQ(MPlayerPrefs::HasKey(key), key != "Missing");
    }
    EXPECT_EQ(MPlayerPrefs::GetLanguage(), "");
    MPlayerPrefs::SetLanguage("it");
    EXPECT_EQ(MPlayerPrefs::GetLanguage(), "it");
    // The language is an ordinary string entry, readable under its own key.
    EXPECT_EQ(PrefStore::GetString("Language"), "it");
}

}  // namespace
}  // namespace scopa
