// The desktop's platform bridge. It has no ad network and no analytics service and says so:
// links and the store page open with the desktop's opener (xdg-open), analytics go to a local
// log only when switched on, notifications are shown with notify-send when their time comes
// (only while the game runs), and a rewarded video is either refused or, when switched on,
// simulated by an overlay.
#pragma once

#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/core/PlatformBridge.h"
#include "services/AnalyticsLog.h"
#include "services/ChildProcesses.h"
#include "services/SimulatedVideo.h"

class DesktopPlatformBridge : public PlatformBridge {
public:
    static constexpr char kOpener[] = "xdg-open";
    static constexpr char kNotifier[] = "notify-send";
    // The longest delay a notification may ask for.
    static constexpr int kMaxNotificationDelay = 30 * 24 * 60 * 60;

    struct Options {
        // The store page; empty: opening it is told in the log only.
        std::string storeUrl;
        // Empty: analytics are dropped.
        std::string analyticsLogPath;
        bool simulatedVideo = false;
        // The simulated video counts frames (fixed-step runs) instead of running a thread.
        bool fixedStep = false;
    };
    // Wall-clock seconds; tests move their own.
    using Clock = std::function<std::time_t()>;

    explicit DesktopPlatformBridge(Options options);
    // The options of the platform settings, the analytics log at its default place.
    static Options optionsFromSettings(bool fixedStep);
    ~DesktopPlatformBridge() override;

    void openUrl(const std::string& url) override;
    void openStoreUrl() override;
    void logEvent(const std::string& text) override;
    void createNotification(const std::string& tag, int seconds) override;
    void cancelNotification(const std::string& tag) override;
    void initAds(const std::string& first, const std::string& gameId) override;
    bool isRewardedVideoAvailable() override;
    void showRewardedVideo() override;
    // Shows the notifications that fell due and collects ended programs.
    void poll() override;

    // Takes the simulated video away and stops its thread: before the director resets.
    void stopVideo();
    void setClock(Clock clock) { m_clock = std::move(clock); }
    // The programs started, for tests and the self-test to wait for.
    ChildProcesses& programs() { return m_programs; }
    SimulatedVideo* video() const { return m_video.get(); }

private:
    void showNotification(const std::string& tag);

    Options m_options;
    Clock m_clock;
    ChildProcesses m_programs;
    std::unique_ptr<AnalyticsLog> m_analytics;
    std::unique_ptr<SimulatedVideo> m_video;
    // Due time of each tag's notification.
    std::map<std::string, std::time_t> m_notifications;
};
