// Quitting while a web request waits on a server that accepted the connection and never
// answers (on 127.0.0.1): the request is cancelled, not waited for. Once for the request
// itself, once for the whole program with the reachability probe pointed at that server.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/TempResources.h"
#include "platform/LoopbackSocket.h"
#include "platform/PrefStore.h"
#include "services/FlurryNetwork.h"
#include "settings/MPlayerPrefs.h"
#if SCOPA_WITH_CURL
#include "platform/desktop/CurlWebRequest.h"
#endif

namespace scopa {
namespace {

// Accepts every connection on a free port of 127.0.0.1, reads what comes and never replies;
// the connections stay open until the server goes.
class SilentServer {
public:
    SilentServer() {
        fd_ = enginetest::ListenOnLoopback(port_);
        thread_ = std::thread([this] {
            for (int c; (c = ::accept(fd_, nullptr, nullptr)) >= 0;) {
                std::lock_guard<std::mutex> lock(mutex_);
                open_.push_back(c);
            }
        });
    }
    ~SilentServer() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
        for (int c : open_) ::close(c);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    size_t accepted() {
        std::lock_guard<std::mutex> lock(mutex_);
        return open_.size();
    }

private:
    int fd_ = -1;
    int port_ = 0;
    std::mutex mutex_;
    std::vector<int> open_;
    std::thread thread_;
};

#if SCOPA_WITH_CURL
bool WaitFor(const std::function<bool()>& done, std::chrono::seconds bound) {
    auto end = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
#endif

// A generous bound for what must take a moment: far below the probe's 30 s and the request's
// own 15 s for a silent server, which are what a quit that waits would take.
constexpr auto kQuitBound = std::chrono::seconds(8);

#if SCOPA_WITH_CURL
TEST(QuitDuringProbe, DestroyingTheRequestsCancelsATransferInProgress) {
    SilentServer server;
    auto web = std::make_unique<CurlWebRequest>();
    std::atomic<bool> answered{false};
    web->Get(server.url(), FlurryNetwork::kTimeout, [&](bool) { answered = true; });
    ASSERT_TRUE(WaitFor([&] { return server.accepted() > 0; }, std::chrono::seconds(5)));
    auto quit = std::async(std::launch::async, [&] { web.reset(); });
    EXPECT_EQ(quit.wait_for(kQuitBound), std::future_status::ready) << "the quit waited for the server";
    quit.wait();
    EXPECT_FALSE(answered) << "nobody is left to hear a cancelled request";
}
#endif

// The whole program, headless for two seconds of play, with the probe's address at the server.
TEST(QuitDuringProbe, TheGameQuitsWithoutWaitingForTheProbe) {
    SilentServer server;
    enginetest::TempDir data("silent-probe");
    ASSERT_TRUE(PrefStore::Open(data.str()));
    MPlayerPrefs::SetString(FlurryNetwork::kProbeUrlPref, server.url());
    PrefStore::Close();
    std::string cmd = "SCOPA_RESOURCES='" SCOPA_RESOURCE_DIR "' timeout " + std::to_string(kQuitBound.count()) + " '" +
                      SCOPA_BINARY "' --headless --seconds 2 --data-dir '" + data.str() + "' >/dev/null 2>&1";
    // A headless run's two seconds pass in milliseconds: a run may end before its probe has
    // reached the server. Each run must quit at once; one of a few must have reached it.
    for (int run = 0; run < 5; ++run) {
        int st = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(st));
        ASSERT_NE(WEXITSTATUS(st), 124) << "still running after " << kQuitBound.count() << " s";
        ASSERT_EQ(WEXITSTATUS(st), 0);
#if SCOPA_WITH_CURL
        if (WaitFor([&] { return server.accepted() >= 1; }, std::chrono::seconds(1))) return;
#endif
    }
#if SCOPA_WITH_CURL
    ADD_FAILURE() << "no run's probe reached the server";
#else
    EXPECT_EQ(server.accepted(), 0u);
#endif
}

}  // namespace
}  // namespace scopa
