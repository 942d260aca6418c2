// The reporter's queue for an event service that is not ready: it keeps the newest events
// only, counts what it dropped and tells the service once it is ready; and a simulation,
// with nobody to report on, queues nothing however long it runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/Platform.h"
#include "services/FireBaseInit.h"
#include "services/FlurryMsg.h"
#include "services/Recorders.h"

namespace scopa {
namespace {

using servicestest::RecordingEvents;
using servicestest::Triple;

class ReporterQueue : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearRing();
        Platform::Install({.events = events});
    }
    void TearDown() override {
        FireBaseInit::ResetStatics();
        FlurryMsg::ResetStatics();
        Platform::Reset();
    }
    std::shared_ptr<RecordingEvents> events = std::make_shared<RecordingEvents>();
};

TEST_F(ReporterQueue, KeepsTheNewestAndTellsTheReadyServiceHowManyWentMissing) {
    constexpr size_t kOver = 10;
    const size_t made = FlurryMsg::kWaitingLimit + kOver;
    for (size_t i = 0; i < made; ++i) FlurryMsg::Report("Test", "seq", std::to_string(i));
    EXPECT_EQ(FlurryMsg::waitingList1.size(), FlurryMsg::kWaitingLimit);
    EXPECT_EQ(FlurryMsg::droppedEvents, static_cast<long>(kOver));
    EXPECT_EQ(engine::Log::Lines(engine::LogLevel::Warning).size(), 1u) << "said once, not for every event dropped";
    EXPECT_TRUE(events->Events().empty());

    FlurryMsg::OnEventServiceReady();
    FlurryMsg::Report("Test", "seq", "after");
    std::vector<Triple> want = {{FlurryMsg::kDroppedEvent, "count", std::to_string(kOver)}};
    for (size_t i = kOver; i < made; ++i) want.emplace_back("Test", "seq", std::to_string(i));
    want.emplace_back("Test", "seq", "after");
    EXPECT_EQ(events->Events(), want);
    EXPECT_TRUE(FlurryMsg::waitingList1.empty());
    EXPECT_EQ(FlurryMsg::droppedEvents, 0);
}

TEST_F(ReporterQueue, NothingDroppedNoCount) {
    FlurryMsg::Report("Test", "seq", "0");
    FlurryMsg::OnEventServiceReady();
    EXPECT_EQ(events->Events(), (std::vector<Triple>{{"Test", "seq", "0"}}));
    EXPECT_EQ(engine::Log::Lines(engine::LogLevel::Warning).size(), 0u);
}

// Hundreds of rounds make several times the events the queue keeps: had they queued, the
// queue's warning would be on stderr (a simulation shows warnings and errors).
TEST(ReporterQueueSimulation, ASimulationQueuesNothing) {
    std::string cmd = "SCOPA_RESOURCES='" SCOPA_RESOURCE_DIR "' '" SCOPA_BINARY "' --seed 1 --simulate 300 2>&1 >/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string err;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) err.append(buf, n);
    EXPECT_EQ(pclose(p), 0);
    EXPECT_EQ(err.find("event service is not ready"), std::string::npos) << err;
}

}  // namespace
}  // namespace scopa
