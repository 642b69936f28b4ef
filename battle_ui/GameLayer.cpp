#include "battle_ui/GameLayer.h"

#include <algorithm>

#include "battle/BattleAccounts.h"
#include "battle/BattleNotices.h"
#include "battle/Decoration.h"
#include "battle/LevelParams.h"
#include "battle/WaveGenerator.h"
#include "battle/WaveInfo.h"
#include "battle_ui/BattleSceneLink.h"
#include "battle_ui/GamePauseLayer.h"
#include "battle_ui/IndicatorNode.h"
#include "battle_ui/ShootsEffects.h"
#include "battle_ui/UnitInfo.h"
#include "battle_ui/VictoryMenu.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/ActionSequence.h"
#include "engine/actions/DelayTime.h"
#include "engine/core/ClampedCast.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/sprites/PictureRandom.h"
#include "framework/core/SoundControl.h"
#include "framework/core/UserValueStore.h"
#include "framework/events/SoundEffectPlayer.h"
#include "framework/loader/DataPath.h"
#include "framework/loader/DocumentFile.h"
#include "framework/loader/xmlLoader.h"
#include "framework/nodes/NodePath.h"
#include "framework/nodes/SmartScene.h"
#include "framework/resources/ImageManager.h"
#include "framework/values/ValueConversions.h"
#include "framework/values/ValueRange.h"

namespace {

GameLayer* g_instance = nullptr;

constexpr const char* kPauseWindow = "ini/gamescene/pause.xml";
constexpr const char* kUnitInfoFolder = "ini/unitinfo/";
constexpr const char* kUnitInfoIconName = "unitinfo";
constexpr float kUnitInfoRightInset = 50;
constexpr float kUnitInfoTop = 550;
constexpr float kUnitInfoRow = 75;

engine::Scheduler& scheduler() { return *engine::Director::getInstance().getScheduler(); }

std::string storedValue(const std::string& key) {
    UserValueStore* store = userValueStore();
    return store ? store->getValue(key) : std::string();
}

void storeValue(const std::string& key, const std::string& value) {
    if (UserValueStore* store = userValueStore()) store->setValue(key, value);
}

void playSound(const std::string& name) {
    if (SoundEffectPlayer* player = soundEffectPlayer()) player->playEffect(name, false, 1.f);
}

float distance(const engine::Vec2& a, const engine::Vec2& b) { return (a - b).length(); }

// Silver paid at most for calling a wave early, as much as a wave's kills may pay.
constexpr ValueRange<int> kStartWaveBonusRange{0, 1000000};
// Seconds before the next wave may be called, within an hour like every battle time.
constexpr ValueRange<float> kWaveCooldownRange{0, 3600};

}  // namespace

const engine::Size GameLayer::kDesignField(1024, 768);

GameLayer* GameLayer::getInstance() { return g_instance; }

GameLayer::GameLayer()
    : m_board(*this),
      m_waveCalls(m_board.getClock(), [this](WaveIcon* icon, float elapsed, float delay) { startWave(icon, elapsed, delay); }) {
    const engine::Size view = engine::Director::getInstance().getVisibleSize();
    m_mainLayer = Scroller::create();
    m_mainLayer->setName("mainlayer");
    m_mainLayer->setVisibled(view);
    m_mainLayer->setMaxScale(1.5f);
    addChild(m_mainLayer.get());
    m_objects = engine::Node::create();
    m_objects->setName("objects");
    m_mainLayer->addChild(m_objects.get(), 1);
    m_mainLayer->setContentSize(kDesignField);
    m_mainLayer->setAnchorPoint(engine::Vec2::ZERO);
    // Landed above where the first wave enters, the map is the player's.
    m_cameraFlight.emplace(*m_mainLayer, [this] {
        setTouchNormal();
        m_battleMenu->setEnabled(true);
    });
    g_instance = this;
    BattleMenuHost::install(this);
    // Every unit of the battle shows its health in a bar of its own.
    Unit::setHealthIndicatorFactory(
        [](Unit& unit) -> IntrusivePtr<engine::Node> { return IndicatorNode::listenTo(unit); });
    setName("gamelayer");
}

