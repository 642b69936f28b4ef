#include "gear/InventoryScene.h"

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "framework/resources/ImageManager.h"
#include "gear/InventoryLayer.h"

void InventoryScene::loadAtlases() {
    static std::set<std::string> told;
    for (const auto& [path, name] : kAtlases) {
        // An atlas whose list is missing would answer blank frames, which hide the fallbacks.
        if (engine::FileUtils::getInstance().isFileExist(path)) {
            ImageManager::shared().load_plist(path, name);
        } else if (told.insert(path).second) {
            engine::log("InventoryScene: no atlas %s; its pictures fall back to the game's own", path);
        }
    }
}

IntrusivePtr<SmartScene> InventoryScene::create() {
    loadAtlases();
    IntrusivePtr<InventoryLayer> layer = InventoryLayer::create();
    if (!layer) return nullptr;
    IntrusivePtr<SmartScene> scene = SmartScene::create(layer.get());
    // The dialogs carry their own shade.
    if (scene) scene->setOpacityShadowFade(0);
    return scene;
}
