#pragma once
// EventFile: the desktop's analytics services. Every event of the event, session and
// attribution services becomes one JSON line of events.jsonl in the data folder:
//   {"time": "2026-12-24T10:15:00Z", "event": ..., "param": ..., "value": ...}
// with "service": "session" or "attribution" for the other two. The file is kept under
// 1 MB; the lines before that live on in events.jsonl.1 until the next turn-over. It is
// private to the player (mode 0600, also for a file found looser). Each line is written whole
// or not at all. A link, a FIFO or anything else that is no regular file at that name is left
// alone with one error line, and the events of the run are dropped. Safe to call from any thread.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/Analytics.h"

namespace scopa {

class EventFile : public EventAnalytics, public SessionAnalytics, public AttributionService {
public:
    explicit EventFile(std::filesystem::path folder, std::uintmax_t limitBytes = kLimit);
    ~EventFile() override;

    // Opens the file on a worker thread; `done` gets 0 from that thread once it can be written,
    // or once it is refused, so that the events go on to be dropped rather than queued (in a
    // build without threads, at once on the caller's).
    void CheckDependencies(std::function<void(int status)> done) override;
    void LogEvent(const std::string& name, const std::string& param, const std::string& value) override;
    void Start(const std::string& apiKey) override;  // the key identifies the game to a server; a file needs none
    void LogEvent(const std::string& name, const std::map<std::string, std::string>& params) override;
    void TrackEvent(const std::string& token) override;

    std::filesystem::path path() const { return folder_ / kName; }
    static constexpr const char* kName = "events.jsonl";
    static constexpr std::uintmax_t kLimit = 1024 * 1024;
    static std::string NowIso8601();

private:
    void Append(nlohmann::ordered_json line);
    bool OpenLocked();
    void RefuseLocked();
    void WriteLocked(const std::string& text);
    void CloseLocked();
    std::filesystem::path folder_;
    std::uintmax_t limit_;
    std::mutex mutex_;
    int fd_ = -1;
    std::uintmax_t size_ = 0;
    bool needsNewline_ = false;  // the file ends inside a line
    bool refused_ = false;       // no regular file at the name: nothing is written this run
    std::thread opener_;
};

}  // namespace scopa
