#pragma once
// WebRequest: a GET of a web address with a time-out; `done` receives whether it
// succeeded, from any thread.
#include <functional>
#include <string>

namespace scopa {

class WebRequest {
public:
    virtual ~WebRequest() = default;
    virtual void Get(const std::string& url, double timeoutSeconds, std::function<void(bool ok)> done) = 0;
};

}  // namespace scopa