GameLayer::~GameLayer() {
    if (g_instance == this) {
        g_instance = nullptr;
        Unit::setHealthIndicatorFactory(nullptr);
    }
    if (&BattleMenuHost::shared() == this) BattleMenuHost::install(nullptr);
    setTouchDisabled();
    m_board.clear();
    ShootsEffectsClear();
    removeAllChildren();
    scheduler().setTimeScale(1.0f);
}

bool GameLayer::init() {
    if (!engine::Layer::init()) return false;
    xmlLoader::bookDirectory(this);
    m_touchListener = engine::EventListenerTouchAllAtOnce::create();
    m_touchListener->onTouchesBegan = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesBegan(t, e); };
    m_touchListener->onTouchesMoved = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesMoved(t, e); };
    m_touchListener->onTouchesEnded = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesEnded(t, e); };
    m_touchListener->onTouchesCancelled = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
        onTouchesCancelled(t, e);
    };
    createInterface();
    NodeExt::load("ini/gamescene", "scene.xml");
    runEvent("oncreate");
    storeValue("lastgameresult", "0");
    xmlLoader::unbookDirectory(this);
    return true;
}

void GameLayer::createInterface() {
    m_interface = engine::Node::create();
    m_interface->setName("interface");
    addChild(m_interface.get(), kInterfaceZ);
    m_battleMenu = engine::Menu::create();
    m_battleMenu->setName("menu");
    m_battleMenu->setEnabled(false);
    m_battleMenu->setPosition(engine::Vec2::ZERO);
    m_interface->addChild(m_battleMenu.get(), kBattleMenuZ);
    m_moneyFlyers.emplace(*m_mainLayer, *m_interface);
    createBoxMenu();
    createTowerMenu();
    createBuildTowerMenu();
}

void GameLayer::createBoxMenu() {
    IntrusivePtr<BoxMenu> box = BoxMenu::create("ini/gamescene/skillsmenu.xml");
    if (!box) return;
    box->itemRequest().add(reinterpret_cast<std::intptr_t>(this),
                           [this](BoxMenu* sender, const std::string& name, const engine::Vec2& point) {
                               createBonusItem(sender, name, point);
                           });
    box->runOnClock(m_board.getClock());
    addChild(box.get());
    m_boxMenus.push_back(box);
}

void GameLayer::createTowerMenu() {
    m_towerMenu = MenuTower::create();
    if (!m_towerMenu) return;
    m_towerMenu->setGlobalZOrder(99999.0f);
    m_towerMenu->disappearance();
    m_mainLayer->addChild(m_towerMenu.get(), 999999);
}

void GameLayer::createBuildTowerMenu() {
    m_buildMenu = MenuCreateTower::create();
    if (!m_buildMenu) return;
    m_buildMenu->setGlobalZOrder(99999.0f);
    m_buildMenu->setPosition(engine::Vec2::ZERO);
    m_buildMenu->disappearance();
    m_buildMenu->setExcludedTowers(m_excludedTowers);
    m_interface->addChild(m_buildMenu.get(), 999999);
}

void GameLayer::hideTowerMenu() {
    if (m_towerMenu) m_towerMenu->disappearance();
}

void GameLayer::hideBuildMenu() {
    if (m_buildMenu) m_buildMenu->disappearance();
}

NodeCallback GameLayer::get_callback_by_description(const std::string& description) {
    if (description == "timefast") return [this](engine::Ref*) { menuFastModeEnabled(true); };
    if (description == "timenorm") return [this](engine::Ref*) { menuFastModeEnabled(false); };
    if (description == "pause") return [this](engine::Ref*) { menuPause(); };
    // These open screens of their own, which the battle does not have yet.
    for (const char* later : {"wiki", "showunitinfo", "itemshop", "shop"}) {
        if (description == later) {
            return [later](engine::Ref*) { engine::log("battle: the \"%s\" screen is not available yet", later); };
        }
    }
    return NodeExt::get_callback_by_description(description);
}

