// The platform bridge of the Android build: each call is a static method of the shell's classes
// (JavaBind), and the shell's reports come back through natives registered on its classes.
#pragma once

#include <string>

#include "framework/core/PlatformBridge.h"

// The classes are AppActivity, Flurry, PushNotification and AdsWrapper in the activity
// package and Facebook in the social package; both packages are settings (ini/platform.xml).
class JniPlatformBridge : public PlatformBridge {
public:
    JniPlatformBridge(std::string activityPackage, std::string socialPackage);

    // Main thread, once at launch after the settings load: keeps the shell's classes (Android
    // finds them on the main thread only) and registers the natives on AdsWrapper and Facebook.
    // False, logged, when the machine, a class or a native is missing.
    bool registerNatives() const;

    void openUrl(const std::string& url) override;
    void openStoreUrl() override;
    void logEvent(const std::string& text) override;
    void createNotification(const std::string& tag, int seconds) override;
    void cancelNotification(const std::string& tag) override;
    void initAds(const std::string& first, const std::string& gameId) override;
    bool isRewardedVideoAvailable() override;
    void showRewardedVideo() override;
    void showSkippableVideo() override;

private:
    std::string activityPackage_;
    std::string socialPackage_;
};
