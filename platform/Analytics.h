#pragma once
// The three analytics services the game reports to: the event service (one string
// parameter per event), the session service (a parameter map, started with an API key) and
// the attribution service (one-time tokens). On the desktop all three append to the event
// file in the data folder (FileAnalytics). Every operation may be called from any thread.
#include <functional>
#include <map>
#include <string>

namespace scopa {

class EventAnalytics {
public:
    virtual ~EventAnalytics() = default;
    // Checks that the service can be used; `done` receives 0 when it can, from any thread.
    virtual void CheckDependencies(std::function<void(int status)> done) = 0;
    virtual void LogEvent(const std::string& name, const std::string& param, const std::string& value) = 0;
};

class SessionAnalytics {
public:
    virtual ~SessionAnalytics() = default;
    virtual void Start(const std::string& apiKey) = 0;
    virtual void LogEvent(const std::string& name, const std::map<std::string, std::string>& params) = 0;
};

class AttributionService {
public:
    virtual ~AttributionService() = default;
    virtual void TrackEvent(const std::string& token) = 0;
};

}  // namespace scopa
