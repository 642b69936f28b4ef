// The layer that shows one battle: it owns the battle model, builds the map view and the battle
// interface, turns the player's taps into actions on the battle and reacts to what the board reports.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/GameBoard.h"
#include "battle/GameLayerInterface.h"
#include "battle/TowerPlace.h"
#include "battle/Unit.h"
#include "battle_ui/BattleMenuHost.h"
#include "battle_ui/BoxMenu.h"
#include "battle_ui/CameraFlight.h"
#include "battle_ui/MenuCreateTower.h"
#include "battle_ui/MenuTower.h"
#include "battle_ui/MoneyFlyers.h"
#include "battle_ui/Scroller.h"
#include "battle_ui/WaveCallIcons.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/Menu.h"
#include "framework/nodes/NodeExt.h"

class Decoration;

class GameLayer : public engine::Layer, public NodeExt, public GameLayerInterface, public BattleMenuHost {
public:
    // Start and end of a touch closer than this (map space) make a tap.
    static constexpr float kTapDistance = 50.0f;
    static constexpr float kFastTimeRate = 2.5f;
    // The size the screens are designed for: the map's size before a level is built, and the
    // playing field of a level without a background picture.
    static const engine::Size kDesignField;
    // The board never advances by more than this many seconds of normal time in one frame.
    static constexpr float kLongestStep = 1.0f / 30.0f;
    static constexpr float kDefaultWaveCooldown = 20.0f;
    // Z-order of the screen overlay and of the battle menu inside it.
    static constexpr int kInterfaceZ = 9;
    static constexpr int kBattleMenuZ = 99;

    static IntrusivePtr<GameLayer> create() { return make_intrusive<GameLayer>(); }
    // Builds the map holder and becomes the single instance.
    GameLayer();
    ~GameLayer() override;
    bool init() override;
    const char* typeName() const override { return "GameLayer"; }

    static GameLayer* getInstance();
    static bool instanceIsCreate() { return getInstance() != nullptr; }
    GameBoard& getGameBoard() { return m_board; }

    NodeCallback get_callback_by_description(const std::string& description) override;
    virtual float getGameTimeRate() const { return m_gameTimeRate; }
    // Applied to the scheduler at once while the layer is on stage.
    virtual void setGameTimeRate(float rate);
    virtual bool getEnabled() const { return m_enabled; }
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    virtual unsigned getCountUnitsOnLevel() const { return m_countUnitsOnLevel; }
    virtual void setCountUnitsOnLevel(unsigned count) { m_countUnitsOnLevel = count; }
    void menuFastModeEnabled(bool on) { setGameTimeRate(on ? kFastTimeRate : 1.0f); }

    void onEnter() override;
    void onExit() override;
    // Plays min(dt, time scale x 1/30) of game time on the board, in whole battle steps.
    void update(float dt) override;
    // Takes the map, the objects, the tower places and the interface away.
    void clear();

    // What the board calls while it loads and plays the level.
    void loadLevel(int levelIndex, const pugi::xml_node& root) override;
    void excludeTower(const std::string& name) override;
    void unExcludeTower(const std::string& name);
    void addTowerPlace(const TowerPlaseDef& def) override;
    // The new place, or empty when a place already answers a tap at the definition's position.
    IntrusivePtr<TowerPlace> createTowerPlace(const TowerPlaseDef& def);
    void eraseTowerPlace(TowerPlace* place) override;
    void startGame() override;
    void onStartGame() override;
    void createRoutesMarkers(const RoutePoints&, UnitLayer) override {}
    bool createIconForWave(const RoutePoints& lane, const WaveInfo& wave, UnitLayer layer,
                           const std::vector<std::string>& names, float delay) override;
    void onStartWave(const WaveInfo& wave) override;
    void onCreateUnit(engine::Node* unit) override;
    // The node's own z-order, or -y when that is 0; `z` is not used.
    void addObject(engine::Node* node, int z) override;
    void removeObject(engine::Node* node) override;
    // Sends the labels of the amounts to the score panel, from a map point or a screen point.
    void createAddMoneyNode(int silver, int gold, const engine::Vec2& position, bool inMap) override;
    void onWaveFinished() override;
    void onDeathUnit(Unit* unit) override;
    void onDeathCanceled(Unit*) override {}
    void onPlayerDamaged() override {}
    bool isLevelFinishedAllowed() override { return true; }
    void onFinishGame(const FinishLevelParams& results) override;
    // Adds the nodes that draw the shooter's effect to the objects, each at its own z-order.
    void createEffect(Unit* shooter, Unit* target, const std::string& effect) override;