void GameLayer::menuPause() {
    auto* scene = dynamic_cast<SmartScene*>(engine::Director::getInstance().getRunningScene());
    if (!scene || scene->getChildByName("pause")) return;
    for (const char* window : {"itemshop", "bank"}) {
        if (engine::Node* open = scene->getChildByName(window)) open->removeFromParent();
    }
    if (!m_battleMenu->isVisible()) return;
    IntrusivePtr<GamePauseLayer> pause = GamePauseLayer::create(kPauseWindow);
    if (!pause) return;
    pause->setName("pause");
    scene->pushLayer(pause.get(), true, false);
}

void GameLayer::setGameTimeRate(float rate) {
    m_gameTimeRate = rate;
    showSpeedButtons();
    applyTimeRate();
}

void GameLayer::applyTimeRate() {
    if (isRunning()) scheduler().setTimeScale(m_gameTimeRate);
}

void GameLayer::showSpeedButtons() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return;
    const bool fast = m_gameTimeRate != 1.0f;
    if (engine::Node* button = getNodeByPath(scene, "scorepanel/menu/timefast")) button->setVisible(!fast);
    if (engine::Node* button = getNodeByPath(scene, "scorepanel/menu/timenorm")) button->setVisible(fast);
}

void GameLayer::onEnter() {
    engine::Layer::onEnter();
    scheduler().setTimeScale(m_gameTimeRate);
    if (SoundControl* sound = soundControl()) sound->resumeAllEffects();
    showUnitFires(true);
}

void GameLayer::onExit() {
    scheduler().setTimeScale(1.0f);
    engine::Layer::onExit();
    if (SoundControl* sound = soundControl()) sound->pauseAllEffects();
    showUnitFires(false);
}

void GameLayer::showUnitFires(bool visible) {
    if (!m_objects) return;
    for (engine::Node* child : m_objects->getChildren()) {
        if (!dynamic_cast<Unit*>(child)) continue;
        if (engine::Node* fire = child->getChildByName("fire")) fire->setVisible(visible);
    }
}

void GameLayer::update(float dt) {
    m_board.lock();
    m_board.advance(std::min(dt, scheduler().getTimeScale() * kLongestStep));
    m_board.unlock();
}

void GameLayer::clear() {
    if (m_map) m_map->removeFromParent();
    m_map.reset();
    if (m_objects) {
        m_objects->removeAllChildren();
        m_objects->removeFromParent();
    }
    m_objects.reset();
    ShootsEffectsClear();
    m_towerPlaces.clear();
    m_selectedPlace.reset();
    m_selectedUnit.reset();
    m_touches.clear();
    removeIconsForWave();
    if (m_towerMenu) {
        m_towerMenu->setUnit({});
        m_towerMenu->disappearance();
    }
    unscheduleUpdate();
    removeAllChildren();
}

// ---- Level view ----

void GameLayer::loadLevel(int levelIndex, const pugi::xml_node& root) {
    buildBackground(levelIndex);
    const std::string modeName = gameModeToStr(m_board.getGameMode());
    const pugi::xml_node mode = root.child(modeName.c_str()) ? root.child(modeName.c_str()) : root;
    buildDecorations(root);
    m_waveCooldown = checkedAttribute(mode, "wave_cooldown", kDefaultWaveCooldown, kWaveCooldownRange);
    readGameParams();
    m_board.startGame();
}

