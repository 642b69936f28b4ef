// The battle model: turns a level file into routes, places, preset units and waves, runs the units frame by frame and rates and records the battle at its end.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "battle/BattleClock.h"
#include "battle/BattleEnums.h"
#include "battle/FinishLevelParams.h"
#include "battle/SpareVectors.h"
#include "battle/TowerPlaseDef.h"
#include "battle/TripleRoute.h"
#include "battle/Unit.h"
#include "battle/WaveListener.h"
#include "engine/core/IntrusivePtr.h"
#include "engine/scene/Node.h"
#include "framework/values/RandomStream.h"

class GameLayerInterface;
class TowerPlace;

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
    // Its draws come from a stream of its own seeded with the run's seed (getRandomSeed), which
    // the game's random helpers draw from while the board lives: saves, pictures and anything
    // else that draws from the shared generator leave the battle's draws alone, and every
    // battle of a run, a restarted one too, draws as the first did.
    explicit GameBoard(GameLayerInterface& layer);
    ~GameBoard() override;
    GameBoard(const GameBoard&) = delete;
    GameBoard& operator=(const GameBoard&) = delete;

    virtual const std::vector<TripleRoute>& getCreepsRoutes() const { return m_routes; }
    virtual void setCreepsRoutes(const std::vector<TripleRoute>& routes) { m_routes = routes; }
    virtual GameMode getGameMode() const { return m_mode; }
    virtual int getCurrentLevelIndex() const { return m_levelIndex; }
    virtual bool getIsGameFinished() const { return m_gameFinished; }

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
    // Plays `seconds` more of game time in whole steps of the clock (the rest waits for the next
    // call): each step is the clock's timers before the update, one update, the timers after it.
    void advance(float seconds);
    // The battle's steps and the timers that run on them.
    BattleClock& getClock() { return m_clock; }
    // One battle step: the waves; once a wave has started, the target refresh (until the end),
    // the preset units, every unit and dying unit, kills, revivals and escapes, then the end of
    // the wave and of the battle.
    void update(float dt);
    // Appends the unit (a base unit instead becomes the base and gives its "levelhealth" in
    // lives), notes a route unit, hands it to the battle layer and runs its "oncreate".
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
    // New targets of the shooter in board order, until it has `wanted`.
    void addTargetsInRange(Unit* shooter, std::vector<IntrusivePtr<Unit>>& targets, size_t wanted) const;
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

    // The battle loop and its outcome (GameBoardLoop.cpp).
    // Pays the kill, tells the battle layer, drops the unit from every target list and starts
    // its death; the unit must already be off the units.
    void preDeath(Unit* unit);
    // Takes n lives (gives them back for a negative n), never below 0, and tells the layer and
    // the base unit.
    void onPlayerDamaged(int lives);
    // After a fully released wave: no creep left on the board; the layer hears of it once.
    bool checkWaveFinished();
    // Ends the battle when the lives are gone, or every wave is out and no creep is left, and
    // the layer allows it.
    bool checkGameFinished();
    // Stops every unit and, the first time, rates the battle and records it.
    void onFinishGame();
    // Records the stars for the difficulty factor and reports the end.
    void event_levelFinished();
    // 3, 2 or 1 stars for lives reaching the third, second or first threshold, else 0.
    int starsForLives(int lives) const;
    const FinishLevelParams& getResults() const { return m_results; }
    const std::vector<IntrusivePtr<Unit>>& getDyingUnits() const { return m_dying; }
    Unit* getBaseUnit() const { return m_baseUnit.get(); }
    // Kept as a named hook: nothing in the game fills the hero slot.
    Unit* getHero() const { return m_hero.get(); }
    // Kept as named hooks that do nothing: activating a place and stopping need no work of the board.
    void activateTowerPlace(TowerPlace* /*place*/) {}
    void stop() {}

    // Building, upgrading and selling towers (GameBoardTowers.cpp).
    // A level-1 tower of that name on the selected place, paid silver first; empty without a
    // selected place, without the money or without a unit file.
    IntrusivePtr<Unit> createTower(const std::string& name);
    // The unit ini/units/towers/<name><level>.xml; an upgrade takes over the parent's timer and kills.
    IntrusivePtr<Unit> buildTower(const std::string& name, unsigned level, Unit* parent);
    // The tower's next level in its place; empty without the money or the unit file.
    IntrusivePtr<Unit> upgradeTower(Unit* tower);
    // Sells the tower for its refund and puts the place back.
    void removeTower(Unit* tower);
    bool isTowerPlace(const engine::Vec2& position);
    // The battle layer brackets its step and drawing with these; the model needs no lock.
    void lock() {}
    void unlock() {}

    // Creeps summoned on a route and bonus items (GameBoardSpawn.cpp).
    // A creep that walks the route from the position on.
    void createCreep(const std::string& name, const RoutePoints& route, const engine::Vec2& position, unsigned score,
                     float rate);
    // Drops the item's units around the position, the later ones after their intervals; false
    // when the position is not near a route of the item's layer.
    bool createBonusItem(const engine::Vec2& position, const std::string& name);

    // The board the units of the running battle belong to, or null.
    static GameBoard* current();

    // The money towers can be paid with: silver, then the player's gold.
    int getMoneyLevel() const;
    // Takes what silver holds of the amount, the rest from gold (persisted), and shows both
    // deductions at the position unless it is (0, 0).
    void subMoneyLevel(int amount, const engine::Vec2& position);

    bool isGameStarted() const { return m_gameStarted; }
    bool isAllWavesReleased() const { return m_allWavesReleased; }
    int getStarThreshold(int star) const { return m_stars[star - 1]; }
    int getInitialLives() const { return m_initialLives; }
    const std::vector<IntrusivePtr<Unit>>& getUnits() const { return m_units; }
    const std::vector<PresetUnit>& getPresetUnits() const { return m_presetUnits; }
    // The route a creep of that layer and route index walks (as `getRandomRoute` picks it), or
    // null when no route has the layer.
    const TripleRoute* routeFor(UnitLayer layer, int index) const;

