#include "app/SceneRouting.h"

#include <map>

#include "engine/core/Log.h"

namespace {

// The routes, each with the scene class it builds: the campaign map of the second kind, the
// loading screen of level 0 in normal mode, the garage and the inventory. None of these
// classes exists yet; each route makes its scene here once its class lands.
const std::map<std::string, const char*>& routes() {
    static const std::map<std::string, const char*> table{
        {"map", "MapScene"}, {"game0", "LevelLoadingScene"}, {"garage", "GarageScene"}, {"inventory", "InventoryScene"}};
    return table;
}

}  // namespace

IntrusivePtr<engine::Scene> buildScene(const std::string& name) {
    auto route = routes().find(name);
    if (route != routes().end()) engine::log("buildScene: scene [%s] (%s) is not built yet", name.c_str(), route->second);
    return nullptr;
}