void GameLayer::buildBackground(int levelIndex) {
    const std::string atlas = "map" + std::to_string(levelIndex + 1);
    const std::string picture = atlas + "::" + atlas + ".jpg";
    m_map = ImageManager::shared().sprite(picture);
    m_gameArea = m_map ? m_map->getContentSize() : engine::Size();
    if (m_map) {
        m_map->setAnchorPoint(engine::Vec2::ZERO);
        m_map->setGlobalZOrder(-2.0f);
        m_mainLayer->addChild(m_map.get(), -1);
    }
    if (m_gameArea.width <= 0 || m_gameArea.height <= 0) {
        // Towers aim only inside the field: a field of no size would let none of them fire.
        engine::log("level [%d] has no background picture [%s]; the field is %gx%g", levelIndex, picture.c_str(),
                    static_cast<double>(kDesignField.width), static_cast<double>(kDesignField.height));
        m_gameArea = kDesignField;
    }
    m_mainLayer->setContent(m_gameArea);
    m_mainLayer->setBottomBorder(-72);
    m_mainLayer->setScroll(0.1f, engine::Vec2::ZERO);
    m_mainLayer->setScrollPosition({0, -1000});
    m_mainLayer->update(0);
}

void GameLayer::buildDecorations(const pugi::xml_node& root) {
    for (const pugi::xml_node& element : root.child("decorations").children()) {
        if (element.type() != pugi::node_element) continue;
        IntrusivePtr<Decoration> decoration = Decoration::createFromXmlNode(element);
        if (!decoration) continue;
        const int z = decoration->getLocalZOrder();
        addObject(decoration.get(), 0);
        if (z != 0) {
            decoration->setLocalZOrder(z);
            decoration->runEvent("onstart");
        }
    }
}

void GameLayer::readGameParams() {
    const auto doc = loadDoc("ini/gameparams.xml");
    const pugi::xml_node root = doc ? doc->document_element() : pugi::xml_node();
    for (const pugi::xml_node& child : root.children()) {
        if (std::string(child.attribute("name").as_string()) == "max_score_for_start_wave") {
            m_maxScoreForStartWave = checkedAttribute(child, "value", 0, kStartWaveBonusRange);
        }
    }
}

engine::Size GameLayer::getGameArea() const { return m_gameArea; }

std::vector<Decoration*> GameLayer::getDecorations(const std::string& name) const {
    std::vector<Decoration*> found;
    for (const auto& child : m_objects->getChildren()) {
        auto* decoration = dynamic_cast<Decoration*>(child);
        if (decoration && decoration->getName() == name) found.push_back(decoration);
    }
    return found;
}

engine::Vec2 GameLayer::mapToScreen(const engine::Vec2& point) const { return m_mainLayer->convertToWorldSpace(point); }

engine::Vec2 GameLayer::screenToMap(const engine::Vec2& point) const { return m_mainLayer->convertToNodeSpace(point); }

void GameLayer::addObject(engine::Node* node, int) {
    if (!m_objects || !node) return;
    const int z = node->getLocalZOrder();
    m_objects->addChild(node, z != 0 ? z : engine::clampedCast<int>(-node->getPositionY()));
}

void GameLayer::removeObject(engine::Node* node) {
    if (m_objects && node && node->getParent() == m_objects.get()) m_objects->removeChild(node, true);
}

void GameLayer::excludeTower(const std::string& name) {
    if (m_buildMenu) m_buildMenu->addExludedTower(name);
    m_excludedTowers.push_back(name);
}

void GameLayer::unExcludeTower(const std::string& name) {
    // Only the build menu forgets the name; the layer's own list keeps it.
    if (m_buildMenu) m_buildMenu->removeExludedTower(name);
}

// ---- Tower places ----

void GameLayer::addTowerPlace(const TowerPlaseDef& def) { createTowerPlace(def); }

IntrusivePtr<TowerPlace> GameLayer::createTowerPlace(const TowerPlaseDef& def) {
    if (getTowerPlaceInLocation(def.position)) return {};
    IntrusivePtr<TowerPlace> place = TowerPlace::create(def);
    if (!place) return {};
    m_towerPlaces.push_back(place);
    addObject(place.get(), 0);
    return place;
}

void GameLayer::eraseTowerPlace(TowerPlace* place) {
    const auto it = std::find_if(m_towerPlaces.begin(), m_towerPlaces.end(),
                                 [place](const auto& held) { return held.get() == place; });
    if (it != m_towerPlaces.end()) {
        removeObject(place);
        m_towerPlaces.erase(it);
        m_selectedPlace.reset();
    }
    markTowerPlaceOnLocation({-9999, -9999});
}

