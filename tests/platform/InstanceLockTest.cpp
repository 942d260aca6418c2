// The lock on a data folder: held by one holder at a time (two in one process count as two
// games), named by its process id, let go when its holder goes; a folder where no lock file can
// be made is no reason to refuse the game.
#include "platform/InstanceLock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/TempResources.h"

namespace scopa {
namespace {

namespace fs = std::filesystem;
using Result = InstanceLock::Result;

TEST(InstanceLockTest, OneHolderAtATimeNamedByItsProcessAndFreedWhenItGoes) {
    enginetest::TempDir home{"instance-lock"};
    const std::string dir = (home / "new" / "data").string();
    std::string detail;
    std::optional<InstanceLock> first(std::in_place);
    ASSERT_EQ(first->Take(dir, detail), Result::Held) << detail;
    EXPECT_TRUE(first->held());
    EXPECT_EQ(fs::status(dir).permissions(), fs::perms(0700)) << "made as the store makes it";

    InstanceLock second;
    EXPECT_EQ(second.Take(dir, detail), Result::Busy);
    EXPECT_EQ(detail, "process " + std::to_string(getpid()));
    EXPECT_FALSE(second.held());

    first.reset();
    EXPECT_EQ(second.Take(dir, detail), Result::Held);
}

TEST(InstanceLockTest, AFolderWithoutRoomForALockFileIsNoRefusal) {
    enginetest::TempDir home{"instance-lock-planted"};
    const fs::path dir = home / "data";
    fs::create_directories(dir / InstanceLock::kFileName);  // a folder where the file would be
    std::string detail;
    InstanceLock lock;
    EXPECT_EQ(lock.Take(dir.string(), detail), Result::Unavailable);
    EXPECT_FALSE(detail.empty());
    EXPECT_FALSE(lock.held());
}

}  // namespace
}  // namespace scopa
