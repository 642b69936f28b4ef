#include "rewards/RewardServices.h"

namespace {

RewardServices* g_services = nullptr;

}  // namespace

void RewardServices::install(RewardServices* services) { g_services = services; }

RewardServices* RewardServices::installed() { return g_services; }

bool RewardServices::videoAvailable() { return g_services && g_services->isVideoAvailable(); }

void RewardServices::requestVideo(const std::string& place, std::intptr_t requesterKey, VideoResult onResult) {
    if (g_services) {
        g_services->showRewardVideo(place, requesterKey, std::move(onResult));
    } else if (onResult) {
        onResult(false, 0);
    }
}

void RewardServices::forget(std::intptr_t requesterKey) {
    if (g_services) g_services->forgetRequester(requesterKey);
}

void RewardServices::planNotification(const std::string& tag, int seconds) {
    if (g_services) g_services->createAppNotification(tag, seconds);
}

void RewardServices::cancelNotification(const std::string& tag) {
    if (g_services) g_services->cancelAppNotification(tag);
}

void RewardServices::report(const std::string& event, const ParamCollection& params) {
    if (g_services) g_services->sendStatistic(event, params);
}