    // What the tower menus and the bonus-item box ask of the battle.
    void createTower(const std::string& name) override;
    void upgradeTower(Unit* unit) override;
    void removeTower(Unit* unit) override;
    int getMoneyLevel() const override { return m_board.getMoneyLevel(); }
    bool isGameStarted() const override { return m_board.isGameStarted(); }
    int getLevelIndex() const override { return m_board.getCurrentLevelIndex(); }
    engine::Vec2 toMapSpace(const engine::Vec2& screenPoint) const override { return screenToMap(screenPoint); }
    bool dispatchTutorialEvent(const std::string& name) override;

    // Map view and queries.
    Scroller* getMainLayer() const { return m_mainLayer.get(); }
    engine::Node* getObjectsNode() const { return m_objects.get(); }
    engine::Node* getInterfaceNode() const { return m_interface.get(); }
    engine::Menu* getBattleMenu() const { return m_battleMenu.get(); }
    MenuCreateTower* getBuildMenu() const { return m_buildMenu.get(); }
    MenuTower* getTowerMenu() const { return m_towerMenu.get(); }
    // The background picture's size, or the design size without one.
    engine::Size getGameArea() const override;
    std::vector<Decoration*> getDecorations(const std::string& name) const;
    // Read from ini/gameparams.xml when the level is built.
    void setMaxScoreForStartWave(int score) { m_maxScoreForStartWave = score; }
    // The level's seconds before a wave may be called.
    float getWaveCooldown() const { return m_waveCooldown; }
    // Map point to screen point and back, through the main layer.
    engine::Vec2 mapToScreen(const engine::Vec2& point) const;
    engine::Vec2 screenToMap(const engine::Vec2& point) const;

    // Tower places.
    const std::vector<IntrusivePtr<TowerPlace>>& getTowerPlaces() const { return m_towerPlaces; }
    int getTowerPlaceIndex(const engine::Vec2& point) override { return towerPlaceIndex(point); }
    int towerPlaceIndex(const engine::Vec2& point) const;
    TowerPlace* getTowerPlaceInLocation(const engine::Vec2& point) const;
    TowerPlace* getSelectedTowerPlaces() override { return m_selectedPlace.get(); }
    void setSelectedTowerPlaces(TowerPlace* place) { m_selectedPlace = IntrusivePtr<TowerPlace>(place); }
    void resetSelectedPlace() { m_selectedPlace.reset(); }
    // Marks the place under the map point; a second tap on the marked place unmarks it.
    void markTowerPlaceOnLocation(const engine::Vec2& point);
    Unit* getSelectedUnit() const { return m_selectedUnit.get(); }

