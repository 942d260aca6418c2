#include "platform/desktop/EventFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>

#include "engine/Log.h"
#include "engine/Threads.h"

namespace scopa {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

EventFile::EventFile(fs::path folder, std::uintmax_t limitBytes) : folder_(std::move(folder)), limit_(limitBytes) {}

EventFile::~EventFile() {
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

bool EventFile::OpenLocked() {
    if (fd_ >= 0) return true;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    fd_ = ::open(path().c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return false;
    struct stat st{};
    size_ = ::fstat(fd_, &st) == 0 ? static_cast<std::uintmax_t>(st.st_size) : 0;
    return true;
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
            ok = OpenLocked();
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
    if (size_ > 0 && size_ + text.size() > limit_) {
        CloseLocked();
        std::error_code ec;
        fs::rename(path(), folder_ / (std::string(kName) + ".1"), ec);
        if (!OpenLocked()) return;
    }
    ssize_t written = ::write(fd_, text.data(), text.size());
    if (written > 0) size_ += static_cast<std::uintmax_t>(written);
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
