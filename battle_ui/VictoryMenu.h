// The result window of a battle: won or lost, the stars earned and the gold award rolling up, with buttons to restart or leave.
#pragma once

#include "engine/scene/Layer.h"
#include "framework/nodes/NodeExt.h"

class VictoryMenu : public engine::Layer, public NodeExt {
public:
    static constexpr float kGoldRollDuration = 1.0f;

    static IntrusivePtr<VictoryMenu> create(bool win, int gold, int stars) {
        return make_intrusive<VictoryMenu>(win, gold, stars);
    }
    using engine::Layer::init;
    // Loads ini/gamescene/victory.xml or defeat.xml and shows the row "star<stars>".
    bool init(bool win, int gold, int stars);

    // Leaves the battle, or without one just closes the window.
    void close();
    // At the next action step: closes the window and plays the level again.
    void restart();
    // The back key closes the window.
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    const char* typeName() const override { return "VictoryMenu"; }

private:
    void bindButtons();
    void rollGold(int gold);
    void fitScreen();
};
