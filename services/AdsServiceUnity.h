// The ads service of the shell's ads wrapper, reached through the installed PlatformBridge; with
// no bridge nothing is available and nothing is shown.
#pragma once

#include "services/IAdsService.h"

class AdsServiceUnity : public IAdsService {
public:
    void init(const std::string& first, const std::string& gameId) override;
    bool isRewardedVideoAvailable() override;
    void showRewardedVideo() override;
    // Bound for completeness; the game shows no skippable videos.
    void showSkippableVideo() override;
};
