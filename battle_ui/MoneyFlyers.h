// The labels that show what money a kill, a sale or an early wave paid (or what a purchase cost):
// each amount rises and fades where it changed hands. Owns where the labels go, so
// the battle layer only says how much and from where.
#pragma once

#include "engine/scene/Node.h"

class MoneyFlyers {
public:
    // Labels over the map go into `mapLayer` (and scroll with it), the others into `overlay`.
    MoneyFlyers(engine::Node& mapLayer, engine::Node& overlay);

    // One label per non-zero amount, silver first; each next label starts a second later.
    void fly(int silver, int gold, const engine::Vec2& position, bool inMap) const;

private:
    IntrusivePtr<engine::Node> m_mapLayer;
    IntrusivePtr<engine::Node> m_overlay;
};
