#include "platform/desktop/CurlWebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>

namespace scopa {

namespace {
size_t Discard(char*, size_t size, size_t n, void*) { return size * n; }
constexpr int kPollMs = 1000;  // a wait between two looks at the transfer; the stop's wake-up cuts it short
}  // namespace

// The easy handle runs inside a multi handle of its own, so that another thread can wake the
// wait for the network and the transfer ends within a moment of Cancel.
class CurlWebRequest::Transfer {
public:
    Transfer(const std::string& url, double timeoutSeconds) : easy_(curl_easy_init()), multi_(curl_multi_init()) {
        if (!easy_ || !multi_) return;
        long timeoutMs = std::max(1L, static_cast<long>(timeoutSeconds * 1000));
        curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, 3L);
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, kConnectSeconds * 1000));
        curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, kSilenceSeconds);
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, Discard);
        // Also stops a transfer that is busy moving data rather than waiting.
        curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, StopRequested);
        curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, this);
        added_ = curl_multi_add_handle(multi_, easy_) == CURLM_OK;
    }
    ~Transfer() {
        if (added_) curl_multi_remove_handle(multi_, easy_);
        if (multi_) curl_multi_cleanup(multi_);
        if (easy_) curl_easy_cleanup(easy_);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // On the request's thread: whether the page came, false when cancelled.
    bool Run() {
        if (!added_) return false;
        int running = 1;
        while (running > 0 && !stop_) {
            if (curl_multi_perform(multi_, &running) != CURLM_OK) return false;
            if (running > 0 && curl_multi_poll(multi_, nullptr, 0, kPollMs, nullptr) != CURLM_OK) return false;
        }
        if (stop_) return false;
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left))
            if (msg->msg == CURLMSG_DONE) return msg->data.result == CURLE_OK;
        return false;
    }
    // From any thread.
    void Cancel() {
        stop_ = true;
        if (multi_) curl_multi_wakeup(multi_);
    }
    bool cancelled() const { return stop_; }

private:
    static int StopRequested(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<Transfer*>(self)->stop_ ? 1 : 0;
    }
    CURL* easy_;
    CURLM* multi_;
    bool added_ = false;
    std::atomic<bool> stop_{false};
};

struct CurlWebRequest::Running {
    Transfer transfer;
    std::thread thread;
    std::atomic<bool> finished{false};
    Running(const std::string& url, double timeoutSeconds) : transfer(url, timeoutSeconds) {}
};

CurlWebRequest::CurlWebRequest() { curl_global_init(CURL_GLOBAL_DEFAULT); }

CurlWebRequest::~CurlWebRequest() {
    std::vector<std::unique_ptr<Running>> running;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        running.swap(requests_);
    }
    for (auto& r : running) r->transfer.Cancel();
    for (auto& r : running)
        if (r->thread.joinable()) r->thread.join();
    running.clear();
    curl_global_cleanup();
}

bool CurlWebRequest::Fetch(const std::string& url, double timeoutSeconds) { return Transfer(url, timeoutSeconds).Run(); }

void CurlWebRequest::Get(const std::string& url, double timeoutSeconds, std::function<void(bool)> done) {
    auto r = std::make_unique<Running>(url, timeoutSeconds);
    Running& self = *r;
    r->thread = std::thread([&self, done = std::move(done)] {
        bool ok = self.transfer.Run();
        if (done && !self.transfer.cancelled()) done(ok);
        self.finished = true;
    });
    std::lock_guard<std::mutex> lock(mutex_);
    // The finished ones go, with the connections their handles keep open.
    std::erase_if(requests_, [](std::unique_ptr<Running>& old) {
        if (!old->finished) return false;
        old->thread.join();
        return true;
    });
    requests_.push_back(std::move(r));
}

}  // namespace scopa
