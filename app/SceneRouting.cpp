#include "app/SceneRouting.h"

#include <map>

#include "app/LevelLoadingScene.h"
#include "campaign/MapScene.h"
#include "engine/core/Log.h"
#include "gear/GarageScene.h"

namespace {

// The routes whose scene classes are still to come: the inventory.
const std::map<std::string, const char*>& pendingRoutes() {
    static const std::map<std::string, const char*> table{{"inventory", "InventoryScene"}};
    return table;
}

}  // namespace

IntrusivePtr<engine::Scene> buildScene(const std::string& name) {
    if (name == "map") return MapScene::create(MapScene::kIslandMap);
    if (name == "game0") return LevelLoadingScene::create(0, kGameModeNormal);
    if (name == "garage") return GarageScene::create();
    auto route = pendingRoutes().find(name);
    if (route != pendingRoutes().end()) engine::log("buildScene: scene [%s] (%s) is not built yet", name.c_str(), route->second);
    return nullptr;
}
