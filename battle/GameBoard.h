// The battle model: turns a level file into routes, places, preset units and waves, and places new creeps on routes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "battle/BattleEnums.h"
#include "battle/TowerPlaseDef.h"
#include "battle/TripleRoute.h"
#include "battle/Unit.h"
#include "battle/WaveListener.h"
#include "engine/IntrusivePtr.h"
#include "engine/Node.h"

class GameLayerInterface;

class GameBoard : public WaveListener {
public:
    using RouteMap = std::map<int, TripleRoute>;
    // A preset unit waiting for its delay (seconds) to run out.
    struct PresetUnit {
        float delay = 0;
        IntrusivePtr<Unit> unit;
    };

    // The layer is not owned and must outlive the board. The board becomes the wave scheduler's
    // listener, resolves dynamic route points and is the units' current board while it lives.
    explicit GameBoard(GameLayerInterface& layer);
    ~GameBoard() override;
    GameBoard(const GameBoard&) = delete;
    GameBoard& operator=(const GameBoard&) = delete;

    virtual const std::vector<TripleRoute>& getCreepsRoutes() const { return m_routes; }
    virtual void setCreepsRoutes(const std::vector<TripleRoute>& routes) { m_routes = routes; }
    virtual GameMode getGameMode() const { return m_mode; }
    virtual int getCurrentLevelIndex() const { return m_levelIndex; }

    // Reads ini/maps/map<levelIndex>.xml; missing files and sections are logged and read as empty.
    void loadLevel(int levelIndex, GameMode mode);
    void loadLevelParams(const pugi::xml_node& section);
    void loadRoutes(RouteMap& routes, const pugi::xml_node& section);
    void loadRoute(RoutePoints& points, const pugi::xml_node& lane);
    void loadTowerPlaces(std::vector<TowerPlaseDef>& places, const pugi::xml_node& section);
    // Takes `routeindex` and `name` off each element; the rest tunes the unit.
    void loadUnits(std::vector<PresetUnit>& units, pugi::xml_node section, const RouteMap& routes);
    // Counts the preset units down and adds every one that is due.
    void createPreloadedUnits(float dt);

    // Starts the wave scheduler and tells the battle layer.
    void startGame();
    // Steps the waves and, once a wave has started, counts the preset units down, steps every
    // unit and takes off the creeps that reached the ends of their routes.
    void update(float dt);
    // Appends the unit, notes a route unit, hands it to the battle layer and runs its "oncreate".
    void addUnit(const IntrusivePtr<Unit>& unit);
    // Takes the unit off the units; false when it is not among them.
    bool eraseUnit(Unit* unit);
    // An escaped unit leaves the battle layer, and whoever aimed at it drops its targets.
    void remove(Unit* unit);
    // The end of a unit's death: it leaves the units (a unit that dies by itself, like a bullet,
    // is still among them), the battle layer and the scene.
    void death(Unit* unit);
    // Takes the unit off the units and the battle layer but leaves it where it is drawn (a bullet
    // stuck in its target stays on screen as the target's child).
    void release(Unit* unit);
    // The first unit of that node name, or null.
    Unit* getUnitByName(const std::string& name) const;
    // Back to no level: no routes, no waves, no units.
    void clear();

    // A copy of the lane a new creep walks; empty when no route has that layer.
    RoutePoints getRandomRoute(UnitLayer layer, int index, RouteSubType lane) const;
    bool hasRouteOfLayer(UnitLayer layer) const;
    // The first route of that layer (every route for `any`) near the point; the distance written
    // is that of the last route tested.
    bool checkPointOnRoute(const engine::Vec2& point, float radius, UnitLayer layer, float* distanceOut) const;

    // The route unit is the first unit whose parameter "routeunit" is true.
    void refreshRouteUnit();
    Unit* getRouteUnit() const { return m_routeUnit; }
    // Points the dynamic point at the route unit's position, or makes it static without one.
    void refreshDynamicRoute(RoutePoint& point);

