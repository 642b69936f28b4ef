// The screen of the four chest slots: each slot shows its look, a filled slot opens its chest's
// window, an open chest is collected, and a video speeds up the chest that is opening.
#pragma once

#include <string>
#include <vector>

#include "framework/nodes/LayerExt.h"
#include "rewards/ChestExtension.h"

class ChestsCollectionLayer : public LayerExt {
public:
    static constexpr const char* kPath = "ini/layers/chests/chests_collection.xml";
    static constexpr const char* kWindowPath = "ini/layers/chests/chest_window.xml";
    static constexpr const char* kPresentationPath = "ini/layers/chests/layer_reward.xml";

    static IntrusivePtr<ChestsCollectionLayer> create() { return make_intrusive<ChestsCollectionLayer>(); }
    ~ChestsCollectionLayer() override;

    // Sets "slot_rarity0..3" for the description and listens to the slots.
    bool init() override;
    void onLoaded() override;
    // "open:<slot>", "reward:<slot>" and any text beginning with "video"; others go to the layer.
    NodeCallback get_callback_by_description(const std::string& description) override;

    void openWindow(int slot);
    // The free way: only a chest that is open.
    void collect(int slot);
    // The collection's own video speeds the opening chest up by the first offer available;
    // without an opening chest or an offer there is nothing to watch for.
    struct SpeedUp {
        int slot = -1;
        int offer = -1;
    };
    static SpeedUp videoSpeedUp();
    void watchVideo();
    void refresh();

    // Collects the slot's chest (an open one, or any filled one when paid) and shows what it
    // held, one reward a tap; every reward is granted and stored before the first shows.
    static void runReward(int slot, bool paid);

    const char* typeName() const override { return "ChestsCollectionLayer"; }

private:
    std::intptr_t key() const { return reinterpret_cast<std::intptr_t>(this); }

    std::vector<ChestExtension> m_slots;
    bool m_waitingForVideo = false;
};
