#include "platform/desktop/EventFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>

#include "engine/Log.h"
#include "engine/Threads.h"

namespace scopa {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

EventFile::EventFile(fs::path folder, std::uintmax_t limitBytes) : folder_(std::move(folder)), limit_(limitBytes) {}

EventFile::~EventFile() {
    // Join before taking the mutex: the opener needs it too, and holding it here would deadlock.
    if (opener_.joinable()) opener_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    CloseLocked();
}

std::string EventFile::NowIso8601() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return buf;
}

// O_NOFOLLOW refuses a link planted at the name (its target would get the lines), and
// O_NONBLOCK keeps a planted FIFO from holding the open, and the lock, until a reader comes;
// whatever opens and is no regular file is refused as well.
bool EventFile::OpenLocked() {
    if (fd_ >= 0) return true;
    if (refused_) return false;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    int fd = ::open(path().c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    struct stat st{};
    if (fd < 0) {
        int err = errno;
        if (err == ELOOP || err == ENXIO || (::lstat(path().c_str(), &st) == 0 && !S_ISREG(st.st_mode))) RefuseLocked();
        return false;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        RefuseLocked();
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if ((st.st_mode & 07777 & ~0600) != 0) ::fchmod(fd, 0600);  // looser than the player's own
    fd_ = fd;
    size_ = static_cast<std::uintmax_t>(st.st_size);
    // A line torn by an earlier run (or an editor's last line) must not take the next one in.
    char last = '\n';
    needsNewline_ = size_ > 0 && ::pread(fd_, &last, 1, st.st_size - 1) == 1 && last != '\n';
    return true;
}

void EventFile::RefuseLocked() {
    refused_ = true;
    struct stat st{};
    bool link = ::lstat(path().c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    engine::Log::Error("analytics: " + path().string() + (link ? " is a link" : " is not a regular file") +
                       "; it is left alone and no events are recorded");
}

void EventFile::CloseLocked() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void EventFile::CheckDependencies(std::function<void(int)> done) {
    auto open = [this, done = std::move(done)] {
        bool ok;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // A refused file has said so; the reporter then sends on and the file drops what comes.
            ok = OpenLocked() || refused_;
        }
        if (!ok) engine::Log::Warning("analytics: cannot open the event file in the data folder");
        if (done) done(ok ? 0 : 1);
    };
    if constexpr (!engine::kThreadsAvailable) {
        open();
        return;
    }
    if (opener_.joinable()) opener_.join();
    opener_ = std::thread(std::move(open));
}

void EventFile::Append(ordered_json line) {
    ordered_json out;
    out["time"] = NowIso8601();
    for (auto& [k, v] : line.items()) out[k] = v;
    // A stored string may hold invalid UTF-8; the line must stay valid JSON whatever it holds.
    std::string text = out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::lock_guard<std::mutex> lock(mutex_);
    if (!OpenLocked()) return;
    if (size_ > 0 && size_ + (needsNewline_ ? 1 : 0) + text.size() > limit_) {
        CloseLocked();
        std::error_code ec;
        fs::rename(path(), folder_ / (std::string(kName) + ".1"), ec);
        if (!OpenLocked()) return;
    }
    if (needsNewline_) text.insert(text.begin(), '\n');
    WriteLocked(text);
}

// A line is written whole or not at all: what a full disk let through is cut off again.
void EventFile::WriteLocked(const std::string& text) {
    ssize_t written = ::write(fd_, text.data(), text.size());
    if (written <= 0) return;
    if (static_cast<size_t>(written) == text.size()) {
        size_ += text.size();
        needsNewline_ = false;
        return;
    }
    struct stat st{};
    if (::fstat(fd_, &st) == 0 && st.st_size >= written && ::ftruncate(fd_, st.st_size - written) == 0) {
        size_ = static_cast<std::uintmax_t>(st.st_size - written);
        return;
    }
    // Left torn: the next line starts on a line of its own.
    size_ += static_cast<std::uintmax_t>(written);
    needsNewline_ = true;
}

void EventFile::LogEvent(const std::string& name, const std::string& param, const std::string& value) {
    Append({{"event", name}, {"param", param}, {"value", value}});
}

void EventFile::Start(const std::string&) {}

void EventFile::LogEvent(const std::string& name, const std::map<std::string, std::string>& params) {
    Append({{"service", "session"}, {"event", name}, {"params", params}});
}

void EventFile::TrackEvent(const std::string& token) { Append({{"service", "attribution"}, {"event", token}}); }

}  // namespace scopa