    void onPredelayWave(const WaveInfo& wave, float delay) override;
    void onStartWave(const WaveInfo& wave) override;
    void onFinishWave() override;
    void onFinishWaves() override;
    void createCreep(const std::string& name, RouteSubType lane, int routeIndex, unsigned score, float rate) override;

    // Combat (GameBoardCombat.cpp). Every armed unit keeps the targets still available to it and
    // takes new ones in board order up to its max targets; then it is told its list.
    void refreshTargetsForTowers();
    // Whether the shooter may aim at the target (both exist and differ, the shooter is no creep,
    // the target lives, they are enemies, the target is inside the field and in the shooter's
    // range and layers).
    bool checkAvailableTarget(Unit* target, Unit* shooter) const;
    bool checkTargetByUnitType(const Unit* a, const Unit* b) const;
    // Inside the playing field with a margin of 5.
    bool checkTargetByArea(const Unit* unit) const;
    // Inside the ellipse of that radius around the centre (two thirds as tall as wide).
    bool checkTargetByRadius(const Unit* unit, const engine::Vec2& centre, float radius) const;
    bool checkTargetByUnitLayer(const Unit* target, const Unit* shooter) const;
    // Within the shooter's sector around its facing (no wrap-around at 0/360).
    bool checkTargetBySector(const Unit* target, const Unit* shooter) const;
    // Appends every unit within the ellipse of that radius.
    void getTargetsByRadius(std::vector<IntrusivePtr<Unit>>& list, const engine::Vec2& centre, float radius) const;
    // The shooter's hit on every enemy in its range (and sector when it damages by sector).
    void applyDamageBySector(Unit* shooter);
    // An area kill raises the level score by the victim's strength over the shooter's level.
    void incrementScores(const Unit* shooter, const Unit* victim);
    float getLevelScores() const { return m_levelScore; }
    GameLayerInterface& getLayer() const { return m_layer; }

    // The board the units of the running battle belong to, or null.
    static GameBoard* current();

    // The money towers can be paid with: silver, then the player's gold.
    int getMoneyLevel() const;
    // Takes what silver holds of the amount, the rest from gold (persisted), and shows both
    // deductions at the position unless it is (0, 0).
    void subMoneyLevel(int amount, const engine::Vec2& position);

    bool isGameStarted() const { return m_gameStarted; }
    bool isWaveReleased() const { return m_waveReleased; }
    bool isAllWavesReleased() const { return m_allWavesReleased; }
    // Whether the end of the released wave has been reported; a new creep clears it.
    bool isWaveClearedReported() const { return m_waveCleared; }
    int getStarThreshold(int star) const { return m_stars[star - 1]; }
    int getInitialLives() const { return m_initialLives; }
    const std::vector<IntrusivePtr<Unit>>& getUnits() const { return m_units; }
    const std::vector<PresetUnit>& getPresetUnits() const { return m_presetUnits; }

private:
    void announceWave(const WaveInfo& wave, float delay);
    void stepUnits(float dt);
    int drawingOrder(const Unit& unit) const;

    GameLayerInterface& m_layer;
    int m_levelIndex = -1;
    GameMode m_mode = kGameModeNormal;
    int m_stars[3] = {1, 1, 1};
    int m_initialLives = 0;
    std::vector<TripleRoute> m_routes;
    std::vector<PresetUnit> m_presetUnits;
    std::vector<IntrusivePtr<Unit>> m_units;
    Unit* m_routeUnit = nullptr;
    engine::Vec2 m_routeUnitPosition;
    bool m_gameStarted = false;
    bool m_waveReleased = false;
    bool m_waveCleared = false;
    bool m_allWavesReleased = false;
    // A replay is counted once per battle, at the first wave that reaches half of them.
    bool m_replayCounted = false;
    float m_levelScore = 0;
};
