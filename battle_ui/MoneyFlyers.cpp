/*
 * Shows amounts of silver and gold as labels built from one description file. For each amount that
 * is not zero, fly passes the values to the loader as macros, loads a label and adds it to the map
 * layer or the overlay.
 */
#include "battle_ui/MoneyFlyers.h"

#include <utility>
#include <vector>

#include "framework/loader/xmlLoader.h"
#include "framework/values/ValueConversions.h"

namespace {

constexpr const char* kFlyerFile = "ini/gamescene/gearforwave.xml";
// Above every object of the map, below the tower menus.
constexpr int kMapZ = 999;

}  // namespace

MoneyFlyers::MoneyFlyers(engine::Node& mapLayer, engine::Node& overlay) : m_mapLayer(&mapLayer), m_overlay(&overlay) {}

void MoneyFlyers::fly(int silver, int gold, const engine::Vec2& position, bool inMap) const {
    std::vector<std::pair<int, const char*>> entries;
    if (silver != 0) entries.emplace_back(silver, "silver");
    if (gold != 0) entries.emplace_back(gold, "gold");
    for (size_t i = 0; i < entries.size(); ++i) {
        xmlLoader::macros::set("score", toStr(entries[i].first));
        xmlLoader::macros::set("icon", entries[i].second);
        xmlLoader::macros::set("position", toStr(position));
        // The index staggers the labels: with both amounts silver gets 0 and gold 1, while gold
        // alone gets 0.
        xmlLoader::macros::set("delay", toStr(static_cast<int>(i)));
        IntrusivePtr<engine::Node> label = xmlLoader::load_node(kFlyerFile);
        // Erased even when loading failed, so that later descriptions do not pick these values up.
        for (const char* macro : {"score", "position", "icon"}) xmlLoader::macros::erase(macro);
        if (!label) continue;
        if (inMap) {
            m_mapLayer->addChild(label.get(), kMapZ);
        } else {
            m_overlay->addChild(label.get());
        }
    }
}
