// The chest rarities of ini/chest.xml: opening time, the levels that drop them, their weight in a
// level's draw and the rewards inside. Read afresh each time it is needed.
#pragma once

#include <memory>
#include <vector>

#include <pugixml.hpp>

class ChestTable {
public:
    struct Entry {
        int index = 0;
        int time = 0;
        int levelLow = 0;
        int levelHigh = 0;
        float probability = 0;
        pugi::xml_node rewards;
    };

    static constexpr const char* kPath = "ini/chest.xml";

    // A missing or empty file gives no entries, with one log line.
    static ChestTable read();

    const std::vector<Entry>& entries() const { return m_entries; }
    // The entry of that rarity, or null.
    const Entry* find(int rarity) const;

private:
    std::shared_ptr<pugi::xml_document> m_doc;
    std::vector<Entry> m_entries;
};
