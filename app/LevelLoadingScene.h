// The screen between the map and a battle: reads the level to learn which units will come,
// loads their atlases into a fresh image group behind a progress bar, shows a hint (the level's
// own, else a rotating one) and opens the battle once the atlases are in and the screen has
// shown for its minimum time.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/BattleLauncher.h"
#include "battle/BattleEnums.h"
#include "battle_ui/GameScene.h"
#include "engine/sprites/ProgressTimer.h"
#include "framework/nodes/NodeExt.h"
#include "framework/nodes/SmartScene.h"

class LevelLoadingScene : public SmartScene, public NodeExt {
public:
    // The screen shows at least this long.
    static constexpr float kMinimumSeconds = 5;

    static IntrusivePtr<LevelLoadingScene> create(int levelIndex, GameMode mode) {
        return make_intrusive<LevelLoadingScene>(levelIndex, mode);
    }
    ~LevelLoadingScene() override;
    using SmartScene::init;
    bool init(int levelIndex, GameMode mode);
    const char* typeName() const override { return "LevelLoadingScene"; }

    bool loadXmlEntity(const std::string& tag, const pugi::xml_node& element) override;
    void update(float dt) override;
    void resourcesDidLoaded() { m_resourcesLoaded = true; }
    // Builds the battle scene and replaces this one by it. A battle that cannot be built is
    // not tried again: one log line, and back to the map.
    void pushGame();

    // Heard with every battle scene this screen opens, before it runs: the executable attaches
    // what follows a battle.
    static void setBattleHook(std::function<void(GameScene&)> hook);

    int getLevelIndex() const { return m_levelIndex; }
    GameMode getMode() const { return m_mode; }
    const BattleLauncher::UnitCounts& getUnitsCount() const { return m_unitsCount; }
    float getElapsed() const { return m_elapsed; }
    engine::ProgressTimer* getProgressBar() const { return m_progress.get(); }

private:
    void buildProgressBar();
    // The level's own hint (what it brings new) when the description has one, else the next of
    // the rolling hints; the rolling counter moves only when a rolling hint shows.
    void buildHint();
    void showHint(const std::string& key);
    void loadResource();

    int m_levelIndex = 0;
    GameMode m_mode = kGameModeNormal;
    IntrusivePtr<engine::ProgressTimer> m_progress;
    float m_elapsed = 0;
    BattleLauncher::UnitCounts m_unitsCount;
    std::vector<BattleLauncher::Atlas> m_sceneAtlases;
    bool m_resourcesLoaded = false;
    // The image group this screen opened belongs to the battle scene once that is made (it
    // closes it, built or not); until then to this screen.
    bool m_groupOpen = false;
    bool m_gameStarted = false;
};
