// What the battle's layer and windows ask of the running battle scene: show the result, restart
// the level, leave the battle, rearrange the enemy notices. The layer reaches its scene only
// through this, so the two do not include each other.
#pragma once

namespace engine {
class Layer;
class Node;
}
struct FinishLevelParams;

class BattleSceneLink {
public:
    virtual ~BattleSceneLink() = default;
    // Shows the result window over the battle (null when it could not be built) and tells
    // whoever waits for the end of the battle.
    virtual void showBattleResult(engine::Layer* window, const FinishLevelParams& results) = 0;
    virtual void restartLevel() = 0;
    // Back to the campaign map.
    virtual void exit() = 0;
    // Moves the remaining unit-info icons up into the place the removed one leaves.
    virtual void moveUnitInfoIcons(engine::Node* removed) = 0;

    // The battle scene installs itself while it lives (not owned); null when there is no battle.
    static void install(BattleSceneLink* link);
    static BattleSceneLink* current();
};