int GameLayer::towerPlaceIndex(const engine::Vec2& point) const {
    int best = -1;
    float bestDistance = 999999;
    for (size_t i = 0; i < m_towerPlaces.size(); ++i) {
        float d = 0;
        if (m_towerPlaces[i]->checkClick(point, d) && d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

TowerPlace* GameLayer::getTowerPlaceInLocation(const engine::Vec2& point) const {
    const int index = towerPlaceIndex(point);
    return index < 0 ? nullptr : m_towerPlaces[static_cast<size_t>(index)].get();
}

void GameLayer::markTowerPlaceOnLocation(const engine::Vec2& point) {
    const IntrusivePtr<TowerPlace> previous = m_selectedPlace;
    m_selectedPlace = IntrusivePtr<TowerPlace>(getTowerPlaceInLocation(point));
    if (m_selectedPlace == previous || (!m_selectedPlace && previous)) {
        hideBuildMenu();
        m_selectedPlace.reset();
    }
    if (previous) previous->unselected();
    if (!m_selectedPlace) return;
    m_selectedPlace->selected();
    onClickByTowerPlace(m_selectedPlace.get());
    hideTowerMenu();
    if (m_selectedPlace->getActive() && m_buildMenu) {
        m_buildMenu->appearance();
        m_buildMenu->setClickPoint(m_selectedPlace->getPosition());
    }
}

void GameLayer::onClickByTowerPlace(TowerPlace* place) {
    emit("level_selectplace_" + place->getName());
    playSound("##select_place##");
}

// ---- Touches ----

void GameLayer::setTouchDisabled() {
    if (!m_touchListener || !m_touchRegistered) return;
    m_touchListener->setEnabled(false);
    engine::Director::getInstance().getEventDispatcher()->removeEventListener(m_touchListener.get());
    m_touchRegistered = false;
}

void GameLayer::setTouchNormal() {
    setTouchDisabled();
    if (!m_touchListener) return;
    engine::Director::getInstance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_touchListener.get(),
                                                                                                 this);
    m_touchListener->setEnabled(true);
    m_touchRegistered = true;
}

void GameLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (!m_enabled) return;
    ++m_activeTouches;
    if (m_mainLayer->touchesBegan(touches)) return;
    for (engine::Touch* touch : touches) {
        Unit* object = getObjectInLocation(screenToMap(touch->getLocation()));
        if (!object) continue;
        m_touches[static_cast<unsigned>(touch->getID())] =
            TouchInfo{IntrusivePtr<Unit>(object), IntrusivePtr<engine::Touch>(touch), ++m_touchSequence};
    }
}

void GameLayer::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (m_enabled) m_mainLayer->touchesMoved(touches);
}

void GameLayer::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (!m_enabled || m_activeTouches == 0) return;
    const IntrusivePtr<GameLayer> keepAlive(this);
    if (m_mainLayer->touchesEnded(touches)) {
        m_pendingBonusItem.clear();
    } else {
        placePendingBonusItem();
        for (engine::Touch* touch : touches) {
            const TouchInfo& info = m_touches[static_cast<unsigned>(touch->getID())];
            const engine::Vec2 end = screenToMap(touch->getLocation());
            const engine::Vec2 start = screenToMap(touch->getStartLocation());
            Unit* object = getObjectInLocation(end);
            if (distance(start, end) < kTapDistance) {
                if (object && object == info.object.get()) {
                    onClickByObject(object);
                } else {
                    hideTowerMenu();
                    onEmptyTouch(touch->getLocation());
                }
                markTowerPlaceOnLocation(end);
            }
            if (!object) m_selectedUnit.reset();
        }
    }
    for (engine::Touch* touch : touches) m_touches.erase(static_cast<unsigned>(touch->getID()));
    m_activeTouches = std::max(0, m_activeTouches - 1);
}

