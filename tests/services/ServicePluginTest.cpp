/*
 * Checks the reward video flow of the plugin, its forwarding of analytics and its notifications
 * against a bridge that records instead of acting. A test requests a video under a requester's key
 * and then plays the shell's reports through shell(), which drains the main thread queue and
 * checks the deadlines after each step. Observers registered by subscribe() turn every outcome
 * into a line in the shared results, and the video event is read back from the bridge. Time moves
 * only when a test says so.
 */
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ServicesFixture.h"
#include "framework/core/PlatformCallbacks.h"
#include "services/mlStatistic.h"
#include "storage/UserData.h"

namespace {

using services_test::ServicesFixture;

constexpr std::intptr_t kChest = 11, kWheel = 22;

class ServicePluginTest : public ServicesFixture {
protected:
    void SetUp() override {
        // The base must come first: subscribe() reaches the plugin, which needs the bridge, the
        // settings file and the folder that the base sets up.
        ServicesFixture::SetUp();
        subscribe();
    }
    void subscribe() {
        for (std::intptr_t key : {kChest, kWheel}) {
            // The key is captured by value because the loop variable is gone when an outcome
            // arrives. Both requesters listen, so an outcome delivered to the wrong one shows up
            // as an extra line in results.
            plugin().observerVideoFinished().add(key, [this, key](bool success, int amount) {
                results.push_back(name(key) + (success ? " paid " : " failed ") + std::to_string(amount));
            });
        }
    }
    // Any key but kChest reads as "wheel", so a third requester would need a name of its own here.
    static std::string name(std::intptr_t key) { return key == kChest ? "chest" : "wheel"; }

    // The shell's reports, each one word: shown, finished:<amount>, closed, failed; a number
    // lets that many seconds pass.
    void shell(const std::vector<std::string>& reports) {
        for (const std::string& report : reports) {
            if (report == "shown") {
                postRewardedVideoShown();
            } else if (report.rfind("finished:", 0) == 0) {
                // 9 is the length of "finished:", so "finished:-5" yields -5.
                postRewardedVideoFinished(std::stoi(report.substr(9)));
            } else if (report == "closed") {
                postRewardedVideoClosed();
            } else if (report == "failed") {
                postRewardedVideoFailedToLoad();
            } else {
                // wait() drains and checks the deadlines itself, hence the continue. A misspelt
                // report also ends up here and makes std::stod throw, which fails the test.
                wait(std::stod(report));
                continue;
            }
            loop();
        }
    }

    std::vector<std::string> results;
};

TEST_F(ServicePluginTest, StartsTheAdsServiceWithTheConfiguredIdentifier) {
    // SetUp has already reached the plugin through subscribe(), so the single entry also shows
    // that asking for it again does not start the ads twice.
    plugin();
    ASSERT_EQ(bridge.adsInit.size(), 1u);
    EXPECT_EQ(bridge.adsInit[0], (std::pair<std::string, std::string>{"", "game-7"}));
}

TEST_F(ServicePluginTest, WithoutAVideoTheRequesterAloneFailsAndTheEventSaysItWasNotShown) {
    // No loop() runs before the checks: the refusal has to arrive within this call.
    plugin().showRewardVideo("chest_open", kChest);
    EXPECT_EQ(bridge.videosShown, 0);
    EXPECT_EQ(results, std::vector<std::string>{"chest failed 0"});
    EXPECT_TRUE(logged(ServicePlugin::kNoAdsText));
    const auto sent = events(ServicePlugin::kVideoEvent);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].get("was_show"), "no");
    EXPECT_EQ(sent[0].get("started"), "no");
    EXPECT_EQ(sent[0].get("place"), "chest_open");
    EXPECT_FALSE(plugin().isVideoRequestPending());
}

