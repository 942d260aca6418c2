// The desktop's event file against what may lie at its name or happen to its disk: a FIFO, a
// link or a folder planted as events.jsonl, a file found looser than 0600, a line torn by an
// earlier run, and a disk that fills in the middle of a line.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <cctype>
#include <functional>
#include <future>
#include <map>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/TempResources.h"
#include "platform/desktop/EventFile.h"

namespace scopa {
namespace {

namespace fs = std::filesystem;
using enginetest::TempDir;

// Each line of the file, and whether it is a JSON object.
std::vector<std::pair<std::string, bool>> Lines(const fs::path& file) {
    std::vector<std::pair<std::string, bool>> out;
    std::string text = enginetest::ReadFile(file), line;
    for (char c : text) {
        if (c != '\n') {
            line += c;
            continue;
        }
        out.emplace_back(line, nlohmann::json::parse(line, nullptr, false).is_object());
        line.clear();
    }
    if (!line.empty()) out.emplace_back(line + " (no newline)", false);
    return out;
}

mode_t ModeOf(const fs::path& p) {
    struct stat st{};
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// ----------------------------------------------------------------------------- planted names

struct Planted {
    const char* what;
    std::function<void(const TempDir& dir, const fs::path& at)> plant;
    fs::file_type stays;  // what the name still is afterwards
};

void PrintTo(const Planted& p, std::ostream* os) { *os << p.what; }

class EventFilePlanted : public ::testing::TestWithParam<Planted> {};

// The check answers (a FIFO nobody reads must not hold the open, and the lock with it), says
// so in one error line however many events follow, and leaves the thing and its target as
// they were; the events of the run are dropped, so the reporter has nothing to keep waiting.
TEST_P(EventFilePlanted, IsLeftAloneWithOneErrorLine) {
    const Planted& c = GetParam();
    TempDir dir("events-planted");
    fs::path at = dir / EventFile::kName;
    enginetest::WriteFile(dir / "target.txt", "the player's own text\n");
    ::chmod((dir / "target.txt").c_str(), 0644);
    c.plant(dir, at);
    engine::Log::ClearRing();

    int reader = -1;  // only when the open hangs on the FIFO: a reader lets it go on
    {
        std::promise<int> status;  // outlives the file, whose opener answers it
        auto file = std::make_unique<EventFile>(dir.path());
        file->CheckDependencies([&](int s) { status.set_value(s); });
        auto answer = status.get_future();
        bool answered = answer.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        if (!answered) reader = ::open(at.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_TRUE(answered) << c.what << ": the check never answered";
        EXPECT_EQ(answer.get(), 0) << c.what << ": the game goes on and drops the events";
        for (int i = 0; i < 3; ++i) file->LogEvent("Test", "seq", std::to_string(i));
        file->LogEvent("NetworkUseable", std::map<std::string, std::string>{{"state", "off"}});
    }
    if (reader >= 0) ::close(reader);

    auto errors = engine::Log::Lines(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << c.what;
    EXPECT_NE(errors[0].find(at.string()), std::string::npos) << errors[0];
    EXPECT_EQ(fs::symlink_status(at).type(), c.stays) << c.what;
    EXPECT_EQ(enginetest::ReadFile(dir / "target.txt"), "the player's own text\n") << c.what;
    EXPECT_EQ(ModeOf(dir / "target.txt"), 0644u) << c.what;
    EXPECT_FALSE(fs::exists(dir / "elsewhere.txt")) << c.what << ": a dangling link's target is not made";
}

INSTANTIATE_TEST_SUITE_P(
    Names, EventFilePlanted,
    ::testing::Values(
        Planted{"a FIFO", [](const TempDir&, const fs::path& at) { ::mkfifo(at.c_str(), 0600); }, fs::file_type::fifo},
        Planted{"a link to another file",
                [](const TempDir& dir, const fs::path& at) { fs::create_symlink(dir / "target.txt", at); },
                fs::file_type::symlink},
        Planted{"a link to nothing",
                [](const TempDir& dir, const fs::path& at) { fs::create_symlink(dir / "elsewhere.txt", at); },
                fs::file_type::symlink},
        Planted{"a folder", [](const TempDir&, const fs::path& at) { fs::create_directory(at); },
                fs::file_type::directory}),
    [](const auto& info) {
        std::string name;
        for (char ch : std::string(info.param.what))
            if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
        return name;
    });

// ----------------------------------------------------------------------------- whole lines

// A file that an earlier run left torn (and readable by others): the next line starts on a
// line of its own, and the file becomes the player's alone.
TEST(EventFileLines, ATornLastLineIsEndedAndALooserFileMadePrivate) {
    TempDir dir("events-torn");
    fs::path at = dir / EventFile::kName;
    enginetest::WriteFile(at, "{\"time\": \"2026-12-24T10:15:00Z\", \"event\": \"Test\"}\n{\"time\": \"2026-12-2");
    ::chmod(at.c_str(), 0644);
    {
        EventFile file(dir.path());
        file.LogEvent("Test", "seq", "after");
    }
    auto lines = Lines(at);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].second);
    EXPECT_FALSE(lines[1].second) << "the torn part stays as it was found, on its own line";
    EXPECT_TRUE(lines[2].second) << lines[2].first;
    EXPECT_NE(lines[2].first.find("\"after\""), std::string::npos);
    EXPECT_EQ(ModeOf(at), 0600u);
}

// The disk fills in the middle of a line (a file size limit stands in for it): the part that
// got through is cut off again, the later lines that find no room are not written at all, and
// once there is room the lines go on whole, in this run and the next.
TEST(EventFileLines, AFullDiskLeavesNoTornLine) {
    TempDir dir("events-full");
    fs::path at = dir / EventFile::kName;
    struct rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    {
        EventFile file(dir.path());
        file.LogEvent("Test", "seq", "0");
        auto size = fs::file_size(at);
        struct rlimit full = before;
        full.rlim_cur = size + 20;  // room for a part of the next line only
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
        file.LogEvent("Test", "seq", "1");
        file.LogEvent("Test", "seq", "2");
        EXPECT_EQ(fs::file_size(at), size) << "nothing of the lines that did not fit";
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &before), 0);
        file.LogEvent("Test", "seq", "3");
    }
    {
        EventFile next(dir.path());
        next.LogEvent("Test", "seq", "4");
    }
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    auto lines = Lines(at);
    ASSERT_EQ(lines.size(), 3u);
    for (auto& [text, whole] : lines) EXPECT_TRUE(whole) << text;
    EXPECT_NE(lines[1].first.find("\"3\""), std::string::npos);
    EXPECT_NE(lines[2].first.find("\"4\""), std::string::npos);
}

}  // namespace
}  // namespace scopa
