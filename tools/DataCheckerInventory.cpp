// The data checker's rules for the gear inventory screen: the nodes its code looks up and of
// which kinds, the slots of the tower details, the files it opens (icons, dialogs) and their texts.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tools/DataChecker.h"

namespace tools {

namespace {

constexpr const char* kInventory = "ini/inventory/inventory.xml";
// The parts the inventory's layer needs, by name and by the type that makes its class.
const std::vector<std::pair<std::string, std::string>> kParts = {
    {"gearlist", "gearlist"}, {"unitlist", "unitlist"}, {"unitdetails", "unitdetails"}};
// Every other node the inventory's code looks up by name.
const std::vector<std::string> kNodes = {"gearbuttonsmenu", "sell", "upgrade", "cost", "inventorycounter", "value",
                                         "unit", "name", "namegear", "info", "stats", "menugears"};
// The descriptions the inventory builds: the icons and places, then the dialogs.
const std::vector<std::string> kIcons = {"ini/inventory/gear.xml", "ini/inventory/gearwithcount.xml",
                                         "ini/inventory/emptyspace.xml"};
const std::vector<std::string> kDialogs = {
    "ini/inventory/dialog_upgradegear.xml",     "ini/inventory/dialog_sellgear.xml",
    "ini/inventory/dialog_attachgear.xml",      "ini/inventory/dialog_extractgear.xml",
    "ini/inventory/dialog_expandinventory.xml", "ini/inventory/dialog_inventory_full.xml",
    "ini/dialogs/dialog_failupgrade_gears.xml"};

struct Point {
    float x = 0, y = 0;
};

bool readPoint(const std::string& text, Point& point) {
    const size_t separator = text.find('x');
    if (separator == std::string::npos) return false;
    std::istringstream x(text.substr(0, separator)), y(text.substr(separator + 1));
    return static_cast<bool>(x >> point.x) && static_cast<bool>(y >> point.y);
}

pugi::xml_node nodeNamed(pugi::xml_node root, const std::string& name) {
    return root.find_node([&](pugi::xml_node node) { return name == node.attribute("name").value(); });
}

}  // namespace

void DataChecker::checkInventory() {
    std::vector<std::string> names = kNodes;
    for (const auto& [name, type] : kParts) names.push_back(name);
    for (const std::string& kind : gearKinds()) {
        names.push_back(kind);
        names.push_back("gear" + kind);
    }
    checkScreen(kInventory, names, {});
    Doc doc;
    if (!load(kInventory, doc, false)) return;
    for (const auto& [name, type] : kParts) {
        pugi::xml_node part = nodeNamed(doc.top(), name);
        if (part && type != part.attribute("type").value())
            report(kInventory, part, name + " must be of type " + type + ": the screen does not open without it");
    }
    checkInventorySlots(nodeNamed(doc.top(), "unitdetails"));
    const std::string itemTemplate = nodeNamed(doc.top(), "unitlist").child("paramcollection").child("itemtemplate").attribute("value").value();
    if (!exists(itemTemplate)) report(kInventory, nodeNamed(doc.top(), "unitlist"), "itemtemplate names no file: " + itemTemplate);
    const std::set<std::string> keys = translatedKeys();
    checkTextKeys(kInventory, doc.top(), keys);
    for (const std::string& kind : gearKinds()) {
        for (const std::string& key : {"gear" + kind + "_caption", "inventory_stat_" + kind})
            if (!keys.count(key)) report(kInventory, doc.top(), "text " + key + " has no entry in every language of lang/languages.xml");
    }
    for (const std::string& icon : kIcons) checkScreen(icon, {}, {});
    for (const std::string& dialog : kDialogs) checkInventoryDialog(dialog, keys);
}

// A slot for each gear kind, a catch radius, and slots far enough apart that their catch
// circles do not overlap (a drop between two would be caught by either's kind).
void DataChecker::checkInventorySlots(pugi::xml_node details) {
    if (!details) return;
    pugi::xml_node params = details.child("paramcollection");
    const float radius = params.child("cell_radius").attribute("value").as_float(0);
    if (radius <= 0) report(kInventory, details, "cell_radius must be above 0: no drop would attach gear");
    std::vector<std::pair<std::string, Point>> slots;
    for (const std::string& kind : gearKinds()) {
        Point point;
        if (!readPoint(params.child(("pos_" + kind).c_str()).attribute("value").value(), point)) {
            report(kInventory, details, "no slot pos_" + kind + ": gear of that kind cannot be attached");
            continue;
        }
        for (const auto& [other, at] : slots) {
            if (std::hypot(point.x - at.x, point.y - at.y) < 2 * radius)
                report(kInventory, details, "the slots of " + other + " and " + kind + " are closer than twice cell_radius");
        }
        slots.emplace_back(kind, point);
    }
}

// A dialog of the inventory answers "ok" and names its title and text by translated keys.
void DataChecker::checkInventoryDialog(const std::string& file, const std::set<std::string>& keys) {
    checkScreen(file, {"ok"}, {});
    Doc doc;
    if (!load(file, doc, false)) return;
    std::stringstream macros(doc.top().attribute("macroses").value());
    for (std::string pair; std::getline(macros, pair, ',');) {
        const size_t separator = pair.find(':');
        const std::string name = pair.substr(0, separator);
        if (separator == std::string::npos || (name != "title" && name != "text")) continue;
        const std::string key = pair.substr(separator + 1);
        if (!keys.count(key)) report(file, doc.top(), "text " + key + " has no entry in every language of lang/languages.xml");
    }
}

}  // namespace tools