Unit* GameLayer::getObjectInLocation(const engine::Vec2& point) const {
    Unit* nearest = nullptr;
    float nearestDistance = 0;
    for (const auto& child : m_objects->getChildren()) {
        auto* unit = dynamic_cast<Unit*>(child);
        if (!unit) continue;
        const ParamCollection& params = unit->getParamCollection();
        if (params.count("showmenu") && !strToBool(params.at("showmenu"))) continue;
        const float radius = params.count("menutowerradiusactivete") ? strTo<float>(params.at("menutowerradiusactivete")) : 50.0f;
        const float d = distance(unit->getPosition(), point);
        if (d < radius && (!nearest || d < nearestDistance)) {
            nearest = unit;
            nearestDistance = d;
        }
    }
    return nearest;
}

void GameLayer::onClickByObject(Unit* unit) {
    if (unit->getType() != kUnitTypeTower && unit->getType() != kUnitTypeBase) return;
    const bool showMenu = strToBool(unit->getParamCollection().get("showmenu", "yes"));
    if (!showMenu || unit == m_selectedUnit.get()) {
        deselectUnit();
        hideTowerMenu();
    } else if (m_towerMenu) {
        m_towerMenu->setUnit(IntrusivePtr<Unit>(unit));
        if (m_towerMenu->getSellButton()) m_towerMenu->getSellButton()->setVisible(unit->getType() != kUnitTypeBase);
        m_towerMenu->appearance();
        m_selectedUnit = IntrusivePtr<Unit>(unit);
    }
    emit("level_selecttower");
}

void GameLayer::deselectUnit() {
    if (m_selectedUnit) m_selectedUnit->runEvent("ondeselect");
    m_selectedUnit.reset();
}

void GameLayer::onEmptyTouch(const engine::Vec2& screenPoint) {
    IntrusivePtr<engine::Sprite> mark = ImageManager::shared().sprite("game::empty_touch.png");
    if (!mark) return;
    mark->setPosition(screenPoint);
    mark->setScale(0);
    addChild(mark.get(), kInterfaceZ);
    mark->runAction(engine::Spawn::create(
                        engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.0f).get(),
                                                 engine::RemoveSelf::create().get())
                            .get(),
                        engine::FadeTo::create(0.5f, 128).get())
                        .get());
}

// ---- Bonus items ----

void GameLayer::createBonusItem(BoxMenu* box, const std::string& name, const engine::Vec2& position) {
    m_pendingBonusItem = name;
    m_pendingBonusPosition = position;
    m_pendingBonusBox = IntrusivePtr<BoxMenu>(box);
}

void GameLayer::placePendingBonusItem() {
    if (m_pendingBonusItem.empty()) return;
    const IntrusivePtr<BoxMenu> box = std::move(m_pendingBonusBox);
    const std::string name = std::move(m_pendingBonusItem);
    m_pendingBonusBox.reset();
    m_pendingBonusItem.clear();
    if (m_board.createBonusItem(m_pendingBonusPosition, name) && box) box->itemWasCreated(name);
}

// ---- Waves ----

void GameLayer::startGame() {
    setEnabled(true);
    scheduleUpdate();
}

void GameLayer::onStartGame() {
    computeChestThresholds();
    const int level = m_board.getCurrentLevelIndex();
    runDelayed(0.5f, [this, level] {
        emit("level_start");
        emit("level_start_" + std::to_string(level));
    });
}

bool GameLayer::createIconForWave(const RoutePoints& lane, const WaveInfo& wave, UnitLayer layer,
                                  const std::vector<std::string>&, float delay) {
    const engine::Vec2 routePoint = lane.empty() ? engine::Vec2::ZERO : lane.front().position;
    const bool shown = m_waveCalls.add(*m_interface, routePoint, delay, m_waveCooldown, layer);
    // Without its pictures the icon cannot be tapped or count down; the board lets the wave
    // come by itself, and the map still goes to the player.
    showEntryOnce(routePoint);
    if (shown) emit("level_waveicon" + std::to_string(wave.index));
    return shown;
}

