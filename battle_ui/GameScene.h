// The scene of one battle: the battle layer as main layer, the score panel above it, the level
// loaded into the board and the battle music playing. It closes the image group of the level's atlases.
#pragma once

#include <functional>

#include "battle/BattleEnums.h"
#include "battle_ui/BattleSceneLink.h"
#include "battle_ui/GameLayer.h"
#include "battle_ui/ScoresNode.h"
#include "framework/nodes/SmartScene.h"

class GameScene : public SmartScene, public BattleSceneLink {
public:
    static IntrusivePtr<GameScene> create(int levelIndex, GameMode mode) {
        return make_intrusive<GameScene>(levelIndex, mode);
    }
    ~GameScene() override;
    using SmartScene::init;
    bool init(int levelIndex, GameMode mode);
    const char* typeName() const override { return "GameScene"; }

    // The battle scene that exists, or null.
    static GameScene* getInstance();

    GameLayer* getGameLayer() const { return m_layer.get(); }
    int getLevelIndex() const { return m_levelIndex; }
    GameMode getGameMode() const { return m_mode; }

    // The same level from the start, with a fresh battle layer.
    void restartLevel() override;
    // Leaves the battle for a new campaign map, built through the scene router.
    void exit() override;
    void moveUnitInfoIcons(engine::Node* removed) override { m_layer->moveUnitInfoIcons(removed); }
    // When set, exit() calls it instead of opening the map: a battle the executable opened directly.
    std::function<void()> onExitBattle;
    // Heard when the result window opens; the executable decides what follows a battle.
    std::function<void(const FinishLevelParams&)> onBattleFinished;
    // Shows the result (or another window) over the battle.
    void showVictoryLayer(engine::Layer* layer);
    void showBattleResult(engine::Layer* window, const FinishLevelParams& results) override;

private:
    static void playBattleMusic();
    // The score panel over the battle, built with the battle layer as callback directory.
    void addScorePanel();

    IntrusivePtr<GameLayer> m_layer;
    IntrusivePtr<ScoresNode> m_scores;
    int m_levelIndex = 0;
    GameMode m_mode = kGameModeNormal;
};
