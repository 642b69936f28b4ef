/*
 * Carries out platform requests with local means: links and notifications become child processes,
 * events become log lines, and videos go to the simulation. The log and the video exist only if
 * the options asked for them, and a null pointer is how the other methods know a feature is off.
 * Notifications are just deadlines in a map until poll() finds them due, so poll() has to be
 * called regularly; it also collects the ended programs.
 */
#include "services/DesktopPlatformBridge.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "framework/resources/Language.h"
#include "services/PlatformSettings.h"

DesktopPlatformBridge::DesktopPlatformBridge(Options options)
    : m_options(std::move(options)), m_clock([] { return std::time(nullptr); }) {
    // An empty path leaves m_analytics null, and logEvent then drops its events.
    if (!m_options.analyticsLogPath.empty()) m_analytics = std::make_unique<AnalyticsLog>(m_options.analyticsLogPath);
    if (m_options.simulatedVideo)
        m_video = std::make_unique<SimulatedVideo>(m_options.fixedStep ? SimulatedVideo::Timing::Frames
                                                                       : SimulatedVideo::Timing::Thread);
}

// The settings are copied once, so command-line switches must be applied to PlatformSettings
// before this call to have an effect on the bridge.
DesktopPlatformBridge::Options DesktopPlatformBridge::optionsFromSettings(bool fixedStep) {
    const PlatformSettings& settings = PlatformSettings::shared();
    Options options;
    options.storeUrl = settings.storeUrl();
    if (settings.analyticsLog()) options.analyticsLogPath = AnalyticsLog::defaultPath();
    options.simulatedVideo = settings.simulatedVideo();
    options.fixedStep = fixedStep;
    return options;
}

DesktopPlatformBridge::~DesktopPlatformBridge() { stopVideo(); }

void DesktopPlatformBridge::openUrl(const std::string& url) {
    // The free openUrl checked it already; this bridge may be called directly.
    if (!isWebAddress(url)) {
        engine::log("openUrl: ignored address that is not http or https");
        return;
    }
    if (!m_programs.start(kOpener, {url})) engine::log("cannot open URL %s: no %s on PATH", url.c_str(), kOpener);
}

void DesktopPlatformBridge::openStoreUrl() {
    if (m_options.storeUrl.empty()) {
        engine::log("openStoreUrl: no store URL is set in %s", PlatformSettings::kPath);
        return;
    }
    openUrl(m_options.storeUrl);
}

void DesktopPlatformBridge::logEvent(const std::string& text) {
    if (m_analytics) m_analytics->append(text, m_clock());
}

void DesktopPlatformBridge::createNotification(const std::string& tag, int seconds) {
    // One deadline is kept per tag, so a repeated request replaces the earlier one. A delay of -5
    // is raised to 0 and falls due at the next poll.
    m_notifications[tag] = m_clock() + std::clamp(seconds, 0, kMaxNotificationDelay);
}

void DesktopPlatformBridge::cancelNotification(const std::string& tag) { m_notifications.erase(tag); }

void DesktopPlatformBridge::initAds(const std::string& /*first*/, const std::string& /*gameId*/) {
    // There is no ad network on the desktop to start.
}

bool DesktopPlatformBridge::isRewardedVideoAvailable() { return m_video && m_video->canStart(); }

void DesktopPlatformBridge::showRewardedVideo() {
    if (!m_video || !m_video->start()) engine::log("showRewardedVideo: no video can be shown");
}

void DesktopPlatformBridge::poll() {
    m_programs.reap();
    const std::time_t now = m_clock();
    // Due tags are gathered first because erasing from the map inside the loop over it would
    // invalidate the iterator in use.
    std::vector<std::string> due;
    for (const auto& [tag, deadline] : m_notifications) {
        if (deadline <= now) due.push_back(tag);
    }
    for (const std::string& tag : due) {
        // Erased before it is shown, so a notification that cannot be started is logged once and
        // not tried again at every poll.
        m_notifications.erase(tag);
        showNotification(tag);
    }
}

void DesktopPlatformBridge::stopVideo() {
    if (m_video) m_video->stop();
}

void DesktopPlatformBridge::showNotification(const std::string& tag) {
    const Language& language = Language::shared();
    const std::string title = language.string("Brakmoor");
    // The tag selects the text: "chest" would look up "notification_chest".
    const std::string body = language.string("notification_" + tag);
    // "--" ends the options, so no title or body is ever read as one.
    if (!m_programs.start(kNotifier, {"--", title, body}))
        engine::log("cannot show notification '%s': no %s on PATH", tag.c_str(), kNotifier);
}
