/*
 * Passes the static calls of the reward code on to one active service object. The object is looked
 * up at each call, so an install takes effect from the next call on.
 */
#include "rewards/RewardServices.h"

#include "rewards/PlatformRewardServices.h"

namespace {

// Not owned: an installed object has to be replaced, or cleared with null, before it is destroyed,
// or later calls would reach a dead object.
RewardServices* g_installed = nullptr;

// The installed services, or the platform's own.
RewardServices& active() {
    // Built at the first call here, even when other services are installed.
    static PlatformRewardServices platform;
    return g_installed ? *g_installed : platform;
}

}  // namespace

void RewardServices::install(RewardServices* services) { g_installed = services; }

RewardServices* RewardServices::installed() { return g_installed; }

bool RewardServices::videoAvailable() { return active().isVideoAvailable(); }

void RewardServices::requestVideo(const std::string& place, std::intptr_t requesterKey, VideoResult onResult) {
    active().showRewardVideo(place, requesterKey, std::move(onResult));
}

void RewardServices::forget(std::intptr_t requesterKey) { active().forgetRequester(requesterKey); }

void RewardServices::planNotification(const std::string& tag, int seconds) { active().createAppNotification(tag, seconds); }

void RewardServices::cancelNotification(const std::string& tag) { active().cancelAppNotification(tag); }

void RewardServices::report(const std::string& event, const ParamCollection& params) { active().sendStatistic(event, params); }
