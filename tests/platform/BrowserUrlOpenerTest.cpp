// The page opens web addresses as they are and the pages shipped with the game from its own
// folder; no other file of the browser's file system is handed to a new tab.
#include <gtest/gtest.h>

#include "platform/web/BrowserUrlOpener.h"

namespace scopa {
namespace {

TEST(BrowserUrlOpener, WebAddressesAsTheyAreShippedPagesBesideThePageNoOtherFile) {
    struct Case {
        const char* url;
        const char* expected;  // null: refused
    } cases[] = {
        {"https://example.org/privacy", "https://example.org/privacy"},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/"},
        {"file:///resources/privacy/en.html", "privacy/en.html"},   // the shipped page
        {"file:///resources/privacy/it.html", "privacy/it.html"},
        {"file:///data/prefs.sqlite3", nullptr},                      // the player's store
        {"file:///resources-other/x.html", nullptr},                  // a folder that only starts alike
        {"file:///resources/", nullptr},
        {"file:///resources/../data/prefs.sqlite3", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto address = BrowserUrlOpener::PageAddress(c.url, "/resources");
        if (c.expected) {
            ASSERT_TRUE(address);
            EXPECT_EQ(*address, c.expected);
        } else {
            EXPECT_FALSE(address);
        }
    }
    EXPECT_FALSE(BrowserUrlOpener::PageAddress("file:///resources/privacy/en.html", "")) << "no resources folder";
}

}  // namespace
}  // namespace scopa
