/*
 * Carries each rewarded-video request from the asking screen to its result. showRewardVideo
 * creates m_request, the shell's reports and checkDeadlines move it from phase to phase through
 * enter, onVideoFinihed hands the result to the requester, and finish clears the request. Along
 * the way the parts of one analytics event are accumulated under kVideoEvent and completed with
 * the result. The methods that act on a request check m_request first, so a report that comes with
 * no request behind it has no effect. Analytics and notifications go straight to the platform
 * bridge and are dropped when there is none.
 */
#include "services/ServicePlugin.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "engine/platform/MessageBox.h"
#include "framework/core/PlatformBridge.h"
#include "services/AdsServiceUnity.h"
#include "services/PlatformSettings.h"
#include "services/mlStatistic.h"
#include "storage/mlUserData.h"

namespace {

// Added to any clock reading this stays infinite, so the test in checkDeadlines never sees it as
// reached.
constexpr double kNoDeadline = std::numeric_limits<double>::infinity();
constexpr int kWatched = 0;
constexpr int kNotWatched = 1;

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string passedLevels() {
    mlUserData* data = mlUserData::getInstance();
    return data ? std::to_string(data->level_getCountPassed()) : "none";
}

const char* yesNo(bool yes) { return yes ? "yes" : "no"; }

}  // namespace

ServicePlugin::ServicePlugin() : m_ads(std::make_unique<AdsServiceUnity>()), m_clock(steadySeconds) {
    m_ads->init("", PlatformSettings::shared().adsGameId());
    setPlatformCallbacks(this);
}

ServicePlugin::~ServicePlugin() {
    // Only its own registration is withdrawn; callbacks that another object has set since stay in
    // place.
    if (platformCallbacks() == this) setPlatformCallbacks(nullptr);
}

void ServicePlugin::use(Type type, Service service) { m_services[type].push_back(service); }

void ServicePlugin::sendStatistic(const ParamCollection& params) {
    auto analytics = m_services.find(kTypeAnalytics);
    // Only the first service registered for the type counts: use(2, 5) followed by use(2, 0) still
    // sends nothing.
    if (analytics == m_services.end() || analytics->second.empty() || analytics->second.front() != kServiceAnalytics)
        return;
    if (PlatformBridge* bridge = platformBridge()) bridge->logEvent(params.string());
}

void ServicePlugin::showRewardVideo(const std::string& place, std::intptr_t requesterKey) {
    // A paid request whose ad has not closed yet also counts as pending. The refusal comes before
    // m_place and the event are touched, so the running request keeps both.
    if (m_request) {
        refuse(requesterKey);
        return;
    }
    m_place = place;
    ParamCollection params;
    params["ad"] = "unity";
    params["started"] = "no";
    params["finished"] = "no";
    params["place"] = place;
    // The video event is being built until the request ends; a pause of the game meanwhile
    // (the ad covers it) must not send it half-built.
    m_request = Request{requesterKey};
    mlStatistic::shared().keepAtClose(kVideoEvent, true);
    const bool available = m_ads->isRewardedVideoAvailable();
    if (available) {
        // The phase and deadline are set before the ad is asked for, because a fresh Request has
        // deadline 0 and would run out at the next check.
        enter(Phase::WaitingShown, kShownTimeout);
        m_ads->showRewardedVideo();
    }
    mlStatistic::shared().accumulate(kVideoEvent, params, false);
    if (!available) {
        onVideoFinihed(kNotWatched, 0);
        engine::messageBox(kNoAdsText, "");
    }
}

bool ServicePlugin::isVideoAvailabled() { return m_ads->isRewardedVideoAvailable(); }

void ServicePlugin::onVideoStarted() {
    if (!m_request) return;
    ParamCollection params;
    params["started"] = "yes";
    mlStatistic::shared().accumulate(kVideoEvent, params, false);
    m_videoStarted.pushevent();
}

void ServicePlugin::onVideoFinihed(int result, int amount) {
    // A result is paid once: after it only the ad's close is awaited.
    if (!m_request || m_request->phase == Phase::Paid) return;
    ParamCollection params;
    params["finished"] = "yes";
    params["was_show"] = yesNo(result == kWatched);
    params["player_level"] = passedLevels();
    mlStatistic::shared().accumulate(kVideoEvent, params, true);

    // Copied because finish() destroys the request, while the result is still to be delivered to
    // this key.
    const std::intptr_t requester = m_request->requester;
    // Watched while Showing: the request stays as Paid for up to 2 seconds until the ad closes.
    // Watched after ClosedUnwatched: the ad is already gone, so the request ends at once.
    if (result == kWatched && m_request->phase != Phase::ClosedUnwatched) {
        enter(Phase::Paid, kClosedTimeout);
    } else {
        finish();
    }
    // Sent last, when the state is settled: after an unwatched video an observer may ask for the
    // next one from inside its handler.
    m_videoFinished.pushevent_to(requester, result == kWatched, amount);
}

void ServicePlugin::createAppNotification(const std::string& tag, int seconds) {
    if (PlatformBridge* bridge = platformBridge()) bridge->createNotification(tag, seconds);
}

void ServicePlugin::cancelAppNotification(const std::string& tag) {
    if (PlatformBridge* bridge = platformBridge()) bridge->cancelNotification(tag);
}

void ServicePlugin::rewardedVideoShown() {
    // A repeated or late "shown" must not lift the deadline of a request that has moved on.
    if (!m_request || m_request->phase != Phase::WaitingShown) return;
    enter(Phase::Showing, kNoDeadline);
    onVideoStarted();
}

void ServicePlugin::rewardedVideoFinished(int amount) { onVideoFinihed(kWatched, std::max(amount, 0)); }

void ServicePlugin::rewardedVideoClosed() {
    if (!m_request) return;
    if (m_request->phase == Phase::Paid) {
        finish();
    } else if (m_request->phase != Phase::ClosedUnwatched) {
        // Some services report "finished" just after "closed".
        enter(Phase::ClosedUnwatched, kLateFinishTimeout);
    }
}

void ServicePlugin::rewardedVideoFailedToLoad() {
    // Once the video has started, a failed load no longer concerns this request.
    if (m_request && m_request->phase == Phase::WaitingShown) onVideoFinihed(kNotWatched, 0);
}

void ServicePlugin::checkDeadlines() {
    // Reaching the deadline exactly counts as run out: asked at second 10 and never shown, the
    // request fails at 40.
    if (!m_request || m_clock() < m_request->deadline) return;
    // The result was already delivered in this phase, so only the request is cleared.
    if (m_request->phase == Phase::Paid) {
        finish();
    } else {
        onVideoFinihed(kNotWatched, 0);
    }
}

// An empty function would throw when called, so it selects the steady clock instead.
void ServicePlugin::setClock(Clock clock) { m_clock = clock ? std::move(clock) : Clock(steadySeconds); }

void ServicePlugin::refuse(std::intptr_t requester) { m_videoFinished.pushevent_to(requester, false, 0); }

// Needs a pending request: m_request is dereferenced unchecked.
void ServicePlugin::enter(Phase phase, double wait) {
    m_request->phase = phase;
    m_request->deadline = m_clock() + wait;
}

void ServicePlugin::finish() {
    m_request.reset();
    mlStatistic::shared().keepAtClose(kVideoEvent, false);
}
