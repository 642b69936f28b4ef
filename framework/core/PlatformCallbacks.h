// What the shell reports back about rewarded videos, on the main thread only (a shell callback
// posts to MainThreadQueue, whose task calls these). The service gateway implements it.
#pragma once

class PlatformCallbacks {
public:
    virtual ~PlatformCallbacks() = default;
    virtual void rewardedVideoShown() = 0;
    // Watched to the end; `amount` as the ads service reports it.
    virtual void rewardedVideoFinished(int amount) = 0;
    virtual void rewardedVideoClosed() = 0;
    virtual void rewardedVideoFailedToLoad() = 0;
};

// Installs the receiver (not owned); null removes it, and reports are dropped.
void setPlatformCallbacks(PlatformCallbacks* callbacks);
PlatformCallbacks* platformCallbacks();

// Any thread: queue one report for the main thread, where it reaches the receiver installed then.
void postRewardedVideoShown();
void postRewardedVideoFinished(int amount);
void postRewardedVideoClosed();
void postRewardedVideoFailedToLoad();
