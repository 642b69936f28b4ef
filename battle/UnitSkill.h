// One ability a unit runs every frame (healing others, timed events); the skills code implements it.
#pragma once

#include "engine/Ref.h"

class Unit;

class UnitSkill : public engine::Ref {
public:
    virtual void update(float dt, Unit& unit) = 0;
};
