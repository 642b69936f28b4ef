// Stands in for the platform in the reward tests: videos answer when the test says so, and
// notifications and analytics events are written down.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "rewards/RewardServices.h"

class RecordingRewardServices : public RewardServices {
public:
    RecordingRewardServices() { RewardServices::install(this); }
    ~RecordingRewardServices() override { RewardServices::install(nullptr); }

    bool isVideoAvailable() override { return videoAvailable; }
    void showRewardVideo(const std::string& place, std::intptr_t requesterKey, VideoResult onResult) override {
        places.push_back(place);
        pending[requesterKey] = std::move(onResult);
    }
    void forgetRequester(std::intptr_t requesterKey) override { pending.erase(requesterKey); }
    void createAppNotification(const std::string& tag, int seconds) override { notifications.emplace_back(tag, seconds); }
    void cancelAppNotification(const std::string& tag) override { cancelled.push_back(tag); }
    void sendStatistic(const std::string& event, const ParamCollection& params) override { events.emplace_back(event, params); }

    // Answers every pending request, as the platform does: each one once.
    void finishVideos(bool success, int amount = 0) {
        auto answering = std::move(pending);
        pending.clear();
        for (auto& [key, result] : answering) {
            if (result) result(success, amount);
        }
    }
    int eventCount(const std::string& name) const {
        int count = 0;
        for (const auto& event : events) count += event.first == name;
        return count;
    }

    bool videoAvailable = true;
    std::vector<std::string> places;
    std::map<std::intptr_t, VideoResult> pending;
    std::vector<std::pair<std::string, int>> notifications;
    std::vector<std::string> cancelled;
    std::vector<std::pair<std::string, ParamCollection>> events;
};