void GameLayer::showEntryOnce(const engine::Vec2& routePoint) {
    if (!m_cameraFlight->flyToEntryOnce(routePoint, getGameArea().height)) return;
    emit("level" + std::to_string(m_board.getCurrentLevelIndex()) + "_enter");
}

void GameLayer::flyCameraAboveMap(const engine::Vec2& point) { m_cameraFlight->flyAbove(point, getGameArea().height); }

void GameLayer::startWave(WaveIcon* icon, float elapsed, float delay) {
    const IntrusivePtr<GameLayer> keepAlive(this);
    if (delay > 0.001f) {
        const float remaining = 1.0f - std::clamp(elapsed / delay, 0.0f, 1.0f);
        const int bonus = engine::clampedCast<int>(remaining * static_cast<float>(m_maxScoreForStartWave));
        if (bonus >= 1) {
            BattleAccounts::shared().change(ScoreCounter::kSilver, bonus, false);
            createAddMoneyNode(bonus, 0, icon ? icon->getPosition() : engine::Vec2::ZERO, false);
        }
    }
    WaveGenerator::shared().resume();
    removeIconsForWave();
    emit("level" + std::to_string(m_board.getCurrentLevelIndex()) + "_startwave");
}

void GameLayer::removeIconsForWave() { m_waveCalls.removeAll(); }

void GameLayer::onStartWave(const WaveInfo& wave) {
    if (wave.index == 0) {
        for (const auto& box : m_boxMenus) {
            box->activate();
            if (m_board.getCurrentLevelIndex() != 0) box->openPanel();
        }
    }
    emit("level_startwave" + std::to_string(wave.index));
    emit("level" + std::to_string(m_board.getCurrentLevelIndex()) + "_startwave" +
         std::to_string(WaveGenerator::shared().getWaveIndex()));
    playSound("##wave_start##");
}

void GameLayer::onWaveFinished() {
    emit("level_finishwave" + std::to_string(WaveGenerator::shared().getWaveIndex()));
    m_waveCalls.activateAll();
}

// ---- Units, money, chests ----

void GameLayer::onCreateUnit(engine::Node* node) {
    auto* unit = dynamic_cast<Unit*>(node);
    if (!unit) return;
    if (unit->getType() == kUnitTypeTower) {
        ++m_towersBuilt;
        emit("level_buildtower");
    }
    const std::string& name = unit->getName();
    if (!isPlainDataName(name) || !isFileExist(kUnitInfoFolder + name + ".xml")) return;
    const std::string flag = "showunitinfo_" + name;
    if (strToBool(storedValue(flag))) return;
    showUnitInfoIcon(unit);
    storeValue(flag, "yes");
    const std::string created = storedValue("createdunits");
    storeValue("createdunits", created.empty() ? name : created + "," + name);
}

void GameLayer::showUnitInfoIcon(Unit* unit) {
    size_t row = 0;
    for (const auto& child : m_interface->getChildren()) row += child->getName() == kUnitInfoIconName;
    const float width = engine::Director::getInstance().getVisibleSize().width;
    xmlLoader::macros::set("infoicon_posx", toStr(width - kUnitInfoRightInset));
    xmlLoader::macros::set("infoicon_posy", toStr(kUnitInfoTop - kUnitInfoRow * static_cast<float>(row)));
    IntrusivePtr<UnitInfo> icon = UnitInfo::create(unit->getName());
    xmlLoader::macros::erase("infoicon_posx");
    xmlLoader::macros::erase("infoicon_posy");
    if (!icon) return;
    icon->setName(kUnitInfoIconName);
    icon->setPosition(unit->getPosition());
    m_interface->addChild(icon.get());
    icon->appearance();
}

void GameLayer::moveUnitInfoIcons(engine::Node* removed) {
    const float width = engine::Director::getInstance().getVisibleSize().width;
    float row = 0;
    for (const auto& child : m_interface->getChildren()) {
        if (child == removed || child->getName() != kUnitInfoIconName) continue;
        const engine::Vec2 target(width - kUnitInfoRightInset, kUnitInfoTop - kUnitInfoRow * row++);
        child->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f).get(),
                                                  engine::EaseBackOut::create(engine::MoveTo::create(0.5f, target).get()).get())
                             .get());
    }
}

