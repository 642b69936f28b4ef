// The calls through which the battle model tells the battle screen what the player should see.
#pragma once

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "battle/BattleEnums.h"
#include "battle/FinishLevelParams.h"
#include "battle/TowerPlaseDef.h"
#include "battle/TripleRoute.h"
#include "engine/core/Size.h"

namespace engine {
class Node;
}
class TowerPlace;
class Unit;
class WaveInfo;

class GameLayerInterface {
public:
    virtual ~GameLayerInterface() = default;
    // Builds background and decorations from the level's root element, then starts the game.
    virtual void loadLevel(int levelIndex, const pugi::xml_node& root) = 0;
    virtual void excludeTower(const std::string& name) = 0;
    // Ignored when a place already stands at the definition's position.
    virtual void addTowerPlace(const TowerPlaseDef& place) = 0;
    virtual void startGame() = 0;
    // The first wave has been announced.
    virtual void onStartGame() = 0;
    virtual void createRoutesMarkers(const RoutePoints& lane, UnitLayer layer) = 0;
    // True when an icon now waits for the player to call the wave; false when none could be made.
    virtual bool createIconForWave(const RoutePoints& lane, const WaveInfo& wave, UnitLayer layer,
                                   const std::vector<std::string>& list, float delay) = 0;
    virtual void onStartWave(const WaveInfo& wave) = 0;
    virtual void onCreateUnit(engine::Node* unit) = 0;
    virtual void addObject(engine::Node* node, int z) = 0;
    virtual void removeObject(engine::Node* node) = 0;
    // Shows money coming in (positive) or going out (negative) at a board position.
    virtual void createAddMoneyNode(int silverDelta, int goldDelta, const engine::Vec2& position, bool flag) = 0;
    // Draws the hit effect the shooter names for its shot on the target.
    virtual void createEffect(Unit* /*shooter*/, Unit* /*target*/, const std::string& /*effect*/) {}
    // The size of the playing field; units may only be aimed at well inside it, so a layer
    // that gives no size lets nothing be targeted.
    virtual engine::Size getGameArea() const { return {}; }

    // The place the player marked for building, or null.
    virtual TowerPlace* getSelectedTowerPlaces() { return nullptr; }
    // A tower now stands where the place was.
    virtual void eraseTowerPlace(TowerPlace* /*place*/) {}
    // The index of the place at the position, or -1.
    virtual int getTowerPlaceIndex(const engine::Vec2& /*position*/) { return -1; }
    // The lives changed.
    virtual void onPlayerDamaged() {}
    // The unit's death began.
    virtual void onDeathUnit(Unit* /*unit*/) {}
    // A dying unit came back to life.
    virtual void onDeathCanceled(Unit* /*unit*/) {}
    // A fully released wave has no creeps left.
    virtual void onWaveFinished() {}
    // Whether the battle may end now (a tutorial may hold it back).
    virtual bool isLevelFinishedAllowed() { return true; }
    // Once, at the end of the battle.
    virtual void onFinishGame(const FinishLevelParams& /*results*/) {}
};
