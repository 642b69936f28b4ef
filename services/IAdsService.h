// The ads service the service plugin owns; its outcomes come back through PlatformCallbacks.
#pragma once

#include <string>

class IAdsService {
public:
    virtual ~IAdsService() = default;
    virtual void init(const std::string& first, const std::string& gameId) = 0;
    virtual bool isRewardedVideoAvailable() = 0;
    virtual void showRewardedVideo() = 0;
    virtual void showSkippableVideo() = 0;
};
