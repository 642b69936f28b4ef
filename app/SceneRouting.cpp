/*
 * Matches the name exactly, case included, and builds the scene for it, "game0" being level 0 in
 * normal mode; callers must handle null.
 */
#include "app/SceneRouting.h"

#include "app/LevelLoadingScene.h"
#include "campaign/MapScene.h"
#include "gear/GarageScene.h"
#include "gear/InventoryScene.h"

IntrusivePtr<engine::Scene> buildScene(const std::string& name) {
    if (name == "map") return MapScene::create(MapScene::kIslandMap);
    if (name == "game0") return LevelLoadingScene::create(0, kGameModeNormal);
    if (name == "garage") return GarageScene::create();
    if (name == "inventory") return InventoryScene::create();
    return nullptr;
}
