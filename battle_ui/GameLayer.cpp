/*
 * Connects the battle model to the screen: the board calls in with level, wave, unit and finish
 * news, and the layer passes it to the parts that keep the matching state. The constructor builds
 * most parts, init() adds the overlay, boxes and menus, and loadLevel() starts the board after the
 * map and wave rules are read. The first wave announcement starts the camera flight, whose landing
 * turns on touches and the battle menu. From startGame() until openStatisticWindow() or clear(),
 * update() steps the board.
 */
#include "battle_ui/GameLayer.h"

#include <algorithm>
#include <functional>

#include "battle/BattleAccounts.h"
#include "battle/BattleNotices.h"
#include "battle/WaveGenerator.h"
#include "battle/WaveInfo.h"
#include "battle_ui/BoxMenu.h"
#include "battle_ui/GamePauseLayer.h"
#include "battle_ui/IndicatorNode.h"
#include "battle_ui/ShootsEffects.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionSequence.h"
#include "engine/actions/DelayTime.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "framework/core/SoundControl.h"
#include "framework/core/UserValueStore.h"
#include "framework/events/SoundEffectPlayer.h"
#include "framework/loader/DataPath.h"
#include "framework/loader/xmlLoader.h"
#include "framework/nodes/SmartScene.h"

namespace {

// Under the first wave icon of the first level: what tapping it does.
constexpr const char* kWaveIconHint = "ini/gamescene/waveicon_hint.xml";

// Not owned; the layer made last is the one found here.
GameLayer* g_instance = nullptr;

constexpr const char* kPauseWindow = "ini/gamescene/pause.xml";
// The board never advances by more than this many seconds of normal time in one frame.
constexpr float kLongestStep = 1.0f / 30.0f;

engine::Scheduler& scheduler() { return *engine::Director::getInstance().getScheduler(); }

void playSound(const std::string& name) {
    if (SoundEffectPlayer* player = soundEffectPlayer()) player->playEffect(name, false, 1.f);
}

}  // namespace

GameLayer* GameLayer::getInstance() { return g_instance; }

namespace {

std::function<void()>& buildHook() {
    // A static inside the function is made on first use, so the hook can be set at any point of
    // program start.
    static std::function<void()> hook;
    return hook;
}

// Runs before the layer's parts are made: they load descriptions that may read what it sets.
bool runBuildHook() {
    // Calling an empty std::function throws, hence the test. The result only gives the constructor
    // a value to initialize m_hookRan with.
    if (buildHook()) buildHook()();
    return true;
}

}  // namespace

void GameLayer::setBuildHook(std::function<void()> hook) { buildHook() = std::move(hook); }

// Members are made in the order the header declares them, not the order of this list. m_taps takes
// references to the menus and boxes, and m_waveCalls takes the board's clock, so those
// declarations have to stay ahead of them.
GameLayer::GameLayer()
    : m_hookRan(runBuildHook()),
      m_board(*this),
      m_map(*this),
      m_places(m_map),
      m_taps(*this, m_map, m_places, m_menus, m_bonusItems, m_board),
      m_touches(*this, m_map, m_taps),
      m_speed(*this),
      m_waveCalls(m_board.getClock(), [this](WaveIcon* icon, float elapsed, float delay) { startWave(icon, elapsed, delay); }),
      // Landed above where the first wave enters, the map is the player's.
      m_cameraFlight(m_map.scroller(), [this] {
          setTouchNormal();
          // m_overlay is empty until init() has run, so no flight may land before that.
          m_overlay->battleMenu().setEnabled(true);
      }) {
    g_instance = this;
    BattleMenuHost::install(this);
    // Every unit of the battle shows its health in a bar of its own.
    Unit::setHealthIndicatorFactory(
        [](Unit& unit) -> IntrusivePtr<engine::Node> { return IndicatorNode::listenTo(unit); });
    setName("gamelayer");
}

GameLayer::~GameLayer() {
    // A newer battle layer may already have taken over; its instance pointer and health bar
    // factory must then stay. The menu host is tested separately below for the same reason.
    if (g_instance == this) {
        g_instance = nullptr;
        Unit::setHealthIndicatorFactory(nullptr);
    }
    if (&BattleMenuHost::shared() == this) BattleMenuHost::install(nullptr);
    setTouchDisabled();
    // The board refers back to this layer, so it is cleared here while the map and the other
    // members still exist; they are destroyed after this body.
    m_board.clear();
    ShootsEffectsClear();
    removeAllChildren();
}

bool GameLayer::init() {
    if (!engine::Layer::init()) return false;
    // Paired with unbookDirectory() below. The early return stands before the booking, so a failed
    // init leaves nothing booked.
    xmlLoader::bookDirectory(this);
    createInterface();
    NodeExt::load("ini/gamescene", "scene.xml");
    runEvent("oncreate");
    if (UserValueStore* store = userValueStore()) store->setValue("lastgameresult", "0");
    xmlLoader::unbookDirectory(this);
    return true;
}

