// The layer that shows one battle: it owns the battle model and the parts of the battle screen,
// each with its own state (map view, tower places, tower menus, touches, overlay, bonus-item box,
// wave calls, camera flight, chest drop, speed, outcome), and is their face towards the board,
// the menus and the scene; it wires them together and emits the battle's tutorial events.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/GameBoard.h"
#include "battle/GameLayerInterface.h"
#include "battle_ui/BattleMapView.h"
#include "battle_ui/BattleMenuHost.h"
#include "battle_ui/BattleOutcome.h"
#include "battle_ui/BattleOverlay.h"
#include "battle_ui/BattleSpeed.h"
#include "battle_ui/BattleTouches.h"
#include "battle_ui/BonusItemBoxes.h"
#include "battle_ui/CameraFlight.h"
#include "battle_ui/ChestDrop.h"
#include "battle_ui/MapTaps.h"
#include "battle_ui/TowerMenus.h"
#include "battle_ui/TowerPlaceList.h"
#include "battle_ui/WaveCallIcons.h"
#include "battle_ui/WaveCallRules.h"
#include "engine/scene/Layer.h"
#include "framework/nodes/NodeExt.h"
#include "framework/widgets/LayerBlur.h"

class GameLayer : public engine::Layer,
                  public NodeExt,
                  public LayerBlur,
                  public GameLayerInterface,
                  public BattleMenuHost {
public:
    static constexpr float kFastTimeRate = BattleSpeed::kFastRate;
    static constexpr float kDefaultWaveCooldown = WaveCallRules::kDefaultCooldown;

    static IntrusivePtr<GameLayer> create() { return make_intrusive<GameLayer>(); }
    // Builds the map view and becomes the single instance.
    GameLayer();
    ~GameLayer() override;
    bool init() override;
    const char* typeName() const override { return "GameLayer"; }
    // Drawn blurred (when its description turns "useblur" on) while a window over it pauses it.
    void visit(engine::Renderer* renderer, const engine::AffineTransform& transform, uint32_t flags) override {
        visitWithBlur(renderer, transform, flags);
    }

    static GameLayer* getInstance();
    static bool instanceIsCreate() { return getInstance() != nullptr; }
    // Runs whenever a battle layer is made, before anything of it loads: the application lets
    // the item shop set the bonus items' level macros there.
    static void setBuildHook(std::function<void()> hook);
    GameBoard& getGameBoard() { return m_board; }

    NodeCallback get_callback_by_description(const std::string& description) override;
    virtual float getGameTimeRate() const { return m_speed.rate(); }
    // Applied to the scheduler at once while the layer is on stage.
    virtual void setGameTimeRate(float rate) { m_speed.setRate(rate); }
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
    void excludeTower(const std::string& name) override { m_menus.excludeTower(name); }
    void unExcludeTower(const std::string& name) { m_menus.unExcludeTower(name); }
    void addTowerPlace(const TowerPlaseDef& def) override { createTowerPlace(def); }
    // The new place, or empty when a place already answers a tap at the definition's position.
    IntrusivePtr<TowerPlace> createTowerPlace(const TowerPlaseDef& def) { return m_places.create(def); }
    void eraseTowerPlace(TowerPlace* place) override;
    void startGame() override;
    void onStartGame() override;
    void createRoutesMarkers(const RoutePoints&, UnitLayer) override {}
    bool createIconForWave(const RoutePoints& lane, const WaveInfo& wave, UnitLayer layer,
                           const std::vector<std::string>& names, float delay) override;
    void onStartWave(const WaveInfo& wave) override;
    void onCreateUnit(engine::Node* unit) override;
    // The node's own z-order, or -y when that is 0; `z` is not used.
    void addObject(engine::Node* node, int /*z*/) override { m_map.addObject(node); }
    void removeObject(engine::Node* node) override { m_map.removeObject(node); }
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
    void createTower(const std::string& name) override { m_board.createTower(name); }
    void upgradeTower(Unit* unit) override { m_board.upgradeTower(unit); }
    void removeTower(Unit* unit) override;
    int getMoneyLevel() const override { return m_board.getMoneyLevel(); }
    bool isGameStarted() const override { return m_board.isGameStarted(); }
    int getLevelIndex() const override { return m_board.getCurrentLevelIndex(); }
    engine::Vec2 toMapSpace(const engine::Vec2& screenPoint) const override { return screenToMap(screenPoint); }
    bool dispatchTutorialEvent(const std::string& name) override;

    // Map view and queries.
    Scroller* getMainLayer() const { return &m_map.scroller(); }
    engine::Node* getObjectsNode() const { return m_map.objects(); }
    engine::Node* getInterfaceNode() const { return &m_overlay->node(); }
    engine::Menu* getBattleMenu() const { return &m_overlay->battleMenu(); }
    MenuCreateTower* getBuildMenu() const { return m_menus.buildMenu(); }
    MenuTower* getTowerMenu() const { return m_menus.towerMenu(); }
    // The background picture's size, or the design size without one.
    engine::Size getGameArea() const override { return m_map.gameArea(); }
    std::vector<Decoration*> getDecorations(const std::string& name) const { return m_map.decorations(name); }
    // Read from ini/gameparams.xml when the level is built.
    void setMaxScoreForStartWave(int score) { m_waveRules.setMaxBonus(score); }
    // The level's seconds before a wave may be called.
    float getWaveCooldown() const { return m_waveRules.cooldown(); }
    // Map point to screen point and back, through the main layer.
    engine::Vec2 mapToScreen(const engine::Vec2& point) const { return m_map.mapToScreen(point); }
    engine::Vec2 screenToMap(const engine::Vec2& point) const { return m_map.screenToMap(point); }

    // Tower places.
    const std::vector<IntrusivePtr<TowerPlace>>& getTowerPlaces() const { return m_places.all(); }
    int getTowerPlaceIndex(const engine::Vec2& point) override { return m_places.indexAt(point); }
    TowerPlace* getTowerPlaceInLocation(const engine::Vec2& point) const { return m_places.at(point); }
    TowerPlace* getSelectedTowerPlaces() override { return m_places.marked(); }
    void setSelectedTowerPlaces(TowerPlace* place) { m_places.setMarked(place); }
    void resetSelectedPlace() { m_places.resetMarked(); }
    // Marks the place under the map point; a second tap on the marked place unmarks it.
    void markTowerPlaceOnLocation(const engine::Vec2& point) { m_taps.markTowerPlace(point); }
    Unit* getSelectedUnit() const { return m_menus.selectedUnit(); }

    // Touch routing.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) override {
        if (m_enabled) m_touches.began(touches);
    }
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) override {
        if (m_enabled) m_touches.moved(touches);
    }
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) override {
        if (m_enabled) m_touches.ended(touches);
    }
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) override {
        onTouchesEnded(touches, event);
    }
    // The nearest unit within its menu radius of the map point that may open a menu, or null.
    Unit* getObjectInLocation(const engine::Vec2& point) const { return m_map.unitWithMenuAt(point); }
    void onClickByObject(Unit* unit) { m_taps.clickObject(unit); }
    void setTouchDisabled() { m_touches.stopListening(); }
    void setTouchNormal() { m_touches.listen(); }
    bool isTouchNormal() const { return m_touches.isListening(); }

    // Bonus items: the box's pick waits for the next tap.
    const std::vector<IntrusivePtr<BoxMenu>>& getBoxMenus() const { return m_bonusItems.boxes(); }
    void createBonusItem(BoxMenu* box, const std::string& name, const engine::Vec2& position) {
        m_bonusItems.hold(box, name, position);
    }

    // Wave icons and calling waves early.
    const std::vector<IntrusivePtr<WaveIcon>>& getWaveIcons() const { return m_waveCalls.icons(); }
    // Pays the early-start bonus for the part of the countdown left, then lets the wave come.
    void startWave(WaveIcon* icon, float elapsed, float delay);
    void removeIconsForWave() { m_waveCalls.removeAll(); }
    void flyCameraAboveMap(const engine::Vec2& point) { m_cameraFlight.flyAbove(point, getGameArea().height); }
    // At the battle's first wave announcement: flies the camera to where the wave enters (which
    // then lets the player touch the map) and emits "level<N>_enter".
    void showEntryOnce(const engine::Vec2& routePoint);
    // The first level's first wave icon tells a new player that tapping it starts the wave.
    void hintWaveIcon(WaveIcon& icon);

    // "showunitinfo": the window "ini/unitinfo/<sender's name>.xml" over the battle.
    void showUnitInfo(engine::Ref* sender);
    // Opens the pause window over the battle, unless it is open or the battle menu is hidden.
    void menuPause();

    // Unit-info icons at the right edge, one row per new kind of unit, the rest waiting in turn.
    void showUnitInfoIcon(Unit* unit) { m_overlay->notices().showIcon(unit); }
    void moveUnitInfoIcons(engine::Node* removed) { m_overlay->notices().moveIcons(removed); }
    size_t waitingUnitInfoIcons() const { return m_overlay->notices().waitingCount(); }

    // Chests: kill counts at which one drops (at most one per battle); the installed
    // ChestDropHook makes the chest.
    const std::vector<int>& getChestThresholds() const { return m_chests.thresholds(); }

    // The end of the battle.
    bool isFinished() const { return m_outcome.isFinished(); }
    // Creeps killed and towers built in this battle.
    int getKilledCreeps() const { return m_outcome.killedCreeps(); }
    int getTowersBuilt() const { return m_outcome.towersBuilt(); }

