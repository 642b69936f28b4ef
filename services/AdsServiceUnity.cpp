/*
 * Each call asks platformBridge() again and forwards to whatever it returns, keeping no pointer or
 * state here, so a bridge installed or removed later counts from the next call.
 */
#include "services/AdsServiceUnity.h"

#include "framework/core/PlatformBridge.h"

void AdsServiceUnity::init(const std::string& first, const std::string& gameId) {
    if (PlatformBridge* bridge = platformBridge()) bridge->initAds(first, gameId);
}

bool AdsServiceUnity::isRewardedVideoAvailable() {
    PlatformBridge* bridge = platformBridge();
    return bridge && bridge->isRewardedVideoAvailable();
}

void AdsServiceUnity::showRewardedVideo() {
    if (PlatformBridge* bridge = platformBridge()) bridge->showRewardedVideo();
}

void AdsServiceUnity::showSkippableVideo() {
    if (PlatformBridge* bridge = platformBridge()) bridge->showSkippableVideo();
}