// What the requester gets for each course of the shell's reports, and what the one video
// event says. Nobody but the requester (the chest) hears anything.
TEST_F(ServicePluginTest, EachCourseOfReportsPaysOrFailsTheRequesterOnce) {
    struct Case {
        const char* course;
        std::vector<std::string> reports;
        std::vector<std::string> results;
        const char* wasShow;  // "" when no event may be sent
    };
    // The rows pin the time limits from both sides. After an unwatched close the request stays
    // open at 0.5 s, where a late finish still pays, and fails at 1 s. A video that never shows
    // fails at 30 s but not at 29 s, and once "shown" has come that limit no longer applies, even
    // after 300 s.
    const Case cases[] = {
        {"watched, then closed", {"shown", "finished:2", "closed"}, {"chest paid 2"}, "yes"},
        {"a negative amount", {"shown", "finished:-5", "closed"}, {"chest paid 0"}, "yes"},
        {"closed unwatched", {"shown", "closed", "0.5"}, {}, ""},
        {"closed unwatched, waited out", {"shown", "closed", "1"}, {"chest failed 0"}, "no"},
        {"a late finish after the close", {"shown", "closed", "0.5", "finished:1"}, {"chest paid 1"}, "yes"},
        {"a load failure", {"failed"}, {"chest failed 0"}, "no"},
        {"never shown, 29 s", {"29"}, {}, ""},
        {"never shown, 30 s", {"30"}, {"chest failed 0"}, "no"},
        {"a long video is no failure", {"shown", "300"}, {}, ""},
        {"reports after the end are dropped", {"failed", "shown", "finished:3", "closed"}, {"chest failed 0"}, "no"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.course);
        freshPlugin();
        // freshPlugin() replaces the plugin the observers were added to, so they must be added
        // again or results would stay empty.
        subscribe();
        results.clear();
        bridge.videoAvailable = true;
        // The place deliberately differs from the requester: the key decides who is told, while
        // the place only goes into the event.
        plugin().showRewardVideo("wheel_spin", kChest);
        EXPECT_EQ(bridge.videosShown, 1);
        shell(c.reports);
        EXPECT_EQ(results, c.results);
        const auto sent = events(ServicePlugin::kVideoEvent);
        // An empty wasShow has '\0' as its first character and so expects no event. The row is
        // then left early, because sent[0] would not exist.
        ASSERT_EQ(sent.size(), *c.wasShow ? 1u : 0u);
        if (!*c.wasShow) continue;
        EXPECT_EQ(sent[0].get("was_show"), c.wasShow);
        EXPECT_EQ(sent[0].get("place"), "wheel_spin");
        EXPECT_EQ(sent[0].get("ad"), "unity");
        // This marks the end of the request and not a watched video: a load failure has was_show
        // "no" and still finished "yes".
        EXPECT_EQ(sent[0].get("finished"), "yes");
    }
}

TEST_F(ServicePluginTest, AReportWithoutARequestPaysNobodyAndSendsNothing) {
    // The thread is joined before loop(), so all three reports are already queued when the drain
    // runs.
    std::thread([] {
        postRewardedVideoShown();
        postRewardedVideoFinished(5);
        postRewardedVideoClosed();
    }).join();
    loop();
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(bridge.events.empty());
    EXPECT_TRUE(mlStatistic::shared().accumulated(ServicePlugin::kVideoEvent).empty());
}

TEST_F(ServicePluginTest, ASecondRequestWhileOneIsPendingFailsAtOnceAndLeavesTheFirst) {
    bridge.videoAvailable = true;
    plugin().showRewardVideo("chest", kChest);
    shell({"shown"});
    plugin().showRewardVideo("wheel", kWheel);
    EXPECT_EQ(results, std::vector<std::string>{"wheel failed 0"});
    EXPECT_EQ(bridge.videosShown, 1);
    shell({"finished:1"});
    EXPECT_EQ(results, (std::vector<std::string>{"wheel failed 0", "chest paid 1"}));
    // The first event sent is the chest's, so the refused request neither sent one ahead of it nor
    // put its own place into it.
    EXPECT_EQ(events(ServicePlugin::kVideoEvent)[0].get("place"), "chest");
}

