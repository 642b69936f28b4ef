// The one way the game reaches outside services: it owns the ads service and runs the rewarded
// video of every screen that offers one, forwards analytics events and schedules local
// notifications. The shell's video reports reach it on the main thread (PlatformCallbacks).
//
// One video request is served at a time, and its result goes only to the screen that asked:
// a second request while one is pending, or a report with no request behind it, never pays a
// screen that did not ask. A request ends failed when the video does not load, does not start
// within kShownTimeout, or is closed unwatched and no late "finished" comes within
// kLateFinishTimeout; after a watched video the next request waits kClosedTimeout at most for
// the ad to close.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Observer.h"
#include "framework/core/PlatformCallbacks.h"
#include "framework/core/Singlton.h"
#include "framework/values/ParamCollection.h"
#include "services/IAdsService.h"

class ServicePlugin : public Singlton<ServicePlugin>, public PlatformCallbacks {
public:
    using Type = int;
    using Service = int;
    // Type 2 is the analytics channel; service 0 on it is the shell's analytics service.
    static constexpr Type kTypeAnalytics = 2;
    static constexpr Service kServiceAnalytics = 0;

    static constexpr double kShownTimeout = 30;
    static constexpr double kClosedTimeout = 2;
    static constexpr double kLateFinishTimeout = 1;

    static constexpr char kVideoEvent[] = "ad_rewardervideo";
    static constexpr char kNoAdsText[] = "No ads available. Please try again later.";

    using VideoFinished = Observer<ServicePlugin, std::function<void(bool success, int amount)>>;
    using VideoStarted = Observer<ServicePlugin, std::function<void()>>;
    // Seconds on a steady clock; the game's fixed-step runs count frames instead.
    using Clock = std::function<double()>;

    // Creates the ads service and starts it with the ads identifier of the platform settings.
    ServicePlugin();
    ~ServicePlugin() override;

    void use(Type type, Service service);
    // To the analytics service while type 2's first service is 0; dropped otherwise.
    void sendStatistic(const ParamCollection& params);

    // Shows a rewarded video for `place`; the result goes to the video-finished observer added
    // under `requesterKey` (which the caller adds first), and to no other.
    void showRewardVideo(const std::string& place, std::intptr_t requesterKey);
    bool isVideoAvailabled();
    bool isVideoRequestPending() const { return m_request.has_value(); }
    // The video started / ended (`result` 0 watched, 1 not) for the pending request; without
    // one they do nothing, not even analytics.
    void onVideoStarted();
    void onVideoFinihed(int result, int amount);

    void createAppNotification(const std::string& tag, int seconds);
    void cancelAppNotification(const std::string& tag);

    VideoFinished& observerVideoFinished() { return m_videoFinished; }
    VideoStarted& observerVideoStarted() { return m_videoStarted; }

    // The shell's reports, on the main thread.
    void rewardedVideoShown() override;
    void rewardedVideoFinished(int amount) override;
    void rewardedVideoClosed() override;
    void rewardedVideoFailedToLoad() override;

    // Ends a request whose wait ran out; the main loop calls it every iteration.
    void checkDeadlines();
    void setClock(Clock clock);

    const std::string& place() const { return m_place; }

private:
    enum class Phase {
        WaitingShown,    // asked for; the video has not started
        Showing,         // started; neither finished nor closed
        Paid,            // watched and paid; waiting for the ad to close
        ClosedUnwatched  // closed before "finished"; a late "finished" may still come
    };
    struct Request {
        std::intptr_t requester = 0;
        Phase phase = Phase::WaitingShown;
        double deadline = 0;
    };

    void refuse(std::intptr_t requester);
    void enter(Phase phase, double wait);
    void fail();
    void finish();

    std::unique_ptr<IAdsService> m_ads;
    std::map<Type, std::vector<Service>> m_services;
    std::string m_place;
    VideoFinished m_videoFinished;
    VideoStarted m_videoStarted;
    std::optional<Request> m_request;
    Clock m_clock;
};
