// The money a battle pays towers with: the battle's silver first, then the player's gold.
#pragma once

#include "engine/core/Vec2.h"

class GameLayerInterface;

class BattleWallet {
public:
    // Silver + gold.
    static int available();
    // Takes what silver holds of the amount, the rest from gold (persisted), and has the layer
    // show both deductions at the position unless it is (0, 0).
    static void pay(int amount, const engine::Vec2& position, GameLayerInterface& layer);
};
