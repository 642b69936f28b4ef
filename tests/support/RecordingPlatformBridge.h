// A platform bridge that records every call, for tests of the helpers and services that use it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/core/PlatformBridge.h"

// Stands in for the real platform: an override stores its arguments in a public list or raises a
// public counter, so a test runs the code under test and then reads the fields. A list keeps the
// order of its own kind of call, but nothing records the order between different kinds. No method
// clears a field, so lists and counts add up over the object's life.
class RecordingPlatformBridge : public PlatformBridge {
public:
    void openUrl(const std::string& url) override { opened.push_back(url); }
    void openStoreUrl() override { ++storeOpened; }
    void logEvent(const std::string& text) override { events.push_back(text); }
    void createNotification(const std::string& tag, int seconds) override { notifications.emplace_back(tag, seconds); }
    void cancelNotification(const std::string& tag) override { cancelled.push_back(tag); }
    void initAds(const std::string& first, const std::string& gameId) override { adsInit.emplace_back(first, gameId); }
    bool isRewardedVideoAvailable() override { return videoAvailable; }
    void showRewardedVideo() override { ++videosShown; }
    void poll() override { ++polls; }

    std::vector<std::string> opened;
    int storeOpened = 0;
    std::vector<std::string> events;
    std::vector<std::pair<std::string, int>> notifications;
    std::vector<std::string> cancelled;
    std::vector<std::pair<std::string, std::string>> adsInit;
    // Set by the test beforehand; asking for it through isRewardedVideoAvailable() leaves no
    // record.
    bool videoAvailable = false;
    int videosShown = 0;
    int polls = 0;
};
