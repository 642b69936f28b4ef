/*
 * Shows a level's map picture as a still scene and logs how many waves and tower places its file
 * lists. The picture and the level file are looked up independently, so one may be missing and the
 * other is still handled.
 */
#include "app/LevelPreviewScene.h"

#include <string>

#include "engine/Layer.h"
#include "engine/Log.h"
#include "framework/DocumentFile.h"
#include "framework/ImageManager.h"

namespace {

// A null node has no first child, so a section missing from the level file counts as 0.
int countChildren(const pugi::xml_node& node) {
    int count = 0;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) ++count;
    return count;
}

}  // namespace

LevelPreviewScene::~LevelPreviewScene() {
    // The flag is set only after the push, so a scene whose init failed early does not pop a group
    // it never opened.
    if (m_imageGroupOpen) ImageManager::shared().pop();
}

bool LevelPreviewScene::init(int levelIndex, GameMode mode) {
    IntrusivePtr<engine::Layer> layer = engine::Layer::create();
    if (!layer || !SmartScene::init(layer.get())) return false;
    m_levelIndex = levelIndex;
    m_mode = mode;

    // The level's own atlas is "map<N+1>" with the background frame "map<N+1>.jpg".
    const std::string atlas = "map" + std::to_string(levelIndex + 1);
    ImageManager& images = ImageManager::shared();
    images.push();
    m_imageGroupOpen = true;
    images.load_plist("atlases/" + atlas + ".plist", atlas);
    // The atlas name also prefixes the frame: level index 4 asks for "map5::map5.jpg", while its
    // level file is map4.xml.
    m_map = images.sprite(atlas + "::" + atlas + ".jpg");
    if (m_map) {
        m_map->setAnchorPoint(engine::Vec2::ZERO);
        m_map->setGlobalZOrder(-2);
        layer->addChild(m_map.get(), -1);
    }
    logLevelFile();
    return true;
}

void LevelPreviewScene::logLevelFile() const {
    const std::string path = "ini/maps/map" + std::to_string(m_levelIndex) + ".xml";
    std::shared_ptr<pugi::xml_document> doc = loadDoc(path);
    // A file that did not load and a document without any node both end as a null root and share
    // one log line.
    pugi::xml_node root = doc ? doc->first_child() : pugi::xml_node();
    if (!root) {
        engine::log("level %d: no level file %s", m_levelIndex, path.c_str());
        return;
    }
    const char* section = m_mode == kGameModeHard ? "waves_hard" : "waves";
    engine::log("level %d (%s): %d waves, %d tower places; the battle itself is not built yet", m_levelIndex,
                gameModeToStr(m_mode).c_str(), countChildren(root.child(section)),
                countChildren(root.child("towerplaces")));
}
