// Whole files in and out: a read is bounded and names why it failed (a folder, a device that
// never ends, a missing file); a write is checked to the last byte (a full device, a folder
// that does not exist).
#include "engine/Files.h"

#include <gtest/gtest.h>

#include <string>

#include "TempResources.h"

namespace {

using engine::Files;

TEST(FilesTest, ReadsAFileWithinItsBoundAndNamesEveryFailure) {
    enginetest::TempDir dir{"fileio"};
    const std::string text(40000, 'x');
    enginetest::WriteFile(dir / "script.txt", text);
    std::string error;
    EXPECT_EQ(Files::Read((dir / "script.txt").string(), 40000, error), text);

    struct Case {
        std::string path;
        size_t limit;
        const char* reason;
    };
    const Case cases[] = {
        {(dir / "script.txt").string(), 39999, "larger than 39999 bytes"},
        {"/dev/zero", 1 << 20, "larger than 1048576 bytes"},
        {dir.str(), 1 << 20, "Is a directory"},
        {(dir / "missing.txt").string(), 1 << 20, "No such file or directory"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(Files::Read(c.path, c.limit, why), std::nullopt) << c.path;
        EXPECT_EQ(why, c.reason) << c.path;
    }
}

TEST(FilesTest, AWriteThatDoesNotReachTheDiskWholeIsAFailure) {
    enginetest::TempDir dir{"fileio"};
    std::string error;
    const std::string bytes(100000, 'b');
    ASSERT_TRUE(Files::Write((dir / "out.json").string(), bytes, error)) << error;
    EXPECT_EQ(enginetest::ReadFile(dir / "out.json"), bytes);
    ASSERT_TRUE(Files::Write((dir / "out.json").string(), "short", error)) << error;
    EXPECT_EQ(enginetest::ReadFile(dir / "out.json"), "short") << "replaced, not appended";

    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {"/dev/full", "No space left on device"},
        {(dir / "no-such-folder" / "out.json").string(), "No such file or directory"},
        {dir.str(), "Is a directory"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(Files::Write(c.path, bytes, why)) << c.path;
        EXPECT_EQ(why, c.reason) << c.path;
    }
}

}  // namespace