void GameLayer::createAddMoneyNode(int silver, int gold, const engine::Vec2& position, bool inMap) {
    if (m_moneyFlyers) m_moneyFlyers->fly(silver, gold, position, inMap);
}

void GameLayer::computeChestThresholds() {
    m_deadCreeps = 0;
    m_chestThresholds.clear();
    const int low = static_cast<int>(static_cast<float>(m_countUnitsOnLevel) * 0.25f);
    const int high = static_cast<int>(static_cast<float>(m_countUnitsOnLevel) * 0.25f * 3.0f);
    // The engine's generator: which kill drops the chest is no draw of the battle.
    m_chestThresholds.push_back(engine::PictureRandom::global().intInRange(low, high));
}

void GameLayer::onDeathUnit(Unit* unit) {
    if (!unit || unit->getType() != kUnitTypeCreep) return;
    ++m_killedCreeps;
    if (m_board.getCurrentLevelIndex() == 0) return;
    ++m_deadCreeps;
    if (m_chestThresholds.empty() || m_chestThresholds.front() > m_deadCreeps) return;
    m_chestThresholds.erase(m_chestThresholds.begin());
    if (onChestDropped) onChestDropped(unit->getPosition());
}

// ---- End of the battle ----

void GameLayer::onFinishGame(const FinishLevelParams& results) {
    m_finished = true;
    m_finishParams = results;
    hideBuildMenu();
    hideTowerMenu();
    setTouchDisabled();
    m_gameTimeRate = 1.0f;
    scheduler().setTimeScale(1.0f);
    m_battleMenu->setEnabled(false);
    const bool won = results.livesLeft > 0;
    playSound(won ? "##finish_level_win##" : "##finish_level_fail##");
    const int level = m_board.getCurrentLevelIndex();
    if (won) {
        emit("level_finished");
        emit("level_finished_" + std::to_string(level));
    }
    storeValue("lastgameresult", won ? "2" : "1");
    if (m_finishScheduled) return;
    m_finishScheduled = true;
    runDelayed(1.0f, [this] { openStatisticWindow(); });
}

void GameLayer::createEffect(Unit* shooter, Unit* target, const std::string& effect) {
    for (const auto& node : ShootsEffectsCreate(shooter, target, effect)) {
        const int z = node->getLocalZOrder();
        addObject(node.get(), z);
        node->setLocalZOrder(z);
    }
}

void GameLayer::runDelayed(float delay, std::function<void()> call) {
    runAction(engine::Sequence::create(engine::DelayTime::create(delay).get(),
                                       engine::CallFunc::create(std::move(call)).get())
                  .get());
}

void GameLayer::openStatisticWindow() {
    unscheduleUpdate();
    const bool won = m_finishParams.livesLeft > 0;
    const unsigned gold = LevelParams::shared().getAwardGold(m_board.getCurrentLevelIndex(), m_finishParams.stars,
                                                             m_board.getGameMode() == kGameModeHard);
    IntrusivePtr<VictoryMenu> menu = VictoryMenu::create(won, static_cast<int>(gold), m_finishParams.stars);
    if (BattleSceneLink* scene = BattleSceneLink::current()) scene->showBattleResult(menu.get(), m_finishParams);
}

void GameLayer::emit(const std::string& event) const { BattleNotices::shared().tutorialEvent(event); }

bool GameLayer::dispatchTutorialEvent(const std::string& name) {
    emit(name);
    return false;
}

void GameLayer::createTower(const std::string& name) { m_board.createTower(name); }

void GameLayer::upgradeTower(Unit* unit) { m_board.upgradeTower(unit); }

void GameLayer::removeTower(Unit* unit) {
    m_board.removeTower(unit);
    m_selectedUnit.reset();
}
