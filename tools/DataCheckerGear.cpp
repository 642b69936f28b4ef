// The data checker's rules for the gear: ini/gearparams.xml, the garage's price table and what
// each bought level changes, the prices of every item the shop shows, and the pictures and
// pages the inventory shows for each gear kind and tower type.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "tools/DataChecker.h"

namespace tools {

namespace {

constexpr const char* kGearParams = "ini/gearparams.xml";
constexpr const char* kShop = "ini/layers/itemshop.xml";
constexpr const char* kTitle = "ini/titlescene/layer_short.xml";
// The inventory shows "inv::gear/<kind>.png" for an item, this frame for a kind it does not know.
constexpr const char* kUnknownGear = "unknown";
// The atlases of the inventory's pictures; the map's screens use what the title loads.
const std::vector<std::string> kInventoryAtlases = {"inv", "uniticons"};
// The screens shown over the map or instead of it, between battles.
const char* const kMapScreens[] = {"ini/layers/maplayer2.xml", "ini/layers/garage.xml", "ini/layers/wiki_units.xml",
                                   "ini/inventory/inventory.xml"};
constexpr int kGarageLevels = 4;
// A bought garage level L reads row L of the item's tables, so the items need rows 0 to 4.
constexpr int kGarageItemLevels = kGarageLevels + 1;

// The garage's lines in their fixed order: towers, then bonus items.
const std::vector<std::string> kGarageTowers = {"scorp", "cannon", "tesla", "mortar", "freeze"};
const std::vector<std::string> kGarageItems = {"bonusitem_dynamit", "bonusitem_landmine"};
// The per-level elements of the gear tables.
const std::vector<std::string> kGearTables = {"costupgrade", "costcell", "powers/damage", "powers/rate",
                                              "powers/radius", "powers/crit", "powers/critvalue"};

// The table a gear kind reads: the damage kind is "power" on items and "damage" in the tables.
std::string gearTableOf(const std::string& kind) { return kind == "power" ? "damage" : kind; }

// How the pages write a gain of `value` (0.1 for ten per cent): "+10 %", with or without the
// space, a fraction with a point or a comma.
std::vector<std::string> percentSpellings(float value) {
    const float percent = value * 100;
    char number[32];
    if (std::fabs(percent - std::round(percent)) < 0.01f)
        std::snprintf(number, sizeof number, "%d", static_cast<int>(std::lround(percent)));
    else
        std::snprintf(number, sizeof number, "%.1f", percent);
    std::string point = number, comma = number;
    std::replace(comma.begin(), comma.end(), '.', ',');
    std::vector<std::string> spellings;
    for (const std::string& written : {point, comma})
        for (const char* gap : {" ", "", "\u00a0"}) spellings.push_back("+" + written + gap + "%");
    return spellings;
}

}  // namespace

const std::vector<std::string>& DataChecker::gearKinds() {
    static const std::vector<std::string> kinds = {"power", "rate", "radius", "crit", "critvalue"};
    return kinds;
}

bool DataChecker::isGearKind(const std::string& name) {
    return std::find(gearKinds().begin(), gearKinds().end(), name) != gearKinds().end();
}

void DataChecker::checkGear() {
    checkGearParams();
    checkGarage();
    checkItemShop();
    checkGearPictures();
    checkGearPages();
    checkGearPageNumbers();
    checkMapScreenPictures();
    checkInventory();
}

// Every gear kind (and an unknown one) has its cog in the atlas inv, every tower type its
// portrait in uniticons, and the title loads both with the map's atlases.
void DataChecker::checkGearPictures() {
    std::vector<std::string> kinds = gearKinds();
    kinds.push_back(kUnknownGear);
    for (const std::string& kind : kinds) {
        if (!exists("src/art/inv/gear/" + kind + ".svg"))
            report("src/art/inv", {}, "frame gear/" + kind + ".png is missing (the inventory shows no picture for it)");
    }
    for (const std::string& tower : towerTypes()) {
        if (!exists("src/art/uniticons/" + tower + ".svg"))
            report("src/art/uniticons", {}, "frame " + tower + ".png is missing (the inventory lists the tower type without a picture)");
    }
    Doc title;
    if (!load(kTitle, title, false)) return;
    const std::set<std::string> loaded = titleAtlases();
    for (const std::string& atlas : kInventoryAtlases) {
        if (!loaded.count(atlas))
            report(kTitle, title.top(), "loads no atlas " + atlas + ": the inventory, opened from the map, shows its pictures");
    }
}

std::set<std::string> DataChecker::titleAtlases() {
    std::set<std::string> names;
    Doc title;
    if (!load(kTitle, title, false)) return names;
    for (pugi::xml_node atlas : title.top().child("resources").child("atlases").children())
        names.insert(atlas.attribute("name").value());
    return names;
}

// The map and the screens opened from it have the atlases the title loaded and no others (a
// battle's atlases are gone once the map is back): a frame of any other atlas shows nothing.
void DataChecker::checkMapScreenPictures() {
    const std::set<std::string> loaded = titleAtlases();
    for (const char* file : kMapScreens) {
        Doc doc;
        if (!load(file, doc, false)) continue;
        for (pugi::xpath_node attribute : doc.doc.select_nodes("//@image | //@imageN | //@imageS | //@imageD")) {
            const std::string picture = attribute.attribute().value();
            const size_t separator = picture.find("::");
            if (separator == std::string::npos || picture.find("##") != std::string::npos) continue;
            const std::string atlas = picture.substr(0, separator);
            if (!loaded.count(atlas))
                report(file, attribute.parent(), "picture " + picture + " is in atlas " + atlas + ", which the title does not load for the map's screens");
        }
    }
}

// The inventory's info button opens ini/unitinfo/levelaward_<kind>.xml for the chosen item,
// whose window shows the texts levelaward_<kind>_name and _info.
void DataChecker::checkGearPages() {
    const std::set<std::string> keys = translatedKeys();
    for (const std::string& kind : gearKinds()) {
        const std::string page = "ini/unitinfo/levelaward_" + kind + ".xml";
        Doc doc;
        if (!load(page, doc)) continue;
        for (const std::string& key : {"levelaward_" + kind + "_name", "levelaward_" + kind + "_info"})
            if (!keys.count(key)) report(page, doc.top(), "text " + key + " has no entry in every language of lang/languages.xml");
    }
}

// A page's text repeats the table's gain at level 1 and at the top level; when the table
// changes, the text must follow, or the inventory tells the player numbers the game no longer has.
void DataChecker::checkGearPageNumbers() {
    Doc params, texts;
    if (!load(kGearParams, params, false) || !load("lang/languages.xml", texts, false)) return;
    const int maxLevel = params.top().attribute("maxlevel").as_int(0);
    std::vector<std::string> languages;
    for (pugi::xml_node language : texts.top().first_child().children("t")) languages.push_back(language.child_value());
    for (const std::string& kind : gearKinds()) {
        const std::string table = gearTableOf(kind);
        const pugi::xml_node values = params.top().child("powers").child(table.c_str());
        if (!values || maxLevel < 1) continue;
        for (pugi::xml_node row : texts.top().children("r"))
            if (std::string(row.child_value("k")) == "levelaward_" + kind + "_info")
                checkGearPageNumbers(row, languages, table, values, maxLevel);
    }
}

void DataChecker::checkGearPageNumbers(pugi::xml_node row, const std::vector<std::string>& languages, const std::string& table,
                                       pugi::xml_node values, int maxLevel) {
    size_t column = 0;
    for (pugi::xml_node text : row.children("t")) {
        const std::string written = text.child_value();
        const std::string language = column < languages.size() ? languages[column] : std::to_string(column);
        ++column;
        for (int level : {1, maxLevel}) {
            const std::string attribute = "v" + std::to_string(level);
            const std::vector<std::string> spellings = percentSpellings(values.attribute(attribute.c_str()).as_float());
            const bool said = std::any_of(spellings.begin(), spellings.end(),
                                          [&written](const std::string& spelling) { return written.find(spelling) != std::string::npos; });
            if (!said)
                report("lang/languages.xml", row,
                       std::string(row.child_value("k")) + " (" + language + ") does not say " + spellings.front() +
                           " for level " + std::to_string(level) + ", the " + attribute + " of powers/" + table + " in " + kGearParams);
        }
    }
}

void DataChecker::checkGearParams() {
    Doc params;
    if (!load(kGearParams, params)) return;
    const int levels = params.top().attribute("maxlevel").as_int(0);
    if (levels < 1) report(kGearParams, params.top(), "maxlevel must be at least 1");
    if (params.top().attribute("inventorycapacity").as_int(0) < 1)
        report(kGearParams, params.top(), "inventorycapacity must be at least 1");
    for (const std::string& path : kGearTables) {
        pugi::xml_node table = params.top().first_element_by_path(path.c_str());
        if (!table) {
            report(kGearParams, params.top(), "no " + path + " table");
            continue;
        }
        for (int level = 1; level <= levels; ++level) {
            if (!table.attribute(("v" + std::to_string(level)).c_str()))
                report(kGearParams, table, path + " has no v" + std::to_string(level));
        }
    }
}

void DataChecker::checkGarage() {
    std::string cell;
    for (const std::string& name : kGarageTowers) {
        for (int row = 0; row < kGarageLevels; ++row) {
            if (!databaseCell("upgrade_cost", name, row, cell))
                report("ini/database.xml", m_database.top(), "upgrade_cost/" + name + " needs a price for level " + std::to_string(row + 1));
        }
        for (const char* column : {"damage", "rate", "radius", "cost"}) {
            if (!databaseCell("upgrade_" + name, column, kGarageLevels, cell))
                report("ini/database.xml", m_database.top(), "upgrade_" + name + "/" + column + " needs the rows 0 to 4 of the garage levels");
        }
    }
    for (const std::string& name : kGarageItems) {
        for (int row = 0; row < kGarageLevels; ++row) {
            if (!databaseCell("upgrade_cost", name, row, cell))
                report("ini/database.xml", m_database.top(), "upgrade_cost/" + name + " needs a price for level " + std::to_string(row + 1));
        }
        if (!databaseCell(name, "maxlevel", 0, cell) || std::atoi(cell.c_str()) < kGarageItemLevels)
            report("ini/database.xml", m_database.top(), name + " needs a maxlevel of at least 5: a bought garage level must change it");
    }
}

void DataChecker::checkItemShop() {
    Doc shop;
    if (!load(kShop, shop)) return;
    std::string cell;
    for (pugi::xml_node item : shop.top().child("boxitems").children()) {
        if (item.type() != pugi::node_element) continue;
        const std::string name = item.attribute("name").value();
        for (const char* column : {"cost", "cost5", "cost10", "maxlevel"}) {
            if (!databaseCell(name, column, 0, cell)) report(kShop, item, name + " has no " + column + " in ini/database.xml");
        }
        const int levels = databaseCell(name, "maxlevel", 0, cell) ? std::atoi(cell.c_str()) : 0;
        for (int level = 1; level < levels; ++level) {
            if (!databaseCell(name, "cost", level, cell))
                report(kShop, item, name + " has no price for level " + std::to_string(level) + " in ini/database.xml");
        }
    }
}

}  // namespace tools
