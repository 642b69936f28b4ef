// The seam to the application shell: addresses, the store page, analytics, local notifications
// and rewarded videos. The shell's bridge implements it (JNI on Android, the desktop bridge on a
// desktop); what the shell reports back enters through MainThreadQueue and PlatformCallbacks.
#pragma once

#include <string>

class PlatformBridge {
public:
    virtual ~PlatformBridge() = default;
    // A web address already checked by isWebAddress.
    virtual void openUrl(const std::string& url) = 0;
    virtual void openStoreUrl() = 0;
    // One analytics event as parameter-collection text.
    virtual void logEvent(const std::string& text) = 0;
    // A local notification `seconds` from now under `tag`; a new one replaces the tag's old one.
    virtual void createNotification(const std::string& tag, int seconds) = 0;
    virtual void cancelNotification(const std::string& tag) = 0;
    // Starts the ads service: an empty string, then the game's ads identifier.
    virtual void initAds(const std::string& first, const std::string& gameId) = 0;
    virtual bool isRewardedVideoAvailable() = 0;
    // Starts a rewarded video; the outcome comes back through PlatformCallbacks.
    virtual void showRewardedVideo() = 0;
    // Bound for the shell that offers it; the game does not show skippable videos.
    virtual void showSkippableVideo() {}
    // Every main-loop iteration, also while minimised: for a bridge with deadlines of its own.
    virtual void poll() {}
};

// Installs the bridge the helpers use (not owned); null removes it.
void setPlatformBridge(PlatformBridge* bridge);
PlatformBridge* platformBridge();

// True for http:// and https:// addresses (scheme in any letter case) without spaces, control
// bytes (below 0x20, 0x7f) or a leading "-", so that an opener never reads one as an option.
bool isWebAddress(const std::string& url);
// Hands web addresses to the bridge; anything else is logged and ignored.
void openUrl(const std::string& url);
// Opens the game's page in the application store.
void openStoreUrl();
