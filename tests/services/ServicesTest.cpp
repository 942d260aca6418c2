// The services: the analytics reporter and its queue before the event service is ready, the
// gated and bucketed reports, the attribution tokens, the event file, the rating prompt, the
// rewarded adverts through the local client, the reachability probe against a server on
// 127.0.0.1, the addresses the game opens, and the settings panel's buttons.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/DesktopServices.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Node.h"
#include "engine/SceneManager.h"
#include "engine/TempResources.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "match/Dealer.h"
#include "platform/Platform.h"
#include "platform/PrefStore.h"
#include "platform/desktop/EventFile.h"
#include "platform/desktop/LocalAdClient.h"
#if SCOPA_WITH_CURL
#include "platform/desktop/CurlWebRequest.h"
#endif
#include "presentation/HintObject.h"
#include "presentation/Panel.h"
#include "progression/HeadPanel.h"
#include "progression/ThemePanel.h"
#include "scenario/GameFixture.h"
#include "scenario/PlayMatch.h"
#include "services/AdManager.h"
#include "services/AdjustEventReport.h"
#include "services/FireBaseInit.h"
#include "services/FlurryMsg.h"
#include "services/FlurryNetwork.h"
#include "services/RatePanel.h"
#include "services/Recorders.h"
#include "services/RewardCard.h"
#include "services/StoreListing.h"
#include "session/GameControl.h"
#include "session/GameData.h"
#include "session/SettingPanel.h"
#include "settings/GameSettings.h"
#include "settings/MPlayerPrefs.h"

