#pragma once
// CurlWebRequest: GET requests through libcurl, each on a worker thread, http and https
// only; the answer goes to the request's callback on that thread. A peer that accepts and
// then stays silent is given up after kSilenceSeconds, and the destruction cancels whatever
// still runs at once (the game quits without waiting for the network).
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/WebRequest.h"

namespace scopa {

class CurlWebRequest : public WebRequest {
public:
    CurlWebRequest();
    // Cancels the requests still running (their callbacks are not called) and waits for their threads.
    ~CurlWebRequest() override;
    void Get(const std::string& url, double timeoutSeconds, std::function<void(bool ok)> done) override;
    static bool Fetch(const std::string& url, double timeoutSeconds);

    static constexpr long kConnectSeconds = 15;  // no answer to the connection: the address is not reachable
    static constexpr long kSilenceSeconds = 15;  // under a byte a second for this long: the server is stuck

private:
    class Transfer;  // one request's libcurl handles and its stop
    struct Running;  // a transfer and its thread
    std::mutex mutex_;
    std::vector<std::unique_ptr<Running>> requests_;
};

}  // namespace scopa
