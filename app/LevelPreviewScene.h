// The scene a level opens in until the battle screen exists: the level's map picture from its atlas, and a log of what the level file holds.
#pragma once

#include "battle/BattleEnums.h"
#include "engine/Sprite.h"
#include "framework/SmartScene.h"

class LevelPreviewScene : public SmartScene {
public:
    static IntrusivePtr<LevelPreviewScene> create(int levelIndex, GameMode mode) {
        return make_intrusive<LevelPreviewScene>(levelIndex, mode);
    }
    ~LevelPreviewScene() override;
    using SmartScene::init;
    // Opens an image group for the level's atlas (dropped with the scene), as the battle will.
    bool init(int levelIndex, GameMode mode);
    const char* typeName() const override { return "LevelPreviewScene"; }

    int getLevelIndex() const { return m_levelIndex; }
    GameMode getGameMode() const { return m_mode; }
    // The level's background, null when its atlas or frame is missing.
    engine::Sprite* getMapSprite() const { return m_map.get(); }

private:
    void logLevelFile() const;

    int m_levelIndex = 0;
    GameMode m_mode = kGameModeNormal;
    bool m_imageGroupOpen = false;
    IntrusivePtr<engine::Sprite> m_map;
};
