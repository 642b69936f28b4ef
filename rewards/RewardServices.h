// What the reward screens need from the platform: a rewarded video for one requester at a time,
// the "chest" notification and analytics events. The platform's own (PlatformRewardServices)
// serve unless others are installed, as the tests do.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/values/ParamCollection.h"

class RewardServices {
public:
    using VideoResult = std::function<void(bool success, int amount)>;

    virtual ~RewardServices() = default;

    virtual bool isVideoAvailable() = 0;
    // Shows a video for the requester; its result reaches `onResult` once, and nothing after
    // forgetRequester(key).
    virtual void showRewardVideo(const std::string& place, std::intptr_t requesterKey, VideoResult onResult) = 0;
    virtual void forgetRequester(std::intptr_t requesterKey) = 0;
    virtual void createAppNotification(const std::string& tag, int seconds) = 0;
    virtual void cancelAppNotification(const std::string& tag) = 0;
    virtual void sendStatistic(const std::string& event, const ParamCollection& params) = 0;

    // Installs the services (not owned); null puts the platform's own back.
    static void install(RewardServices* services);
    static RewardServices* installed();

    // The calls the rewards make, to the installed services or the platform's.
    static bool videoAvailable();
    static void requestVideo(const std::string& place, std::intptr_t requesterKey, VideoResult onResult);
    static void forget(std::intptr_t requesterKey);
    static void planNotification(const std::string& tag, int seconds);
    static void cancelNotification(const std::string& tag);
    static void report(const std::string& event, const ParamCollection& params);
};
