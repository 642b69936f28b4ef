// The news the battle model gives to the tutorials, the achievements and the battle layer's money
// pop-ups; each does nothing until the game installs what hears it.
#pragma once

#include <string>

#include "engine/core/Vec2.h"

class BattleNotices {
public:
    virtual ~BattleNotices() = default;
    // A named tutorial event, such as "decaration_activated"; true when it opened or closed a
    // tutorial, so that a window that raised it can step aside.
    virtual bool tutorialEvent(const std::string& /*name*/) { return false; }
    // The battle starts again from the beginning: the tutorials start again from their table.
    virtual void levelRestarted() {}
    // Progress of the named achievement by `count`.
    virtual void achievement(const std::string& /*name*/, int /*count*/) {}
    // Shows money coming in (positive) or going out (negative) at a world-space position.
    virtual void createAddMoneyNode(int /*silver*/, int /*gold*/, const engine::Vec2& /*position*/, bool /*flag*/) {}

    // The installed notices, or ones that do nothing when none is installed.
    static BattleNotices& shared();
    // Not owned; null goes back to the ones that do nothing.
    static void install(BattleNotices* notices);
};