void GameLayer::createInterface() {
    // Comes first because the menus below are created on the overlay's node.
    m_overlay.emplace(*this, m_map.scroller());
    m_bonusItems.create(*this, m_board.getClock(), [this](BoxMenu* box, const std::string& name, const engine::Vec2& at) {
        createBonusItem(box, name, at);
    });
    m_menus.create(m_map.scroller(), m_overlay->node());
}

NodeCallback GameLayer::get_callback_by_description(const std::string& description) {
    if (description == "timefast") return [this](engine::Ref*) { menuFastModeEnabled(true); };
    if (description == "timenorm") return [this](engine::Ref*) { menuFastModeEnabled(false); };
    if (description == "pause") return [this](engine::Ref*) { menuPause(); };
    if (description == "showunitinfo") return [this](engine::Ref* sender) { showUnitInfo(sender); };
    if (description == "itemshop") return [](engine::Ref*) { BoxMenu::openItemShop(); };
    // These open screens of their own, which the battle does not have yet.
    for (const char* later : {"wiki", "shop"}) {
        if (description == later) {
            // Capturing the bare pointer is enough: it points to a string literal, which outlives
            // the callback.
            return [later](engine::Ref*) { engine::log("battle: the \"%s\" screen is not available yet", later); };
        }
    }
    return NodeExt::get_callback_by_description(description);
}

void GameLayer::showUnitInfo(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    const std::string name = node ? node->getName() : std::string();
    // The sender's name becomes part of a file path, so a name that fails this check opens
    // nothing.
    if (!isPlainDataName(name)) return;
    IntrusivePtr<engine::Layer> window = xmlLoader::load_node<engine::Layer>("ini/unitinfo/" + name + ".xml");
    auto* scene = dynamic_cast<SmartScene*>(getScene());
    if (window && scene) scene->pushLayer(window.get(), true, false);
}

void GameLayer::menuPause() { GamePauseLayer::openOverRunningScene(kPauseWindow, m_overlay->battleMenu().isVisible()); }

void GameLayer::onEnter() {
    engine::Layer::onEnter();
    m_speed.onStage(true);
    if (SoundControl* sound = soundControl()) sound->resumeAllEffects();
    m_map.showUnitFires(true);
}

void GameLayer::onExit() {
    m_speed.onStage(false);
    engine::Layer::onExit();
    if (SoundControl* sound = soundControl()) sound->pauseAllEffects();
    m_map.showUnitFires(false);
}

void GameLayer::update(float dt) {
    m_board.lock();
    // At time scale 1 a frame of 0.1 s advances the board by only about 0.033 s; at time scale 2
    // the limit doubles to about 0.067 s. After a long frame the battle therefore falls behind
    // instead of jumping ahead.
    m_board.advance(std::min(dt, scheduler().getTimeScale() * kLongestStep));
    m_board.unlock();
}

void GameLayer::clear() {
    // The parts let go of what they hold before removeAllChildren() takes the nodes away. The
    // update stays off until startGame() schedules it again.
    m_map.clear();
    ShootsEffectsClear();
    m_places.clear();
    m_menus.clear();
    m_touches.clear();
    removeIconsForWave();
    unscheduleUpdate();
    removeAllChildren();
}

// ---- Level view ----

void GameLayer::loadLevel(int levelIndex, const pugi::xml_node& root) {
    m_map.buildBackground(levelIndex);
    const std::string modeName = gameModeToStr(m_board.getGameMode());
    // A level may carry a child element named after the game mode with its own wave rules; without
    // one they are read from the root. Decorations come from the root in both cases.
    const pugi::xml_node mode = root.child(modeName.c_str()) ? root.child(modeName.c_str()) : root;
    m_map.buildDecorations(root);
    m_waveRules.read(mode);
    m_board.startGame();
}

// ---- Tower places ----

void GameLayer::eraseTowerPlace(TowerPlace* place) {
    m_places.erase(place);
    // The point lies far outside the map, so the marking after an erase should find no place
    // there.
    markTowerPlaceOnLocation({-9999, -9999});
}

// ---- Waves ----

void GameLayer::startGame() {
    setEnabled(true);
    scheduleUpdate();
}

void GameLayer::onStartGame() {
    // The unit count must have been set through setCountUnitsOnLevel() by now; with its initial 0
    // both bounds of the draw would be 0.
    m_chests.drawThreshold(m_countUnitsOnLevel);
    const int level = m_board.getCurrentLevelIndex();
    runDelayed(0.5f, [this, level] {
        emit("level_start");
        emit("level_start_" + std::to_string(level));
    });
}

bool GameLayer::createIconForWave(const RoutePoints& lane, const WaveInfo& wave, UnitLayer layer,
                                  const std::vector<std::string>&, float delay) {
    // A lane without points falls back to the origin for both the icon and the camera flight.
    const engine::Vec2 routePoint = lane.empty() ? engine::Vec2::ZERO : lane.front().position;
    const bool shown = m_waveCalls.add(m_overlay->node(), routePoint, delay, m_waveRules.cooldown(), layer);
    // Without its pictures the icon cannot be tapped or count down; the board lets the wave
    // come by itself, and the map still goes to the player.
    showEntryOnce(routePoint);
    if (!shown) return false;
    // back() is the icon just added, which holds only because add() answered true.
    if (wave.index == 0 && m_board.getCurrentLevelIndex() == 0) hintWaveIcon(*m_waveCalls.icons().back());
    emit("level_waveicon" + std::to_string(wave.index));
    return true;
}

