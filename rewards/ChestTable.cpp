/*
 * Reads the chest rarities from XML into a list of entries, which find() searches by index. The
 * table keeps the parsed document beside the entries, because the rewards node of an entry is only
 * a handle into that document.
 */
#include "rewards/ChestTable.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/loader/xmlLoader.h"

ChestTable ChestTable::read() {
    ChestTable table;
    table.m_doc = xmlLoader::getDoc(kPath);
    const pugi::xml_node chests = table.m_doc->document_element().child("chests");
    for (pugi::xml_node child : chests.children()) {
        if (child.type() != pugi::node_element) continue;
        // A missing attribute reads as 0, and a negative time is raised to 0.
        table.m_entries.push_back({child.attribute("index").as_int(), std::max(child.attribute("time").as_int(), 0),
                                   child.attribute("level_l").as_int(), child.attribute("level_r").as_int(),
                                   child.attribute("probability").as_float(), child.child("rewards")});
    }
    if (table.m_entries.empty()) engine::logOnce("ChestTable: %s holds no chests; chests open at once and hold nothing", kPath);
    return table;
}

const ChestTable::Entry* ChestTable::find(int rarity) const {
    // If two entries share an index, the first one wins.
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [rarity](const Entry& entry) { return entry.index == rarity; });
    return it == m_entries.end() ? nullptr : &*it;
}
