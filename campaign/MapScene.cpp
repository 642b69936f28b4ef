#include "campaign/MapScene.h"

#include "battle_ui/ScoreLayer.h"
#include "campaign/EveryDayAward.h"
#include "engine/core/Log.h"
#include "framework/loader/xmlLoader.h"
#include "storage/UserData.h"

namespace {
const char kTopPanel[] = "ini/layers/top_panel.xml";
constexpr float kShadowOpacity = 168;
constexpr int kPanelZOrder = 99;
}  // namespace

bool MapScene::init(int kind) {
    // Only the map of islands exists; the older map of the first kind is not part of the game.
    if (kind != kIslandMap) engine::log("MapScene: map kind %d is the map of islands here", kind);
    m_map = MapLayer2::create();
    if (!m_map || !SmartScene::init(m_map.get())) return false;
    setOpacityShadowFade(kShadowOpacity);
    addScorePanel();
    // The rate-me window joins here once it exists.
    return true;
}

void MapScene::onEnter() {
    SmartScene::onEnter();
    // The counter of the tutorial that introduces the quests and the daily award.
    if (UserData::shared().get<int>("tutorialmap_quest_1", 0) <= 0) return;
    if (IntrusivePtr<EveryDayAward> award = EveryDayAward::create(false)) pushLayer(award.get(), true, false);
}

void MapScene::addScorePanel() {
    IntrusivePtr<ScoreLayer> panel = ScoreLayer::create();
    if (!panel) return;
    xmlLoader::bookDirectory(m_map.get());
    panel->load(kTopPanel);
    xmlLoader::unbookDirectory(m_map.get());
    addChild(panel.get(), kPanelZOrder);
}