void GameLayer::hintWaveIcon(WaveIcon& icon) {
    IntrusivePtr<engine::Node> hint = xmlLoader::load_node(kWaveIconHint);
    // As a child of the icon's item, the hint moves and goes away with it.
    if (hint && icon.getIconItem()) icon.getIconItem()->addChild(hint.get());
}

void GameLayer::showEntryOnce(const engine::Vec2& routePoint) {
    // Later waves and further lanes stop here, so the enter event goes out once per layer.
    if (!m_cameraFlight.flyToEntryOnce(routePoint, getGameArea().height)) return;
    emit("level" + std::to_string(m_board.getCurrentLevelIndex()) + "_enter");
}

void GameLayer::startWave(WaveIcon* icon, float elapsed, float delay) {
    // Holds a reference until the function returns, in case something called below drops the last
    // other one.
    const IntrusivePtr<GameLayer> keepAlive(this);
    const int bonus = m_waveRules.bonusFor(elapsed, delay);
    // A bonus below 1 pays nothing and shows no label. The icon sits in the overlay, so its
    // position is passed as a screen point, not a map point.
    if (bonus >= 1) {
        BattleAccounts::shared().change(ScoreCounter::kSilver, bonus, false);
        createAddMoneyNode(bonus, 0, icon ? icon->getPosition() : engine::Vec2::ZERO, false);
    }
    WaveGenerator::shared().resume();
    // Takes away all wave icons, including the one passed in, so icon must not be used after this.
    removeIconsForWave();
    emit("level" + std::to_string(m_board.getCurrentLevelIndex()) + "_startwave");
}

void GameLayer::onStartWave(const WaveInfo& wave) {
    if (wave.index == 0) m_bonusItems.openForFirstWave(m_board.getCurrentLevelIndex() == 0);
    emit("level_startwave" + std::to_string(wave.index));
    // This event is numbered by the generator's own wave index, while the one above uses the index
    // of the wave passed in.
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
        m_outcome.countTower();
        emit("level_buildtower");
    }
    m_overlay->notices().noticeUnit(unit);
}

void GameLayer::createAddMoneyNode(int silver, int gold, const engine::Vec2& position, bool inMap) {
    // The overlay is made in init(); a payment shown before that is skipped instead of reading an
    // empty optional.
    if (m_overlay) m_overlay->money().fly(silver, gold, position, inMap);
}

void GameLayer::onDeathUnit(Unit* unit) {
    // Only creeps count as kills and towards the chest; other units leave both counts alone.
    if (!unit || unit->getType() != kUnitTypeCreep) return;
    m_outcome.countKill();
    // The values fill ChestDropHook::Site by position, so their order must follow its fields.
    m_chests.onCreepKilled({m_board.getCurrentLevelIndex(), unit->getPosition(), getGameArea(), m_map.scroller()});
}

void GameLayer::createEffect(Unit* shooter, Unit* target, const std::string& effect) {
    for (const auto& node : ShootsEffectsCreate(shooter, target, effect)) {
        const int z = node->getLocalZOrder();
        addObject(node.get(), z);
        // addObject() ignores the z passed in and replaces a z-order of 0 with -y. A node with z 0
        // at y 300 would end up at -300, so its own value is put back.
        node->setLocalZOrder(z);
    }
}

void GameLayer::removeTower(Unit* unit) {
    m_board.removeTower(unit);
    // Follows the removal so that the menus do not go on pointing at the tower just sold or taken
    // away.
    m_menus.forgetSelectedUnit();
}

// ---- End of the battle ----

void GameLayer::onFinishGame(const FinishLevelParams& results) {
    m_menus.hideBuildMenu();
    m_menus.hideTowerMenu();
    setTouchDisabled();
    m_speed.reset();
    m_overlay->battleMenu().setEnabled(false);
    // No window is scheduled when finish() answers false. Otherwise the board keeps advancing for
    // the second of delay, until openStatisticWindow() stops the update.
    if (m_outcome.finish(results, m_board.getCurrentLevelIndex())) runDelayed(1.0f, [this] { openStatisticWindow(); });
}

void GameLayer::openStatisticWindow() {
    unscheduleUpdate();
    m_outcome.showResult(m_board.getCurrentLevelIndex(), m_board.getGameMode());
}

void GameLayer::runDelayed(float delay, std::function<void()> call) {
    runAction(engine::Sequence::create(engine::DelayTime::create(delay).get(),
                                       engine::CallFunc::create(std::move(call)).get())
                  .get());
}

void GameLayer::emit(const std::string& event) const { BattleNotices::shared().tutorialEvent(event); }

bool GameLayer::dispatchTutorialEvent(const std::string& name) { return BattleNotices::shared().tutorialEvent(name); }
