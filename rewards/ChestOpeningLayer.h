// Shows what a collected chest held, one reward a tap, last to first. The rewards are granted
// before the presentation starts; closing it early loses nothing.
#pragma once

#include <vector>

#include "engine/input/EventListenerTouch.h"
#include "framework/nodes/LayerExt.h"
#include "rewards/Reward.h"

class ChestOpeningLayer : public LayerExt {
public:
    static constexpr const char* kNodePath = "ini/layers/chests/layer_reward_node.xml";
    // Seconds a shown reward stays before a tap moves on.
    static constexpr float kTapPause = 0.5f;

    static IntrusivePtr<ChestOpeningLayer> create() { return make_intrusive<ChestOpeningLayer>(); }

    // Full screen; the back key does nothing here.
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void setRewards(std::vector<IntrusivePtr<Reward>> rewards) { m_rewards = std::move(rewards); }
    size_t rewardsLeft() const { return m_rewards.size(); }
    // A tap, once the last reward has been shown for half a second.
    void tap();
    void next();

    const char* typeName() const override { return "ChestOpeningLayer"; }

private:
    std::vector<IntrusivePtr<Reward>> m_rewards;
    float m_timer = -kTapPause;
    IntrusivePtr<engine::EventListenerTouchOneByOne> m_touches;
};