private:
    // Marks the routes and offers the wave's icon; true when an icon now waits for the player.
    bool announceWave(const WaveInfo& wave, float delay);
    void killAndRevive(const std::vector<IntrusivePtr<Unit>>& killed);
    bool hasCreeps() const;
    bool isDying(const Unit* unit) const;
    // Every unit that aims at the unit forgets it.
    void forgetTarget(Unit* unit);
    void recordOutcome(int stars, bool won);
    // Whether a new creep has health (after its strength rate); one log line naming the unit
    // and the running wave when it has none.
    bool hasHealth(const Unit& creep, const std::string& name) const;
    void appendCreep(const IntrusivePtr<Unit>& creep);
    // Appends the unit to the units, marked as listed.
    void listUnit(const IntrusivePtr<Unit>& unit);
    void createBonusItemUnit(const std::string& name, const engine::Vec2& position, int level);
    void stepUnits(float dt);
    int drawingOrder(const Unit& unit) const;

    GameLayerInterface& m_layer;
    BattleClock m_clock;
    RandomStream m_random;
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
    // Whether the end of the released wave has been reported; a new creep clears it.
    bool m_waveCleared = false;
    bool m_allWavesReleased = false;
    // A replay is counted once per battle, at the first wave that reaches half of them.
    bool m_replayCounted = false;
    float m_levelScore = 0;
    std::vector<IntrusivePtr<Unit>> m_dying;
    IntrusivePtr<Unit> m_baseUnit;
    IntrusivePtr<Unit> m_hero;
    bool m_gameFinished = false;
    FinishLevelParams m_results;
    // The lists of one frame: the units stepped, killed, escaped and targeted.
    SpareVectors<IntrusivePtr<Unit>> m_spareLists;
};
