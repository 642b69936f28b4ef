// A tower place as the level file writes it; the battle layer turns it into a place object.
#pragma once

#include <string>

#include "engine/core/Vec2.h"

struct TowerPlaseDef {
    engine::Vec2 position;
    bool active = false;
    // A tower built here has its attack radius multiplied by this rate.
    float radius = 1.0f;
    std::string name;
};
