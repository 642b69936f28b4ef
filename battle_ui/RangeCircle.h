// The range of a tower drawn on the map as an ellipse, one sprite shared by the tower menus for the life of the process.
#pragma once

#include "engine/core/Vec2.h"

namespace engine {
class Sprite;
}

// Puts the circle among the battle objects at the position (map space), stretched to the
// radius across and to two thirds of it up and down, as the map is seen at a slant.
void showRadius(const engine::Vec2& position, float radius);
// Takes the circle off the battle objects.
void hideRadius();
// Whether the circle is off the map.
bool radiusTowerIsHiden();
// The circle, made on first use; null when its picture is missing.
engine::Sprite* radiusCircle();
