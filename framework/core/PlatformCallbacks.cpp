/*
 * Turns each rewarded-video report into a task on the shared main-thread queue, and the task makes
 * the matching call on the installed receiver.
 */
#include "framework/core/PlatformCallbacks.h"

#include <atomic>

#include "framework/core/MainThreadQueue.h"

namespace {

// Written and read on the main thread; atomic so a stray read elsewhere is still defined.
std::atomic<PlatformCallbacks*> g_callbacks{nullptr};

template <typename Report>
void postReport(Report report) {
    // The receiver is read inside the task, not when posting, so one replaced or removed in
    // between is not called through an old pointer.
    MainThreadQueue::shared().post([report] {
        if (PlatformCallbacks* callbacks = g_callbacks.load()) report(*callbacks);
    });
}

}  // namespace

void setPlatformCallbacks(PlatformCallbacks* callbacks) { g_callbacks = callbacks; }

PlatformCallbacks* platformCallbacks() { return g_callbacks.load(); }

void postRewardedVideoShown() {
    postReport([](PlatformCallbacks& callbacks) { callbacks.rewardedVideoShown(); });
}

void postRewardedVideoFinished(int amount) {
    // The amount is captured by value because the task may run after this function has returned.
    postReport([amount](PlatformCallbacks& callbacks) { callbacks.rewardedVideoFinished(amount); });
}

void postRewardedVideoClosed() {
    postReport([](PlatformCallbacks& callbacks) { callbacks.rewardedVideoClosed(); });
}

void postRewardedVideoFailedToLoad() {
    postReport([](PlatformCallbacks& callbacks) { callbacks.rewardedVideoFailedToLoad(); });
}
