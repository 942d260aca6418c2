/*
 * Each recorder implements one service interface by storing the calls it gets, so a test can
 * install it, run the game and read back what was sent. Readiness is driven by hand:
 * CheckDependencies only stores the callback, and BecomeReady runs it later on whichever thread
 * calls it. The event and session recorders lock their lists, while the attribution and address
 * recorders have no lock and suit calls from one thread. The HTTP server answers on its own thread
 * from construction to destruction.
 */
#pragma once
// Recorders standing in for the outside services, and a one-shot HTTP server on 127.0.0.1.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/LoopbackSocket.h"
#include "platform/Platform.h"

namespace servicestest {

using Triple = std::tuple<std::string, std::string, std::string>;

// The event service: becomes ready when the test says so, from a thread of the test's.
class RecordingEvents : public scopa::EventAnalytics {
public:
    void CheckDependencies(std::function<void(int)> done) override {
        std::lock_guard<std::mutex> lock(mutex);
        ready = std::move(done);
    }
    void LogEvent(const std::string& n, const std::string& p, const std::string& v) override {
        std::lock_guard<std::mutex> lock(mutex);
        events.emplace_back(n, p, v);
    }
    // The callback is copied under the lock and called after it is released, because a callback
    // that logs an event would need the same non-recursive mutex. Before any check has been made
    // this does nothing.
    void BecomeReady(int status = 0) {
        std::function<void(int)> f;
        {
            std::lock_guard<std::mutex> lock(mutex);
            f = ready;
        }
        if (f) f(status);
    }
    std::vector<Triple> Events() {
        std::lock_guard<std::mutex> lock(mutex);
        return events;
    }
    std::mutex mutex;
    std::function<void(int)> ready;
    std::vector<Triple> events;
};

class RecordingSession : public scopa::SessionAnalytics {
public:
    void Start(const std::string& key) override { started = key; }
    void LogEvent(const std::string& n, const std::map<std::string, std::string>& p) override {
        std::lock_guard<std::mutex> lock(mutex);
        events.emplace_back(n, p);
    }
    // Tests that read the list while the game runs take this mutex themselves, as there is no
    // copying accessor here.
    std::mutex mutex;
    std::string started;
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> events;
};

class RecordingAttribution : public scopa::AttributionService {
public:
    void TrackEvent(const std::string& token) override { tokens.push_back(token); }
    std::vector<std::string> tokens;
};

class RecordingUrls : public scopa::UrlOpener {
public:
    std::vector<std::string> opened;

protected:
    bool OpenAllowed(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

// Serves one canned answer to every connection, on a free port of 127.0.0.1.
class LocalHttpServer {
public:
    explicit LocalHttpServer(std::string status = "200 OK") : status_(std::move(status)) {
        fd_ = enginetest::ListenOnLoopback(port_);
        // The thread starts last, when the socket and port it depends on are set.
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        // The flag and the shutdown end the accept loop, without which the join would wait for
        // ever.
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    int requests() const { return requests_; }
    // A port on 127.0.0.1 that nothing listens on.
    static std::string ClosedUrl() {
        int port = 0;
        ::close(enginetest::BindOnLoopback(port));
        return "http://127.0.0.1:" + std::to_string(port) + "/";
    }

private:
    void Serve() {
        while (!stop_) {
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            char buf[2048];
            (void)::recv(c, buf, sizeof buf, 0);
            // Counted before the reply goes out, so a client that has its answer is already in the
            // count.
            ++requests_;
            std::string reply = "HTTP/1.1 " + status_ + "\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            (void)::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(c);
        }
    }
    std::string status_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

}  // namespace servicestest
