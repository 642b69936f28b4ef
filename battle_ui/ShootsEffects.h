// Turns a shooter's effect text into the nodes that draw its shot: splashes, laser beams, lightning bolts, electro markers and ice patches.
#pragma once

#include <string>
#include <vector>

#include "engine/core/IntrusivePtr.h"
#include "engine/scene/Node.h"

class Unit;

// By the text's "type": "bullet", "laser", "lighting" or "ice"; any other type makes nothing.
std::vector<IntrusivePtr<engine::Node>> ShootsEffectsCreate(Unit* shooter, Unit* target, const std::string& text);
// Forgets every ice tower's patches; the battle layer calls it when it goes.
void ShootsEffectsClear();
