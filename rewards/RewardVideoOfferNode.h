// An offer placed in a screen's description: from time to time, when the player is short of a
// currency and a video can be shown, it offers an amount of that currency for watching one.
#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "framework/nodes/NodeExt.h"
#include "rewards/RewardVideoOfferClock.h"

class RewardVideoOfferNode : public engine::Node, public NodeExt, public RewardVideoOfferClock::Participant {
public:
    static IntrusivePtr<RewardVideoOfferNode> create() { return make_intrusive<RewardVideoOfferNode>(); }
    ~RewardVideoOfferNode() override;

    bool init() override;
    // "frequence", "duration", "pathto_progress", "score" and "count" of the node's params.
    void onLoaded() override;
    // Joins the offers' clock once the player has passed a level.
    void onEnter() override;
    void onExit() override;
    // "showvideo" shows the video of an offer that is up; "openoffer" is accepted and does nothing.
    NodeCallback get_callback_by_description(const std::string& description) override;

    void showRewardVideo();
    bool isShown() const { return m_shown; }

    bool wantsOffer(float waited) const override;
    float offerDuration() const override { return m_duration; }
    void onClockAdvanced() override;

    const char* typeName() const override { return "RewardVideoOfferNode"; }

private:
    // The money kind of "score"; -1 for another name.
    int moneyKind() const;
    bool isShort() const;
    void onVideoResult(bool success);
    void displayLeftTime(float left, float total);

    float m_frequence = 0;
    float m_duration = 0;
    std::string m_score;
    int m_count = 0;
    engine::Node* m_progress = nullptr;
    bool m_shown = false;
    bool m_joined = false;
    bool m_waitingForVideo = false;
};
