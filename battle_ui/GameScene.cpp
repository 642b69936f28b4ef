#include "battle_ui/GameScene.h"

#include <cstdlib>

#include "battle/BattleNotices.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionSequence.h"
#include "engine/actions/DelayTime.h"
#include "engine/scene/Director.h"
#include "framework/events/EventScene.h"
#include "engine/core/Log.h"
#include "framework/core/SoundControl.h"
#include "framework/loader/DocumentFile.h"
#include "framework/loader/xmlLoader.h"
#include "framework/resources/ImageManager.h"

namespace {
GameScene* g_scene = nullptr;
}  // namespace

GameScene* GameScene::getInstance() { return g_scene; }

GameScene::~GameScene() {
    // The battle layer goes first: its units hold pictures of the level's atlases.
    resetMainLayer(nullptr);
    m_layer.reset();
    ImageManager::shared().pop();
    if (g_scene == this) g_scene = nullptr;
    if (BattleSceneLink::current() == this) BattleSceneLink::install(nullptr);
}

bool GameScene::init(int levelIndex, GameMode mode) {
    g_scene = this;
    BattleSceneLink::install(this);
    m_levelIndex = levelIndex;
    m_mode = mode;
    // Without its map a battle would have no waves and never end.
    const std::string map = "ini/maps/map" + std::to_string(levelIndex) + ".xml";
    if (!isFileExist(map)) {
        engine::log("GameScene: level %d has no map file %s", levelIndex, map.c_str());
        return false;
    }
    m_layer = GameLayer::create();
    if (!m_layer || !SmartScene::init(m_layer.get())) return false;
    setShadowResource("game::square.png");
    addScorePanel();
    m_layer->getGameBoard().loadLevel(levelIndex, mode);
    playBattleMusic();
    return true;
}

void GameScene::restartLevel() {
    BattleNotices::shared().levelRestarted();
    const int level = m_layer->getGameBoard().getCurrentLevelIndex();
    const GameMode mode = m_layer->getGameBoard().getGameMode();
    const unsigned count = m_layer->getCountUnitsOnLevel();
    m_layer->clear();
    resetMainLayer(nullptr);
    m_layer.reset();
    if (m_scores) m_scores->removeFromParent();
    m_scores.reset();
    m_layer = GameLayer::create();
    if (!m_layer) return;
    m_layer->setCountUnitsOnLevel(count);
    resetMainLayer(m_layer.get());
    addScorePanel();
    m_layer->getGameBoard().loadLevel(level, mode);
    playBattleMusic();
}

void GameScene::addScorePanel() {
    xmlLoader::bookDirectory(m_layer.get());
    m_scores = ScoresNode::create();
    xmlLoader::unbookDirectory(m_layer.get());
    if (m_scores) addChild(m_scores.get(), 9);
}

void GameScene::exit() {
    if (onExitBattle) {
        onExitBattle();
        return;
    }
    IntrusivePtr<engine::Scene> map = EventScene::GetScene ? EventScene::GetScene("map") : nullptr;
    if (map) engine::Director::getInstance().replaceScene(map.get());
}

void GameScene::showVictoryLayer(engine::Layer* layer) {
    pushLayer(layer, true, false);
    const int z = getMainLayer() ? getMainLayer()->getLocalZOrder() + 1 : 1;
    layer->setLocalZOrder(z);
    // The window came down to its shadow's depth; the shadow, added after it, would cover it.
    if (engine::Sprite* shadow = getTopShadow()) shadow->setLocalZOrder(z - 1);
}

void GameScene::showBattleResult(engine::Layer* window, const FinishLevelParams& results) {
    if (window) {
        showVictoryLayer(window);
        runAction(engine::Sequence::create(
                      engine::DelayTime::create(2.9f).get(),
                      engine::CallFunc::create([] { BattleNotices::shared().tutorialEvent("level_stat_didshow"); }).get())
                      .get());
    }
    if (onBattleFinished) onBattleFinished(results);
}

void GameScene::playBattleMusic() {
    // No draw of the battle: the pick comes from the shared generator, not the battle's stream,
    // and is drawn even without a sound control, so the shared sequence stays the same.
    const char* track = lrand48() % 2 == 1 ? "##music_battle1##" : "##music_battle2##";
    if (SoundControl* sound = soundControl()) sound->playMusic(track, true);
}
