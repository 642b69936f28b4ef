// The reward wheel's screen: the sectors with their rewards, the spin, the wait with its timer,
// the paid skip and the re-roll for a video. The rules are RouletteWheel's.
#pragma once

#include <cstdint>
#include <string>

#include "framework/nodes/LayerExt.h"
#include "rewards/RouletteWheel.h"

class RouletteLayer : public LayerExt {
public:
    static constexpr const char* kRewardLayerPath = "ini/layers/roulette/roulete_reward_layer.xml";
    static constexpr const char* kRefreshDialogPath = "ini/dialogs/roulette_refresh.xml";
    static constexpr const char* kFirstVideoKey = "RouletteLayer_firstclickads";

    static IntrusivePtr<RouletteLayer> create() { return make_intrusive<RouletteLayer>(); }
    ~RouletteLayer() override;

    bool init() override;
    // "spin_duration", "spin_dumping", "spin_angular_velocity", "count_rewards", "reset_time_cost".
    bool setProperty(const std::string& name, const std::string& value) override;
    using LayerExt::setProperty;
    // "rewards": the wheel's entries.
    bool loadXmlEntity(const std::string& tag, const pugi::xml_node& element) override;
    void onLoaded() override;
    void onEnter() override;
    // Leaving mid-spin grants the sector under the pointer.
    void onExit() override;
    void update(float dt) override;
    // "spin", "again", "refresh"; others go to the layer.
    NodeCallback get_callback_by_description(const std::string& description) override;

    void spin();
    void again();
    void refresh();

    // Seconds until the next free spin, for the map's badge.
    static int64_t getTimeLeft() { return RouletteWheel::getTimeLeft(); }
    RouletteWheel& wheel() { return m_wheel; }

    const char* typeName() const override { return "RouletteLayer"; }

private:
    std::intptr_t key() const { return reinterpret_cast<std::intptr_t>(this); }
    void showSectors();
    void showState();
    void onGranted(int sector);
    void watchVideo();

    RouletteWheel m_wheel;
    engine::Node* m_wheelNode = nullptr;
    bool m_waitingForVideo = false;
    bool m_leaving = false;
};
