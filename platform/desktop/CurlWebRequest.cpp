/*
 * Runs each GET on its own thread: Get starts a worker, the worker blocks in Fetch, then passes
 * the result to the callback. The mutex guards the list of threads, which the destructor joins
 * before libcurl's global state is released.
 */
#include "platform/desktop/CurlWebRequest.h"

#include <curl/curl.h>

namespace scopa {

namespace {
// libcurl treats a count other than size * n as a write error, so the whole block is reported as
// consumed.
size_t Discard(char*, size_t size, size_t n, void*) { return size * n; }
}  // namespace

CurlWebRequest::CurlWebRequest() { curl_global_init(CURL_GLOBAL_DEFAULT); }

CurlWebRequest::~CurlWebRequest() {
    std::vector<std::thread> running;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        running.swap(requests_);
    }
    for (auto& t : running)
        if (t.joinable()) t.join();
    curl_global_cleanup();
}

bool CurlWebRequest::Fetch(const std::string& url, double timeoutSeconds) {
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    // libcurl takes whole milliseconds: 2.5 seconds becomes 2500.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // A status of 400 or above then counts as a failure instead of a completed transfer.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
    CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    return code == CURLE_OK;
}

void CurlWebRequest::Get(const std::string& url, double timeoutSeconds, std::function<void(bool)> done) {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.emplace_back([url, timeoutSeconds, done = std::move(done)] {
        bool ok = Fetch(url, timeoutSeconds);
        if (done) done(ok);
    });
}

}  // namespace scopa
