/*
 * Sends the reward calls through the real service gateway to a recording bridge, and plays the
 * platform's answers back. Those answers wait in the main thread queue, so a case posts them,
 * drains the queue and only then looks at the results.
 */
#include "framework/core/MainThreadQueue.h"
#include "framework/core/PlatformBridge.h"
#include "framework/core/PlatformCallbacks.h"
#include "rewards/ChestModel.h"
#include "services/ServicePlugin.h"
#include "tests/rewards/RewardsFixture.h"
#include "tests/support/RecordingPlatformBridge.h"

namespace {

// The rewards' calls through the real service gateway down to a recording shell.
class PlatformRewardServicesTest : public RewardsFixture {
protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        // Takes out the installed recording services, which would otherwise answer in place of the
        // gateway. It has to follow the base SetUp.
        RewardServices::install(nullptr);
        setPlatformBridge(&bridge);
        bridge.videoAvailable = true;
    }
    void TearDown() override {
        // The bridge is a member of the fixture, so the global pointer to it must be cleared
        // before the fixture is destroyed.
        setPlatformBridge(nullptr);
        // Answers still queued must not run in the next test.
        MainThreadQueue::shared().clear();
        RewardsFixture::TearDown();
    }
    static void drain() { MainThreadQueue::shared().drain(); }

    RecordingPlatformBridge bridge;
};

}  // namespace

TEST_F(PlatformRewardServicesTest, AVideoResultReachesItsRequesterOnceAndNoOneElse) {
    std::vector<std::string> results;
    // The bystander listens under key 7 and the request runs under key 1, so the result must be
    // matched to its requester.
    ServicePlugin::shared().observerVideoFinished().add(7, [&results](bool, int) { results.push_back("bystander"); });
    RewardServices::requestVideo("chests_collection", 1, [&results](bool success, int) {
        results.push_back(success ? "paid" : "failed");
    });
    EXPECT_EQ(bridge.videosShown, 1);
    postRewardedVideoShown();
    postRewardedVideoFinished(1);
    postRewardedVideoClosed();
    drain();
    EXPECT_EQ(results, std::vector<std::string>{"paid"});
    // The requester's subscription ended with its result.
    EXPECT_EQ(ServicePlugin::shared().observerVideoFinished().size(), 1u);
}

TEST_F(PlatformRewardServicesTest, ForgettingARequestDropsItsResult) {
    int results = 0;
    RewardServices::requestVideo("roulete", 2, [&results](bool, int) { ++results; });
    RewardServices::forget(2);
    postRewardedVideoShown();
    postRewardedVideoFinished(1);
    drain();
    EXPECT_EQ(results, 0);
}

TEST_F(PlatformRewardServicesTest, TheChestNotificationGoesToTheShell) {
    ChestModel::shared().addChect(0);
    ChestModel::shared().run(0);
    ASSERT_EQ(bridge.notifications.size(), 1u);
    EXPECT_EQ(bridge.notifications[0], std::make_pair(std::string("chest"), 3600));
}
