/*
 * Works out which units a level can bring into the battle, then uses the counts both to choose the
 * image atlases and to tell the scene how many units to expect. countUnits() reads the map's waves
 * and has countUnitFile() add what each named unit summons. open() counts first, since atlases()
 * picks bundles by the counted names. A document that does not load gives an empty node, so it
 * adds nothing and the work goes on.
 */
#include "app/BattleLauncher.h"

#include <set>

#include "engine/core/Log.h"
#include "framework/loader/DataPath.h"
#include "framework/loader/DocumentFile.h"
#include "framework/loader/xmlLoader.h"
#include "framework/resources/ImageManager.h"

namespace {

constexpr const char* kSplitTemplate = "ini/maps/griego_part.xml";
constexpr unsigned kSplitTemplateCount = 9;

// Nameless entries are dropped here, so the map holds no empty key; a new name starts at zero.
void add(BattleLauncher::UnitCounts& counts, const std::string& name, unsigned count) {
    if (!name.empty()) counts[name] += count;
}

}  // namespace

BattleLauncher::UnitCounts BattleLauncher::countUnits(int levelIndex, GameMode mode) {
    UnitCounts counts;
    const auto doc = loadDoc("ini/maps/map" + std::to_string(levelIndex) + ".xml");
    const pugi::xml_node root = doc ? doc->document_element() : pugi::xml_node();
    for (const pugi::xml_node& wave : root.child(mode == kGameModeHard ? "waves_hard" : "waves").children()) {
        if (wave.type() != pugi::node_element) continue;
        const std::string name = wave.attribute("name").as_string();
        if (!name.empty()) {
            const unsigned count = wave.attribute("count").as_uint(0);
            const bool split = std::string(wave.attribute("template").as_string()) == kSplitTemplate;
            // A wave with count 3 and the split template counts 27 units. A missing count adds 0
            // but still enters the name, so the unit's bundle is loaded.
            add(counts, name, split ? count * kSplitTemplateCount : count);
            countUnitFile(counts, name);
        }
        for (const pugi::xml_node& creep : wave.children()) {
            const std::string child = creep.attribute("name").as_string();
            if (child.empty()) continue;
            add(counts, child, 1);
            countUnitFile(counts, child);
        }
    }
    return counts;
}

void BattleLauncher::countUnitFile(UnitCounts& counts, const std::string& name) {
    // The name becomes part of a file path. One that fails the check adds no summoned units, but
    // keeps the count the caller gave it.
    if (!isPlainDataName(name)) return;
    const auto doc = xmlLoader::getDoc("ini/units/" + name + ".xml");
    const pugi::xml_node root = doc ? doc->document_element() : pugi::xml_node();
    // A missing child yields an empty node, so the chain needs no checks between its links.
    const pugi::xml_node waves = root.child("events").child("eventlist").child("wavegenerator").child("wave");
    // Goes one level deep: the files of the summoned units are not read in turn, so units that
    // summon each other cannot cause a loop.
    for (const pugi::xml_node& summoned : waves.children()) add(counts, summoned.attribute("name").as_string(), 1);
}

unsigned BattleLauncher::total(const UnitCounts& counts) {
    unsigned sum = 0;
    for (const auto& [name, count] : counts) sum += count;
    return sum;
}

std::vector<BattleLauncher::Atlas> BattleLauncher::atlases(int levelIndex, const UnitCounts& counts) {
    // Atlas names count from 1 while map files count from 0: level 0 reads map0.xml but uses the
    // atlas map1.
    const std::string level = "map" + std::to_string(levelIndex + 1);
    std::vector<Atlas> list{{"atlases/" + level + ".plist", level}};
    const auto doc = xmlLoader::getDoc("ini/levelloadingscene.xml");
    const pugi::xml_node resources = doc ? doc->document_element().child("resources") : pugi::xml_node();
    std::set<std::string> listed{level};
    const auto add = [&list, &listed](const pugi::xml_node& atlas) {
        const std::string path = atlas.attribute("path").as_string();
        std::string name = atlas.attribute("name").as_string();
        if (name.empty()) name = path;
        // The insertion fails for a name already listed, so the first atlas of a name wins, and
        // the level's own is there from the start.
        if (path.empty() || !listed.insert(name).second) return;
        list.emplace_back(path, name);
    };
    for (const pugi::xml_node& atlas : resources.child("atlases").children()) add(atlas);
    std::set<std::string> bundled;
    for (const pugi::xml_node& atlas : resources.child("optional").children()) {
        const std::string bundle = atlas.attribute("bundle").as_string();
        if (!counts.count(bundle)) continue;
        // Noted even when add() skips the atlas as a duplicate, so the unit is not reported as
        // lacking a bundle.
        bundled.insert(bundle);
        add(atlas);
    }
    for (const auto& [name, count] : counts) {
        if (!bundled.count(name)) engine::log("%s: cannot load resources for unit", name.c_str());
    }
    return list;
}

IntrusivePtr<GameScene> BattleLauncher::open(int levelIndex, GameMode mode) {
    const UnitCounts counts = countUnits(levelIndex, mode);
    // The new group has to be in place before the atlases load, so that they belong to it.
    ImageManager::shared().push();
    for (const auto& [path, name] : atlases(levelIndex, counts)) ImageManager::shared().load_plist(path, name);
    IntrusivePtr<GameScene> scene = GameScene::create(levelIndex, mode);
    if (scene) scene->getGameLayer()->setCountUnitsOnLevel(total(counts));
    return scene;
}