// After a watched video the ad is still up until it closes: a new request waits for the
// close, or 2 s at most.
TEST_F(ServicePluginTest, AfterAWatchedVideoTheNextRequestWaitsForTheClose) {
    bridge.videoAvailable = true;
    plugin().showRewardVideo("chest", kChest);
    // 1.5 s after the finish the wheel is still refused; the further 0.5 s reaches the 2 s limit
    // and lets it through. The third request needs no wait, because "closed" was reported.
    shell({"shown", "finished:1", "1.5"});
    plugin().showRewardVideo("wheel", kWheel);
    EXPECT_EQ(results.back(), "wheel failed 0");
    shell({"0.5"});
    plugin().showRewardVideo("wheel", kWheel);
    EXPECT_EQ(bridge.videosShown, 2);
    shell({"shown", "finished:1", "closed"});
    plugin().showRewardVideo("chest", kChest);
    EXPECT_EQ(bridge.videosShown, 3);
    EXPECT_EQ(results, (std::vector<std::string>{"chest paid 1", "wheel failed 0", "wheel paid 1"}));
}

TEST_F(ServicePluginTest, StartedObserversHearTheStartAndTheEventCountsIt) {
    int starts = 0;
    plugin().observerVideoStarted().add(kChest, [&starts] { ++starts; });
    bridge.videoAvailable = true;
    plugin().showRewardVideo("chest", kChest);
    // The repeated "shown" belongs to the same request and must not count as another start. The
    // request is still open, so its event is read from the accumulator and not from the bridge.
    shell({"shown", "shown"});
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(mlStatistic::shared().accumulated(ServicePlugin::kVideoEvent).get("started"), "yes");
}

// The ad pauses the game on Android; the half-built video event stays for the request's end.
TEST_F(ServicePluginTest, GoingToTheBackgroundMidVideoKeepsTheVideoEvent) {
    bridge.videoAvailable = true;
    ParamCollection other;
    other["where"] = "garage";
    mlStatistic::shared().accumulate("gems_spent", other, false);
    plugin().showRewardVideo("chest", kChest);
    // gems_spent is the control: it leaves now, which proves that the flush ran and passed over
    // the video event alone.
    mlStatistic::shared().onApplicationDidClosed();
    EXPECT_EQ(events("gems_spent").size(), 1u);
    EXPECT_TRUE(events(ServicePlugin::kVideoEvent).empty());
    shell({"shown", "finished:1"});
    const auto sent = events(ServicePlugin::kVideoEvent);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].get("place"), "chest");
    EXPECT_EQ(sent[0].get("started"), "yes");
    EXPECT_EQ(sent[0].get("was_show"), "yes");
}

TEST_F(ServicePluginTest, PlayerLevelIsThePassedCountOrNoneWithoutAStore) {
    // No video is available, so each request ends at once and its event is the last one sent. The
    // level reads "none" until the store is first created below.
    plugin().showRewardVideo("chest", kChest);
    EXPECT_EQ(events(ServicePlugin::kVideoEvent).back().get("player_level"), "none");
    Singlton<UserData>::shared().level_setCountPassed(4);
    plugin().showRewardVideo("chest", kChest);
    EXPECT_EQ(events(ServicePlugin::kVideoEvent).back().get("player_level"), "4");
}

TEST_F(ServicePluginTest, AnalyticsReachTheShellOnlyWhileItsServiceIsFirstOnTheChannel) {
    freshPlugin();
    // Taken directly because the fixture's plugin() would register the analytics service, and the
    // first send has to find the channel empty.
    ServicePlugin& fresh = ServicePlugin::shared();
    ParamCollection params;
    params["event"] = "shop_item_buy";
    fresh.sendStatistic(params);
    EXPECT_TRUE(bridge.events.empty());
    // Service 3 takes the first place, so the analytics service registered after it is second and
    // gets nothing.
    fresh.use(ServicePlugin::kTypeAnalytics, 3);
    fresh.use(ServicePlugin::kTypeAnalytics, ServicePlugin::kServiceAnalytics);
    fresh.sendStatistic(params);
    EXPECT_TRUE(bridge.events.empty());
    freshPlugin();
    plugin().sendStatistic(params);
    EXPECT_EQ(bridge.events, std::vector<std::string>{"event:shop_item_buy"});
}

TEST_F(ServicePluginTest, NotificationsGoToTheShell) {
    plugin().createAppNotification("chest", 3600);
    plugin().cancelAppNotification("chest");
    EXPECT_EQ(bridge.notifications, (std::vector<std::pair<std::string, int>>{{"chest", 3600}}));
    EXPECT_EQ(bridge.cancelled, std::vector<std::string>{"chest"});
}

}  // namespace
