/*
 * Forwards the rewards' platform calls to ServicePlugin and mlStatistic. A video request adds an
 * observer under the requester's key, which goes at the first result or when forgetRequester is
 * called with that key.
 */
#include "rewards/PlatformRewardServices.h"

#include "services/ServicePlugin.h"
#include "services/mlStatistic.h"

bool PlatformRewardServices::isVideoAvailable() { return ServicePlugin::shared().isVideoAvailabled(); }

void PlatformRewardServices::showRewardVideo(const std::string& place, std::intptr_t requesterKey, VideoResult onResult) {
    ServicePlugin& plugin = ServicePlugin::shared();
    // Subscribed before the video is requested, so a result that comes at once is not missed.
    plugin.observerVideoFinished().add(requesterKey, [requesterKey, onResult](bool success, int amount) {
        // Removed before onResult runs, so that a new request made inside it under the same key
        // keeps its own observer.
        ServicePlugin::shared().observerVideoFinished().remove(requesterKey);
        if (onResult) onResult(success, amount);
    });
    plugin.showRewardVideo(place, requesterKey);
}

void PlatformRewardServices::forgetRequester(std::intptr_t requesterKey) {
    ServicePlugin::shared().observerVideoFinished().remove(requesterKey);
}

void PlatformRewardServices::createAppNotification(const std::string& tag, int seconds) {
    ServicePlugin::shared().createAppNotification(tag, seconds);
}

void PlatformRewardServices::cancelAppNotification(const std::string& tag) { ServicePlugin::shared().cancelAppNotification(tag); }

void PlatformRewardServices::sendStatistic(const std::string& event, const ParamCollection& params) {
    mlStatistic::send(event, params);
}