protected:
    // A modal window (pause, result, a unit's page) sends the layer off stage while it stays drawn.
    bool isBlurNow() const override { return !isRunning(); }
    void visitPlain(engine::Renderer* renderer, const engine::AffineTransform& transform, uint32_t flags) override {
        engine::Layer::visit(renderer, transform, flags);
    }

private:
    void createInterface();
    // Stops the battle and shows the result window.
    void openStatisticWindow();
    // Runs the call after `delay` seconds through an action on the layer; a layer that is gone
    // runs nothing.
    void runDelayed(float delay, std::function<void()> call);
    void emit(const std::string& event) const;

    // Set first: the build hook runs before the parts below are made.
    [[maybe_unused]] bool m_hookRan;
    GameBoard m_board;
    BattleMapView m_map;
    TowerPlaceList m_places;
    TowerMenus m_menus;
    BonusItemBoxes m_bonusItems;
    MapTaps m_taps;
    BattleTouches m_touches;
    BattleSpeed m_speed;
    WaveCallIcons m_waveCalls;
    WaveCallRules m_waveRules;
    CameraFlight m_cameraFlight;
    ChestDrop m_chests;
    BattleOutcome m_outcome;
    // Made with the interface, in init().
    std::optional<BattleOverlay> m_overlay;
    bool m_enabled = true;
    unsigned m_countUnitsOnLevel = 0;
};
