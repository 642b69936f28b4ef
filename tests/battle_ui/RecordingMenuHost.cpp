/*
 * Names the unit in a recorded call, with "none" standing for null.
 */
#include "MenusFixture.h"

#include "battle/Unit.h"

std::string RecordingMenuHost::nameOf(Unit* unit) { return unit ? unit->getName() : "none"; }
