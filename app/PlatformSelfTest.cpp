/*
 * Requests one rewarded video and one delayed notification, and logs the video's outcome through
 * an observer keyed by this object's address.
 */
#include "app/PlatformSelfTest.h"

#include "engine/core/Log.h"
#include "services/ServicePlugin.h"

PlatformSelfTest::~PlatformSelfTest() {
    if (m_started) ServicePlugin::shared().observerVideoFinished().remove(key());
}

void PlatformSelfTest::start() {
    if (m_started) return;
    m_started = true;
    ServicePlugin& plugin = ServicePlugin::shared();
    engine::log("platform self-test: a rewarded video now, a notification in %d s", kNotificationDelay);
    // Registered before the video is requested, so an outcome reported at once is not missed. The
    // destructor removes it under the same key.
    plugin.observerVideoFinished().add(key(), [](bool success, int amount) {
        engine::log("platform self-test: video %s, amount %d", success ? "watched" : "not watched", amount);
    });
    plugin.createAppNotification(kNotificationTag, kNotificationDelay);
    plugin.showRewardVideo(kPlace, key());
}
