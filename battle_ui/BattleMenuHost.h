// What the tower menus and the bonus-item box ask of the battle layer they live in; the battle layer installs itself.
#pragma once

#include <string>

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace engine {
class Node;
}
class Unit;

class BattleMenuHost {
public:
    virtual ~BattleMenuHost() = default;

    // The board's tower operations (building goes to the marked tower place).
    virtual void createTower(const std::string& /*name*/) {}
    virtual void upgradeTower(Unit* /*unit*/) {}
    virtual void removeTower(Unit* /*unit*/) {}
    // The money towers can be paid with (the board's silver + gold); none without a battle.
    virtual int getMoneyLevel() const { return 0; }
    // The first wave has started.
    virtual bool isGameStarted() const { return false; }
    virtual int getLevelIndex() const { return -1; }
    // The size of the map picture.
    virtual engine::Size getGameArea() const { return engine::Size::ZERO; }
    // Battle objects are ordered by their y on the map.
    virtual void addObject(engine::Node* /*node*/, int /*z*/) {}
    virtual void removeObject(engine::Node* /*node*/) {}
    // A screen point in the map's coordinates.
    virtual engine::Vec2 toMapSpace(const engine::Vec2& screenPoint) const { return screenPoint; }
    // A named tutorial event; true when a tutorial took it.
    virtual bool dispatchTutorialEvent(const std::string& /*name*/) { return false; }

    // The installed host, or one that does nothing when none is installed.
    static BattleMenuHost& shared();
    // Not owned; null goes back to the one that does nothing.
    static void install(BattleMenuHost* host);
};