namespace scopa {
namespace {

using namespace servicestest;
using engine::Node;
namespace fs = std::filesystem;

// A table scene of a returning player (no first-run set-up), on the given services.
std::unique_ptr<scenario::GameFixture> StartWith(PlatformServices services, int seed = 3) {
    // The preference and the services are in place before the scene loads, so its components find
    // them from their first frame. The single step then runs that frame before the caller touches
    // the scene.
    auto g = std::make_unique<scenario::GameFixture>(seed, false);
    MPlayerPrefs::SetString("Install Version", "1.0.0");
    Platform::Install(std::move(services));
    engine::SceneManager::LoadScene("Main");
    g->Step();
    return g;
}

// Frames until `done`, giving the services' threads real time to answer.
bool Await(scenario::GameFixture& g, const std::function<bool()>& done, double realSeconds = 5) {
    // The deadline is in real time, not game time, because the answers come from other threads.
    // Each pass steps a frame, so the game can take in an answer, and then sleeps 1 ms to let
    // those threads run. The condition is tested before the deadline, so one that already holds
    // returns true without a step.
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        g.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Matches on the middle element of the triple and keeps the order. The scene reports events of its
// own, so tests compare just those with the parameter they care about.
std::vector<Triple> Only(const std::vector<Triple>& all, const std::string& param) {
    std::vector<Triple> out;
    for (auto& e : all)
        if (std::get<1>(e) == param) out.push_back(e);
    return out;
}

// ----------------------------------------------------------------------------- reporter

// The service becomes ready on a thread of its own while the game reports every frame: every
// event arrives once, in the order it was made, the queued ones first.
TEST(Reporter, QueueBeforeReadinessKeepsOrderAcrossThreads) {
    auto events = std::make_shared<RecordingEvents>();
    auto g = StartWith({.events = events});
    // The expected list belongs to the game's thread alone. The service's thread reads only the
    // atomic counter beside it.
    std::vector<Triple> made;
    std::atomic<size_t> reported{0};
    auto report = [&] {
        // The value is the list's size before the append, so the reports are numbered 0, 1, 2 and
        // so on, and a lost, repeated or swapped event shows up in the final comparison.
        std::string v = std::to_string(made.size());
        FlurryMsg::Report("Test", "seq", v);
        made.emplace_back("Test", "seq", v);
        reported = made.size();
    };
    for (int i = 0; i < 5; ++i) {
        report();
        g->Step();
    }
    EXPECT_TRUE(Only(events->Events(), "seq").empty()) << "nothing goes out before the service is ready";
    // Ready after some more reports, and fewer made meanwhile than the queue keeps.
    std::thread service([&] {
        while (reported < 100) std::this_thread::yield();
        events->BecomeReady(0);
    });
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!FireBaseInit::firebaseIsReadyToBeUsed && std::chrono::steady_clock::now() < end) {
        // At 200 the loop stops reporting and only steps frames, so a slow readiness cannot
        // overfill the queue and drop events. The cap has to stay above the 100 that the service's
        // thread waits for, or that thread would spin without end.
        if (reported < 200) report();
        g->Step();
    }
    // Joined before the assertion, because an assertion that fails leaves the test, and destroying
    // a thread that is still joinable terminates the process.
    service.join();
    ASSERT_TRUE(FireBaseInit::firebaseIsReadyToBeUsed);
    // Five more after readiness, which must land behind all the queued ones.
    for (int i = 0; i < 5; ++i) {
        report();
        g->Step();
    }
    EXPECT_EQ(Only(events->Events(), "seq"), made);
    EXPECT_TRUE(FlurryMsg::waitingList1.empty());
}

TEST(Reporter, AFailedCheckKeepsEverythingQueued) {
    auto events = std::make_shared<RecordingEvents>();
    auto g = StartWith({.events = events});
    // Any status but 0 is meant as a failed check, here 3. The steps give the game frames to take
    // the answer in before the next report is made.
    events->BecomeReady(3);
    g->Step(2);
    FlurryMsg::Report("Test", "seq", "0");
    EXPECT_FALSE(FireBaseInit::firebaseIsReadyToBeUsed);
    EXPECT_TRUE(events->Events().empty());
    // Only non-empty is checked, not a count, since the scene may have queued events of its own
    // beside this one.
    EXPECT_FALSE(FlurryMsg::waitingList1.empty());
}

// The reporter on a ready service, with no scene.
class ReadyReporter : public ::testing::Test {
protected:
    void SetUp() override {
        PrefStore::Close();
        Platform::Install({.events = events, .session = session, .attribution = attribution});
        // Readiness is declared directly, without a dependency check, so reports in these tests
        // reach the recorder at once instead of waiting in the queue.
        FlurryMsg::OnEventServiceReady();
    }
    // The reporter, the dealer and the game data keep their state in statics that outlive the
    // fixture, so each test puts them back for the next one.
    void TearDown() override {
        FireBaseInit::ResetStatics();
        FlurryMsg::ResetStatics();
        GameData::ResetStatics();
        Dealer::ResetStatics();
        Platform::Reset();
        PrefStore::Close();
    }
    std::shared_ptr<RecordingEvents> events = std::make_shared<RecordingEvents>();
    std::shared_ptr<RecordingSession> session = std::make_shared<RecordingSession>();
    std::shared_ptr<RecordingAttribution> attribution = std::make_shared<RecordingAttribution>();
};

// Each row sets the three conditions, reports one step and looks at whether the recorder grew.
// Rows two and three differ only in the guide flag, and the result flips with it: Guide_Deal3 is
// held back with the flag off and goes out with it on.
TEST_F(ReadyReporter, GuideStepsOnlyForANewPlayerBeforeTheFirstFinishedGame) {
    struct Case {
        const char* why;
        bool firstPlay;
        int gamesEnded;
        bool guide;
        const char* step;
        bool reported;
    };
    const Case cases[] = {
        {"a new player's deal", true, 0, false, "Game_Deal3", true},
        {"a guide step outside the guide", true, 0, false, "Guide_Deal3", false},
        {"a guide step in the guide", true, 0, true, "Guide_Deal3", true},
        {"after the first finished game", true, 1, false, "Game_End", false},
        {"not the first run", false, 0, false, "Start", false},
    };
    for (const Case& c : cases) {
        GameData::firstPlay = c.firstPlay;
        MPlayerPrefs::SetInt("GameEnd_Count", c.gamesEnded);
        Dealer::state_guide = c.guide;
        // The recorder keeps the events of earlier rows, so the size before the call is subtracted
        // and the difference is this row's own 0 or 1.
        size_t before = events->Events().size();
        FlurryMsg::Report_GuideStep(c.step);
        auto after = events->Events();
        EXPECT_EQ(after.size() - before, c.reported ? 1u : 0u) << c.why;
        if (c.reported) EXPECT_EQ(after.back(), Triple("0NewPlayerState", "Step", c.step)) << c.why;
    }
}

// The bucket is the round number divided by 50 without remainder: 49 gives Round_0 and 50 gives
// Round_1. The flag for a new player is set between the two calls, so the first makes one event
// and the second makes two.
TEST_F(ReadyReporter, RoundsAreBucketedByFifty) {
    FlurryMsg::Report_RoundPlayed("49");
    GameData::firstPlay = true;
    FlurryMsg::Report_RoundPlayed("50");
    std::vector<Triple> want = {{"0RoundPlayed", "Round_0", "49"},
                                {"0RoundPlayed", "Round_1", "50"},
                                {"0NewPlayerState", "RoundPlayed", "50"}};
    EXPECT_EQ(events->Events(), want);
}

// The second call with 10 repeats the first and must add no token, so the list holds each token
// once, in the order it was sent.
TEST_F(ReadyReporter, AttributionTokensGoOutOncePerInstallation) {
    AdjustEventReport::AdjustCheck(10);
    AdjustEventReport::AdjustCheck(10);
    AdjustEventReport::AdjustCheck(11);
    AdjustEventReport::AdjustCheck(20);
    AdjustEventReport::AdjustCheck(500);
    EXPECT_EQ(attribution->tokens, (std::vector<std::string>{"m2qv7d", "z8kw3n", "n4bx8u"}));
    // A token that went out leaves a true preference named after it. The other token is not in the
    // list above and must have no key at all, which GetBool could not tell apart from a stored
    // false.
    EXPECT_TRUE(MPlayerPrefs::GetBool("AdjustEvent_m2qv7d"));
    EXPECT_FALSE(MPlayerPrefs::HasKey("AdjustEvent_r5te9j"));
}

TEST_F(ReadyReporter, TheSessionKeyComesFromAPreferenceAndIsNeverLogged) {
    // Emptied first, so that the search below covers only lines written during this test.
    engine::Log::ClearRing();
    GameData::TestMode = true;  // every event is written to the log in the debug mode
    {
        engine::World world;
        Node* n = world.sceneRoot()->AddChild("reporter");
        n->AddComponent<FlurryMsg>();
        // One frame is enough for the component to start and hand the key to the session service.
        world.Frame(1.0 / 60);
    }
    EXPECT_EQ(session->started, FlurryMsg::kAndroidKeyDefault);
    FlurryMsg::ReportScreenSize();
    for (auto& line : engine::Log::Ring()) EXPECT_EQ(line.text.find(FlurryMsg::kAndroidKeyDefault), std::string::npos);
    // Shows that events really were being logged. Without it the search for the key would also
    // pass on an empty log.
    EXPECT_TRUE(engine::Log::Contains("event Screen screensize"));
}

// ----------------------------------------------------------------------------- event file

class EventFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's directory,
        // and the removal clears what an earlier process with the same id may have left.
        dir = fs::temp_directory_path() / ("scopa-events-" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Each line is parsed on its own, and a line that is not whole JSON throws, which fails the
    // test. Reading the file this way is therefore itself a check of the format.
    static std::vector<nlohmann::json> Lines(const fs::path& file) {
        std::vector<nlohmann::json> out;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    fs::path dir;
};

TEST_F(EventFileTest, LinesForEachServiceAPrivateFileAndATurnOverAtTheLimit) {
    int status = -1;
    {
        // The inner scope matters: the callback writes to a plain int through a reference, so the
        // opener has to be gone before the status is read.
        EventFile opener(dir, 400);
        opener.CheckDependencies([&](int s) { status = s; });
    }  // the opener's thread has answered
    EXPECT_EQ(status, 0);
    EventFile file(dir, 400);
    // One object serves all three interfaces. Three strings make a game event, a name with a map
    // makes a session event, and a lone token makes an attribution event. The map is spelled out
    // to pick the right overload.
    file.LogEvent("0GameState", "Switch_Language", "Italian");
    file.LogEvent("NetworkUseable", std::map<std::string, std::string>{{"state", "off"}});
    file.TrackEvent("m2qv7d");
    // The bytes ff fe are not valid UTF-8. The event must still give a line that parses, or the
    // count of four below would not be reached.
    file.LogEvent("bad", "utf8", std::string("\xff\xfe", 2));
    auto lines = Lines(file.path());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["event"], "0GameState");
    EXPECT_EQ(lines[0]["value"], "Italian");
    EXPECT_EQ(lines[0]["time"].get<std::string>().size(), 20u);  // 2026-12-24T10:15:00Z
    EXPECT_EQ(lines[1]["service"], "session");
    EXPECT_EQ(lines[1]["params"]["state"], "off");
    EXPECT_EQ(lines[2]["service"], "attribution");
    EXPECT_EQ(lines[2]["event"], "m2qv7d");
    struct stat st{};
    ASSERT_EQ(::stat(file.path().c_str(), &st), 0);
    // The mask leaves only the permission bits, and 0600 is reading and writing for the owner
    // alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Each line carries a time of 20 characters, so twenty lines pass 400 bytes on the times alone
    // and the file has to turn over at least once.
    for (int i = 0; i < 20; ++i) file.LogEvent("Test", "seq", std::to_string(i));
    EXPECT_TRUE(fs::exists(dir / "events.jsonl.1"));
    // The newest file stays within the limit even after the last write, and the last event, 19, is
    // in it and not in the older file.
    EXPECT_LE(fs::file_size(file.path()), 400u);
    auto current = Lines(file.path()), older = Lines(dir / "events.jsonl.1");
    EXPECT_EQ(current.back()["value"], "19");
    EXPECT_FALSE(older.empty());
}

// ----------------------------------------------------------------------------- rating prompt

TEST(RatingPrompt, OnlyAfterFinishedGamesOneFourAndTenAndNeverOnceRated) {
    auto g = StartWith({});
    RatePanel* rate = RatePanel::single;
    struct Case {
        int finished;
        bool alreadyRated, opens;
    };
    // The panel opens at 1, 4 and 10 finished games. The last row repeats 10 with the rated mark
    // set, so the mark alone is what keeps it shut.
    const Case cases[] = {{0, false, false}, {1, false, true},  {2, false, false}, {3, false, false},
                          {4, false, true},  {10, false, true}, {11, false, false}, {10, true, false}};
    for (const Case& c : cases) {
        MPlayerPrefs::SetInt("GameEnd_Count", c.finished);
        // Written for every row, false included, because the preference carries over from one row
        // to the next.
        MPlayerPrefs::SetBool(RatePanel::kAlreadyRateKey, c.alreadyRated);
        rate->Open();
        g->RunFor(0.4);
        EXPECT_EQ(rate->node()->activeSelf(), c.opens) << c.finished << (c.alreadyRated ? " rated" : "");
        // Closed even where it did not open. A panel still showing from the row with 10 would
        // otherwise count as opened in the row with 11.
        rate->panelBehaviour->Close();
        g->RunFor(0.4);
    }
}

TEST(RatingPrompt, StarsShakeAndTheStoreListing) {
    auto urls = std::make_shared<RecordingUrls>();
    auto events = std::make_shared<RecordingEvents>();
    auto g = StartWith({.events = events, .urls = urls});
    events->BecomeReady(0);
    // One finished game is among the counts at which the panel agrees to open.
    MPlayerPrefs::SetInt("GameEnd_Count", 1);
    RatePanel* rate = RatePanel::single;
    rate->Open();
    g->RunFor(0.4);
    const std::string body = "Canvas/RatePanel/body/";

    // Both buttons, centred as a pair.
    EXPECT_FLOAT_EQ(rate->laterBtn->position().x + rate->rateBtn->position().x, 2 * rate->panel->position().x);
    EXPECT_LT(rate->laterBtn->position().x, rate->rateBtn->position().x);
    // Nothing is chosen yet: rating shakes the panel for 0.2 s and a second tap meanwhile is ignored.
    float restX = rate->panel->localPosition.x;
    g->Tap(g->Find(body + "rateBtn"));
    EXPECT_TRUE(rate->isBounce);
    g->Tap(g->Find(body + "rateBtn"));
    EXPECT_NE(rate->panel->localPosition.x, restX);
    // A quarter of a second outlasts the 0.2 s shake. The panel must be back exactly where it
    // rested, or repeated shakes would make it drift.
    g->RunFor(0.25);
    EXPECT_FALSE(rate->isBounce);
    EXPECT_FLOAT_EQ(rate->panel->localPosition.x, restX);
    EXPECT_FALSE(MPlayerPrefs::HasKey(RatePanel::kAlreadyRateKey));

    // Three stars grow in; going back to one keeps the first without a new grow.
    g->Tap(g->Find(body + "star_3"));
    // Checked straight after the tap, while the stars have only begun to grow. The next 0.2 s
    // bring them to full size.
    EXPECT_LT(rate->stars[0]->localScale.x, 0.5f);
    g->RunFor(0.2);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(rate->stars[static_cast<size_t>(i)]->localScale.x, 1);
    EXPECT_TRUE(rate->rateBtn->activeSelf());
    EXPECT_FALSE(rate->laterBtn->activeSelf());
    EXPECT_FLOAT_EQ(rate->rateBtn->position().x, rate->panel->position().x) << "the one button left is centred";
    g->Tap(g->Find(body + "star_1"));
    // There is no wait after this tap, so a first star that had started growing again would still
    // be small here, as it was after the tap on star three.
    EXPECT_FLOAT_EQ(rate->stars[0]->localScale.x, 1);
    EXPECT_FLOAT_EQ(rate->stars[0]->alpha, 1);
    EXPECT_FLOAT_EQ(rate->stars[1]->alpha, 0);
    EXPECT_FLOAT_EQ(rate->stars[2]->alpha, 0);

    g->Tap(g->Find(body + "star_5"));
    // Taps while the panel closes give nothing more: one store page, one rating.
    for (int tap = 0; tap < 10; ++tap) {
        // Ten taps 10 ms apart all fall around the closing animation, and the checks below still
        // expect a single address and a single Star event.
        g->Tap(g->Find(body + "rateBtn"));
        g->RunFor(0.01);
    }
    g->RunFor(0.4);
    EXPECT_FALSE(rate->node()->activeSelf());
    EXPECT_TRUE(MPlayerPrefs::GetBool(RatePanel::kAlreadyRateKey));
    EXPECT_EQ(urls->opened, (std::vector<std::string>{StoreListing::ListingUrl()}));
    EXPECT_EQ(Only(events->Events(), "Star"), (std::vector<Triple>{{"Rating", "Star", "5"}}));
}

TEST(RatingPrompt, FewerStarsCloseWithoutTheStore) {
    auto urls = std::make_shared<RecordingUrls>();
    auto g = StartWith({.urls = urls});
    MPlayerPrefs::SetInt("GameEnd_Count", 4);
    RatePanel::single->Open();
    g->RunFor(0.4);
    // Four stars store the rated mark just as five do, but open no address.
    g->Tap(g->Find("Canvas/RatePanel/body/star_4"));
    g->Tap(g->Find("Canvas/RatePanel/body/rateBtn"));
    EXPECT_TRUE(MPlayerPrefs::GetBool(RatePanel::kAlreadyRateKey));
    EXPECT_TRUE(urls->opened.empty());
}

// ----------------------------------------------------------------------------- adverts

class Adverts : public ::testing::Test {
protected:
    // Sets up the advert client and the scene on it. A negative time never loads an advert and 0
    // asks for one without delay. It returns nothing because the ASSERT macros need a void
    // function.
    void Start(double loadSeconds) {
        ads = std::make_shared<LocalAdClient>(loadSeconds);
        g = StartWith({.ads = ads, .events = events});
        events->BecomeReady(0);
        ASSERT_TRUE(Await(*g, [] { return FireBaseInit::firebaseIsReadyToBeUsed; }));
    }
    // Goes through the profile to the list of avatars. Each wait lets a panel finish opening
    // before the next tap is aimed at something inside it.
    void OpenAvatars() {
        g->Tap(g->Find("Canvas/player_main/head"));
        g->RunFor(0.4);
        g->Tap(g->Find("Canvas/ProfilePanel/body/headBtn"));
        g->RunFor(0.4);
    }
    RewardCard* Card() { return g->Find("Canvas/RewardCard")->GetComponent<RewardCard>(); }
    std::shared_ptr<LocalAdClient> ads;
    std::shared_ptr<RecordingEvents> events = std::make_shared<RecordingEvents>();
    std::unique_ptr<scenario::GameFixture> g;
};

TEST_F(Adverts, NoAdvertReadyShowsTheHintAndATapAgainRestartsIt) {
    Start(-1);  // never loads
    OpenAvatars();
    g->Tap(g->Find("Canvas/ProfilePanel/headPanel/body/HeadBtns_3"));
    Node* hint = HintObject::single->node();
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_EQ(HintObject::single->hintText->text->text, "No video is available right now. Please try again later.");
    // The times pin down the hint's life. At 1.2 s it is already fading, yet 0.9 s after the
    // second tap it is fully opaque, which holds only if that tap began the wait anew. At 1.6 s
    // after the second tap it is gone.
    g->RunFor(1.2);
    EXPECT_LT(hint->alpha, 1) << "fading";
    g->Tap(g->Find("Canvas/ProfilePanel/headPanel/body/HeadBtns_3"));
    g->RunFor(0.9);
    EXPECT_TRUE(hint->activeSelf()) << "the second tap started the hint's wait over";
    EXPECT_FLOAT_EQ(hint->alpha, 1);
    g->RunFor(0.7);
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_FALSE(MPlayerPrefs::GetBool("UnlockHeadIcon_3"));
    EXPECT_FALSE(Card()->node()->activeSelf());
}

TEST_F(Adverts, ClosedEarlyUnlocksNothingWatchedToTheEndUnlocksOnce) {
    Start(0);
    ASSERT_TRUE(Await(*g, [&] { return ads->IsRewardLoaded(); }));
    OpenAvatars();
    g->Tap(g->Find("Canvas/ProfilePanel/headPanel/body/HeadBtns_3"));
    ASSERT_TRUE(Card()->node()->activeSelf());
    // The advert counts as watched after 5 s, so 4.5 s is too short and closing it now must bring
    // no reward.
    g->RunFor(4.5);
    g->Tap(g->Find("Canvas/RewardCard/body/close"));
    EXPECT_FALSE(Card()->node()->activeSelf());
    // Nothing can be awaited for something that must not happen. Game time, 30 ms of real time and
    // a few more frames give a wrongly sent reward the chance to arrive before the check.
    g->RunFor(0.3);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    g->Step(3);
    EXPECT_FALSE(MPlayerPrefs::GetBool("UnlockHeadIcon_3")) << "closed half a second early";

    // The first advert was used up by the early close, so another has to be loaded before the card
    // can show again.
    ASSERT_TRUE(Await(*g, [&] { return ads->IsRewardLoaded(); }));
    g->Tap(g->Find("Canvas/ProfilePanel/headPanel/body/HeadBtns_3"));
    // Just past the 5 s, when the countdown has gone and closing earns the reward.
    g->RunFor(5.05);
    EXPECT_EQ(Card()->countdown->activeSelf(), false);
    g->Tap(g->Find("Canvas/RewardCard/body/closeButton"));
    ASSERT_TRUE(Await(*g, [] { return MPlayerPrefs::GetBool("UnlockHeadIcon_3"); }));
    EXPECT_EQ(MPlayerPrefs::GetInt("HeadIcon_ID"), 0) << "unlocked, not chosen";
    g->Step(5);
    // The card was shown twice but one event is expected, so a showing that was cut short leaves
    // no trace here.
    EXPECT_EQ(Only(events->Events(), "VideoAds"), (std::vector<Triple>{{"AdsSource", "VideoAds", "Avatar"}}));
}

TEST_F(Adverts, TheRewardGoesToTheLastRequest) {
    Start(0);
    ASSERT_TRUE(Await(*g, [&] { return ads->IsRewardLoaded(); }));
    // The handlers are called directly instead of by taps, which lets the second request come
    // while the card of the first is still up.
    HeadPanel::single->OnClickHeadIcon(3);   // an avatar: the card shows
    ASSERT_TRUE(Card()->node()->activeSelf());
    ThemePanel::single->OnClickBG(2);        // then a background, before the first is watched
    // There is one slot for the pending reward, and the second request overwrites the avatar in
    // it. One advert watched then unlocks background 2 and leaves avatar 3 locked.
    EXPECT_EQ(AdManager::single->callbackID, AdManager::kBackground);
    g->RunFor(5.05);
    Card()->OnClickClose();
    ASSERT_TRUE(Await(*g, [] { return MPlayerPrefs::GetBool("UnlockBackground_2"); }));
    EXPECT_FALSE(MPlayerPrefs::GetBool("UnlockHeadIcon_3"));
    g->Step(3);
    EXPECT_EQ(Only(events->Events(), "VideoAds"), (std::vector<Triple>{{"AdsSource", "VideoAds", "Background"}}));
}

// ----------------------------------------------------------------------------- reachability

// The desktop's own request: libcurl's, or with the build's SCOPA_WITH_CURL=OFF one that fails
// at once, sends nothing and says why in the log.
TEST(Reachability, TheDesktopRequestReachesThisMachineOrSaysItIsNotBuilt) {
    engine::Log::ClearRing();
    enginetest::TempDir data("desktop-services");
    LocalHttpServer server;
    InstallDesktopServices(data.str(), false);
    // Minus one stands for no answer yet, 1 for success and 0 for failure. It is atomic because
    // the callback can run on the request's thread.
    std::atomic<int> answer{-1};
    Platform::web().Get(server.url(), 5, [&](bool ok) { answer = ok ? 1 : 0; });
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (answer < 0 && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The callback refers to a local variable, so no request may outlive this point.
    RemoveDesktopServices();  // waits for the request's thread
    EXPECT_EQ(answer, SCOPA_WITH_CURL ? 1 : 0);
    // The build switch is used as a number, so the same test covers both builds: with libcurl one
    // request arrives, without it none does and the log gives the reason.
    EXPECT_EQ(server.requests(), SCOPA_WITH_CURL ? 1 : 0);
    EXPECT_EQ(engine::Log::Contains("web requests are not built in"), !SCOPA_WITH_CURL);
}

#if SCOPA_WITH_CURL
// A reply alone is not success: the 404 server answers and the fetch still fails, just as it does
// when nobody listens.
TEST(Reachability, AServerOnThisMachineAClosedPortAndAnError) {
    LocalHttpServer ok;
    LocalHttpServer missing("404 Not Found");
    EXPECT_TRUE(CurlWebRequest::Fetch(ok.url(), 5));
    EXPECT_FALSE(CurlWebRequest::Fetch(missing.url(), 5));
    EXPECT_FALSE(CurlWebRequest::Fetch(LocalHttpServer::ClosedUrl(), 5));
    EXPECT_FALSE(CurlWebRequest::Fetch("ftp://127.0.0.1/", 5)) << "http and https only";
    EXPECT_EQ(ok.requests(), 1);
}

TEST(Reachability, TheProbeReportsWhatTheRequestFound) {
    LocalHttpServer server;
    struct Case {
        const char* why;
        std::string url;
        const char* state;
    };
    const Case cases[] = {{"no address: nothing is sent", "", "off"},
                          {"a page on this machine", server.url(), "on"},
                          {"a closed port", LocalHttpServer::ClosedUrl(), "off"}};
    // Every row gets a new recorder and a new scene, so the first event in the list belongs to
    // that row.
    for (const Case& c : cases) {
        auto session = std::make_shared<RecordingSession>();
        auto g = StartWith({.session = session, .web = std::make_shared<CurlWebRequest>()});
        MPlayerPrefs::SetString(FlurryNetwork::kProbeUrlPref, c.url);
        Node* n = g->world->sceneRoot()->AddChild("probe");
        // The probe takes its address from the preference set above, so despite the method's name
        // the request goes to this machine.
        n->AddComponent<FlurryNetwork>()->PingGoogle();
        ASSERT_TRUE(Await(*g, [&] {
            // The lock lasts only for the check. It is free again before the next frame, in which
            // the game may log to the same recorder.
            std::lock_guard<std::mutex> lock(session->mutex);
            return !session->events.empty();
        })) << c.why;
        // Declared after the scene and so released before it, which lets the scene be torn down
        // without this lock held.
        std::lock_guard<std::mutex> lock(session->mutex);
        EXPECT_EQ(session->events[0].first, "NetworkUseable") << c.why;
        EXPECT_EQ(session->events[0].second.at("state"), c.state) << c.why;
    }
    // Of the three rows only the one with this server's address may reach it.
    EXPECT_EQ(server.requests(), 1);
}
#endif

// ----------------------------------------------------------------------------- addresses and settings

TEST(Addresses, OnlyHttpHttpsAndFileAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
    // The upper-case row shows that the scheme is compared without regard to case. A file address
    // needs the slashes after the colon, and a line break refuses an address that would otherwise
    // pass.
    const Case cases[] = {{"https://play.google.com/store/apps/details?id=x", true},
                          {"http://example.org/", true},
                          {"HTTPS://EXAMPLE.ORG/", true},
                          {"file:///usr/share/scopa/privacy/en.html", true},
                          {"javascript:alert(1)", false},
                          {"ftp://example.org/", false},
                          {"file:relative.html", false},
                          {"https://example.org/\nhttps://other.example/", false},
                          {"", false}};
    RecordingUrls urls;
    for (const Case& c : cases) EXPECT_EQ(urls.Open(c.url), c.opened) << c.url;
    // Four rows are allowed, so the refused five were stopped in Open and did not reach the
    // recorder's hook.
    EXPECT_EQ(urls.opened.size(), 4u);
}

TEST(SettingsButtons, PrivacyPageRulesAndTheGuide) {
    auto urls = std::make_shared<RecordingUrls>();
    auto g = StartWith({.urls = urls});
    SettingPanel* settings = SettingPanel::single;
    g->Tap(g->Find("Canvas/TopUI/settingBtn"));
    g->RunFor(0.4);
    g->Tap(g->Find("Canvas/SettingPanel/body/privacy"));
    ASSERT_EQ(urls->opened.size(), 1u);
    std::string page = urls->opened[0];
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    ASSERT_EQ(page.rfind("file://", 0), 0u) << page;
    // Seven characters are the length of the prefix checked above, and what is left is a plain
    // path on disk.
    EXPECT_TRUE(fs::exists(page.substr(7))) << "the page ships with the game";
    EXPECT_NE(page.find("/privacy/en.html"), std::string::npos);
    MPlayerPrefs::SetString(StoreListing::kPrivacyPref, "javascript:alert(1)");
    // A stored address takes the place of the shipped page but goes through the same check of
    // schemes, so the count stays at 1 until a web address is stored.
    settings->Policy();
    EXPECT_EQ(urls->opened.size(), 1u) << "a stored address that is no web page is refused";
    MPlayerPrefs::SetString(StoreListing::kPrivacyPref, "https://example.org/privacy");
    settings->Policy();
    EXPECT_EQ(urls->opened.back(), "https://example.org/privacy");

    // During the guide the rules button only resumes the game.
    Dealer::state_guide = true;
    // The open settings panel has paused the game, which gives the rules button something to
    // resume.
    EXPECT_TRUE(GameControl::pause);
    g->Tap(g->Find("Canvas/SettingPanel/body/rules"));
    EXPECT_FALSE(GameControl::pause);
    g->RunFor(0.4);
    EXPECT_FALSE(settings->node()->activeSelf());
    // The flag is static and would carry the guide over into later tests of the same process.
    Dealer::state_guide = false;
}

}  // namespace
}  // namespace scopa

namespace scopa {
namespace {

// A returning player finishes a first match by taps, with the desktop's event file: the
// rating prompt opens over the results, and the file holds the match's events in order.
TEST(EventsScenario, AFirstMatchLeavesItsEventsInTheFileAndAsksForARating) {
    fs::path dir = fs::temp_directory_path() / ("scopa-scenario-events-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // One file object plays all three services below, so their lines end up together in the order
    // they were made.
    auto file = std::make_shared<EventFile>(dir);
    std::vector<scenario::RoundRecord> rounds;
    {
        auto g = StartWith({.events = file, .session = file, .attribution = file}, 5);
        int expBefore = 0;
        rounds = scenario::PlayFirstMatch(*g, expBefore);
        // Allows 20 s of real time instead of the usual 5, since the results are still to play out
        // before the prompt opens.
        ASSERT_TRUE(Await(*g, [] { return RatePanel::single->node()->activeSelf(); }, 20));
    }
    ASSERT_FALSE(rounds.empty());
    std::vector<std::pair<std::string, std::string>> seen;  // (param, value) of the game's events
    std::ifstream in(file->path());
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        // Lines with a service key come from the session and attribution calls. The game's own
        // events have none, and only those are compared.
        if (!j.contains("service")) seen.emplace_back(j["param"], j["value"]);
    }
    // The names must match what the game writes to the letter, odd spellings included.
    std::vector<std::pair<std::string, std::string>> want = {{"0Game_ModeSelect", "Plaer_2"},
                                                             {"0Game_ModeSelect", "Point11"}};
    for (size_t r = 1; r <= rounds.size(); ++r) {
        // A first match stays below 50 rounds, so each round is expected in bucket 0 with its own
        // number as the value.
        want.emplace_back("Round_0", std::to_string(r));
        want.emplace_back("0Round_Time", "");  // any bucket
    }
    // The last round's record settles the match, so both the result and the score are taken from
    // it.
    want.emplace_back("0Round_Result", rounds.back().playerWin == 1 ? "win" : "lose");
    want.emplace_back("0Round_Score", std::to_string(rounds.back().winPoint));
    // Each wanted event appears after the one before it.
    size_t at = 0;
    // The position only moves forward, and it steps past each match, so one line cannot serve two
    // wanted events. Wanting A and B in the list A, x, B takes it from 0 to 1, over x to 2, and to
    // 3. Other events in between are allowed, but a wanted one that comes too early runs the
    // search off the end.
    for (auto& [param, value] : want) {
        while (at < seen.size() && !(seen[at].first == param && (value.empty() || seen[at].second == value))) ++at;
        ASSERT_LT(at, seen.size()) << "missing or out of order: " << param << " " << value;
        ++at;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace scopa