    // Touch routing.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) override {
        onTouchesEnded(touches, event);
    }
    // The nearest unit within its menu radius of the map point that may open a menu, or null.
    Unit* getObjectInLocation(const engine::Vec2& point) const;
    void onClickByObject(Unit* unit);
    void setTouchDisabled();
    void setTouchNormal();
    bool isTouchNormal() const { return m_touchRegistered; }

    // Bonus items: the box's pick waits for the next tap.
    const std::vector<IntrusivePtr<BoxMenu>>& getBoxMenus() const { return m_boxMenus; }
    void createBonusItem(BoxMenu* box, const std::string& name, const engine::Vec2& position);

    // Wave icons and calling waves early.
    const std::vector<IntrusivePtr<WaveIcon>>& getWaveIcons() const { return m_waveCalls.icons(); }
    // Pays the early-start bonus for the part of the countdown left, then lets the wave come.
    void startWave(WaveIcon* icon, float elapsed, float delay);
    void removeIconsForWave();
    void flyCameraAboveMap(const engine::Vec2& point);
    // At the battle's first wave announcement: flies the camera to where the wave enters (which
    // then lets the player touch the map) and emits "level<N>_enter".
    void showEntryOnce(const engine::Vec2& routePoint);

    // Opens the pause window over the battle, unless it is open or the battle menu is hidden.
    void menuPause();

    // Unit-info icons at the right edge, one row per new kind of enemy.
    void showUnitInfoIcon(Unit* unit);
    void moveUnitInfoIcons(engine::Node* removed);

    // Chests: kill counts at which one drops (at most one per battle).
    const std::vector<int>& getChestThresholds() const { return m_chestThresholds; }
    // Called with the map position where a chest drops; the chest icon itself comes later.
    std::function<void(const engine::Vec2&)> onChestDropped;

    // The end of the battle.
    bool isFinished() const { return m_finished; }
    // Creeps killed and towers built in this battle.
    int getKilledCreeps() const { return m_killedCreeps; }
    int getTowersBuilt() const { return m_towersBuilt; }

private:
    struct TouchInfo {
        IntrusivePtr<Unit> object;
        IntrusivePtr<engine::Touch> touch;
        unsigned sequence = 0;
    };

    void createInterface();
    void createBoxMenu();
    void createTowerMenu();
    void createBuildTowerMenu();
    void hideTowerMenu();
    void hideBuildMenu();
    void buildBackground(int levelIndex);
    void buildDecorations(const pugi::xml_node& mode);
    void readGameParams();
    void onClickByTowerPlace(TowerPlace* place);
    void onEmptyTouch(const engine::Vec2& screenPoint);
    void deselectUnit();
    void placePendingBonusItem();
    void computeChestThresholds();
    void openStatisticWindow();
    // Runs the call after `delay` seconds through an action on the layer; a layer that is gone
    // runs nothing.
    void runDelayed(float delay, std::function<void()> call);
    void applyTimeRate();
    // The fires of units burn only while the battle is on stage.
    void showUnitFires(bool visible);
    void showSpeedButtons();
    void emit(const std::string& event) const;

    GameBoard m_board;
    IntrusivePtr<Scroller> m_mainLayer;
    IntrusivePtr<engine::Sprite> m_map;
    engine::Size m_gameArea = kDesignField;
    IntrusivePtr<engine::Node> m_objects;
    IntrusivePtr<engine::Node> m_interface;
    IntrusivePtr<engine::Menu> m_battleMenu;
    IntrusivePtr<MenuCreateTower> m_buildMenu;
    IntrusivePtr<MenuTower> m_towerMenu;
    // Made with the interface, which is its overlay.
    std::optional<MoneyFlyers> m_moneyFlyers;
    std::vector<IntrusivePtr<TowerPlace>> m_towerPlaces;
    IntrusivePtr<TowerPlace> m_selectedPlace;
    IntrusivePtr<Unit> m_selectedUnit;
    float m_gameTimeRate = 1.0f;
    float m_waveCooldown = kDefaultWaveCooldown;
    int m_maxScoreForStartWave = 0;
    std::map<unsigned, TouchInfo> m_touches;
    unsigned m_touchSequence = 0;
    int m_activeTouches = 0;
    bool m_enabled = true;
    bool m_touchRegistered = false;
    IntrusivePtr<engine::EventListenerTouchAllAtOnce> m_touchListener;
    WaveCallIcons m_waveCalls;
    // Made with the map view.
    std::optional<CameraFlight> m_cameraFlight;
    std::vector<IntrusivePtr<BoxMenu>> m_boxMenus;
    std::string m_pendingBonusItem;
    engine::Vec2 m_pendingBonusPosition;
    IntrusivePtr<BoxMenu> m_pendingBonusBox;
    unsigned m_countUnitsOnLevel = 0;
    int m_deadCreeps = 0;
    int m_killedCreeps = 0;
    int m_towersBuilt = 0;
    std::vector<int> m_chestThresholds;
    bool m_finished = false;
    bool m_finishScheduled = false;
    FinishLevelParams m_finishParams;
    std::vector<std::string> m_excludedTowers;
};
