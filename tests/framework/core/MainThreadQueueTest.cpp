/*
 * Posts tasks from worker threads to a shared queue and checks that they run only when the queue
 * is drained. The rewarded-video reports travel the same way: a report is posted on one thread and
 * reaches the installed receiver during the drain. Since the queue and the receiver are global,
 * the fixture clears them between tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "framework/core/MainThreadQueue.h"
#include "framework/core/PlatformCallbacks.h"

namespace {

class RecordingCallbacks : public PlatformCallbacks {
public:
    void rewardedVideoShown() override { calls.push_back("shown"); }
    void rewardedVideoFinished(int amount) override { calls.push_back("finished " + std::to_string(amount)); }
    void rewardedVideoClosed() override { calls.push_back("closed"); }
    void rewardedVideoFailedToLoad() override { calls.push_back("failed"); }
    std::vector<std::string> calls;
};

class MainThreadQueueTest : public ::testing::Test {
protected:
    void SetUp() override { MainThreadQueue::shared().clear(); }
    void TearDown() override {
        // The receiver is a local object of the test, so the global pointer to it must not outlast
        // the test.
        setPlatformCallbacks(nullptr);
        MainThreadQueue::shared().clear();
    }
};

}  // namespace

TEST_F(MainThreadQueueTest, TasksFromOtherThreadsRunOnlyAtTheDrainInTheirOrder) {
    constexpr int kThreads = 4, kTasks = 500;
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &seen] {
            // The tasks run on the draining thread, so the vectors need no lock. Order is checked
            // per thread, as how the threads interleave is not fixed.
            for (int i = 0; i < kTasks; ++i) MainThreadQueue::shared().post([t, i, &seen] { seen[t].push_back(i); });
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (const auto& one : seen) EXPECT_TRUE(one.empty());

    // The result is the number of tasks run, here 4 * 500 = 2000.
    EXPECT_EQ(MainThreadQueue::shared().drain(), kThreads * kTasks);
    for (const auto& one : seen) {
        ASSERT_EQ(one.size(), size_t(kTasks));
        for (int i = 0; i < kTasks; ++i) EXPECT_EQ(one[i], i);
    }
}

// The first drain runs the outer task alone and returns 1, although the queue gained a task
// meanwhile. A task that keeps reposting itself therefore cannot hold a drain forever.
TEST_F(MainThreadQueueTest, ATaskPostedWhileDrainingWaitsForTheNextDrain) {
    int runs = 0;
    MainThreadQueue::shared().post([&runs] {
        ++runs;
        MainThreadQueue::shared().post([&runs] { ++runs; });
    });
    EXPECT_EQ(MainThreadQueue::shared().drain(), 1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(MainThreadQueue::shared().drain(), 1);
    EXPECT_EQ(runs, 2);
}

TEST_F(MainThreadQueueTest, VideoReportsReachTheReceiverInstalledAtTheDrain) {
    RecordingCallbacks callbacks;
    std::thread shell([] {
        postRewardedVideoShown();
        postRewardedVideoFinished(3);
        postRewardedVideoClosed();
        postRewardedVideoFailedToLoad();
    });
    shell.join();
    // Installed after the reports were posted: they still reach it, because nothing ran yet.
    setPlatformCallbacks(&callbacks);
    EXPECT_TRUE(callbacks.calls.empty());
    MainThreadQueue::shared().drain();
    EXPECT_EQ(callbacks.calls, (std::vector<std::string>{"shown", "finished 3", "closed", "failed"}));

    // With no receiver installed the report is dropped at the drain, so the count stays at 4.
    setPlatformCallbacks(nullptr);
    postRewardedVideoShown();
    MainThreadQueue::shared().drain();
    EXPECT_EQ(callbacks.calls.size(), 4u);
}
