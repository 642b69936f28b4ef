// What the battle's windows ask of the running battle scene: restart the level, leave the battle, rearrange the enemy notices.
#pragma once

namespace engine {
class Node;
}

class BattleSceneLink {
public:
    virtual ~BattleSceneLink() = default;
    virtual void restartLevel() = 0;
    // Back to the campaign map.
    virtual void exit() = 0;
    // Moves the remaining unit-info icons up into the place the removed one leaves.
    virtual void moveUnitInfoIcons(engine::Node* removed) = 0;

    // The battle scene installs itself while it lives (not owned); null when there is no battle.
    static void install(BattleSceneLink* link);
    static BattleSceneLink* current();
};
