#pragma once
// CurlWebRequest: GET requests through libcurl, each on a worker thread, http and https
// only; the answer goes to the request's callback on that thread.
#include <mutex>
#include <thread>
#include <vector>

#include "platform/WebRequest.h"

namespace scopa {

class CurlWebRequest : public WebRequest {
public:
    CurlWebRequest();
    ~CurlWebRequest() override;  // waits for the requests still running
    void Get(const std::string& url, double timeoutSeconds, std::function<void(bool ok)> done) override;
    static bool Fetch(const std::string& url, double timeoutSeconds);

private:
    std::mutex mutex_;
    std::vector<std::thread> requests_;
};

}  // namespace scopa
