// The rewards' platform calls as the game makes them: videos, notifications and analytics through
// the service gateway (ServicePlugin) and the analytics accumulator.
#pragma once

#include "rewards/RewardServices.h"

class PlatformRewardServices : public RewardServices {
public:
    bool isVideoAvailable() override;
    // Subscribes the result under the requester's key, and unsubscribes at the first result.
    void showRewardVideo(const std::string& place, std::intptr_t requesterKey, VideoResult onResult) override;
    void forgetRequester(std::intptr_t requesterKey) override;
    void createAppNotification(const std::string& tag, int seconds) override;
    void cancelAppNotification(const std::string& tag) override;
    void sendStatistic(const std::string& event, const ParamCollection& params) override;
};
