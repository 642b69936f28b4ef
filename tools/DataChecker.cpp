/*
 * Walks a game's data folder and collects mismatches between its XML files, art sources and texts
 * and the names and numbers the game relies on. check() runs its steps in a fixed order, because
 * the first ones fill shared tables that later ones read: the database, the sound names, the map
 * from atlas names to art folders and the bundle names. The steps read their files with load() and
 * hand what they find to report(), which adds file, element path and message to one list. A step
 * whose file cannot be loaded gives up, while the others still run, so that one run shows as much
 * as it can.
 */
#include "tools/DataChecker.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "framework/core/PlatformBridge.h"

namespace fs = std::filesystem;

namespace tools {

namespace {

// The element names of a route's lanes, which checkRoutes() looks up one by one.
const char* const kLanes[] = {"main", "left", "right"};

// The game reads "yes"/"Yes"/"true"/"True" as true, anything else as false.
bool isYes(const char* text) {
    // The comparison is exact, so "YES", "1" and an empty text count as false.
    std::string value = text;
    return value == "yes" || value == "Yes" || value == "true" || value == "True";
}

// Names that end up in save keys must be valid XML element names.
bool isElementName(const std::string& name) {
    // Static, because building a regex is slow and the function runs for each unit and tower name.
    // "ice_tower" passes, "2tower" fails on its leading digit.
    static const std::regex pattern("[A-Za-z_][A-Za-z0-9_.-]*");
    return std::regex_match(name, pattern);
}

// Empty items are dropped but blanks are kept: "a,,b, c" gives "a", "b" and " c".
std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> items;
    std::stringstream stream(text);
    for (std::string item; std::getline(stream, item, ',');)
        if (!item.empty()) items.push_back(item);
    return items;
}

// Climbs from the node to the root and puts each parent's step in front, which gives a path such
// as "map/routes/route[name=0]". The document node above the root is not an element and so ends
// the climb.
std::string elementPath(pugi::xml_node node) {
    std::string path;
    for (; node && node.type() == pugi::node_element; node = node.parent()) {
        std::string step = node.name();
        if (const char* name = node.attribute("name").value(); *name) step += "[name=" + std::string(name) + "]";
        path = path.empty() ? step : step + "/" + path;
    }
    return path;
}

// The element and attribute with which a unit file states the number of a database column: the
// machine's timing, the root's own numbers, or the values of its hits.
std::pair<pugi::xml_node, std::string> fileNumber(pugi::xml_node unit, const std::string& column) {
    // pugixml answers a missing child with a null node that accepts further calls, so a chain over
    // absent elements yields a null attribute in the end, which checkAgreesWithDatabase() skips.
    pugi::xml_node params = unit.child("machine_unit").child("params");
    if (column == "fightdelay") return {params.child("state_readyfire"), "delay"};
    if (column == "charge_volume") return {params.child("state_readyfire"), "charge_volume"};
    if (column == "charging") return {params.child("state_charging"), "duration"};
    for (const char* own : {"radius", "health", "velocity", "lifecost"})
        if (column == own) return {unit, own};
    // A column not named above is looked for among the hit values: "iceRate" becomes the attribute
    // iceRate of effects/positive. Creep columns such as "armor" end up here as well.
    return {unit.child("effects").child("positive"), column};
}

// Compared for each tower level. A column added here also needs its place in fileNumber() unless
// it belongs to the hit values.
const std::vector<const char*> kTowerColumns = {"fightdelay",  "charge_volume", "charging",     "radius",
                                                "damage",      "electroRate",   "electroTime",  "iceRate",
                                                "iceTime",     "fireRate",      "fireTime",     "velocityRate",
                                                "velocityTime"};
// Compared on the one row that creepRow() finds for a creep.
const std::vector<const char*> kCreepColumns = {"health", "armor", "electroResist", "velocity", "lifecost"};

// The waves of a section: the first child named "wave" and every element after it.
std::vector<pugi::xml_node> wavesOf(pugi::xml_node section) {
    std::vector<pugi::xml_node> waves;
    // Elements after the first wave count whatever their name is, so an entry with another name is
    // checked as a wave too. Elements before it are passed over.
    for (pugi::xml_node wave = section.child("wave"); wave; wave = wave.next_sibling())
        if (wave.type() == pugi::node_element) waves.push_back(wave);
    return waves;
}

}  // namespace

const std::vector<DataChecker::Problem>& DataChecker::check() {
    m_problems.clear();
    std::error_code error;
    // Without the root folder the later steps could find nothing, so the run ends with this single
    // problem.
    if (!fs::is_directory(m_root, error)) {
        report(m_root, {}, "folder is missing");
        return m_problems;
    }
    // A missing database is not a problem at this point. While it is not loaded, databaseCell()
    // finds no cell and the comparisons are skipped. It must come before checkUnitFiles() and
    // checkTowers(), which compare their numbers with it.
    load("ini/database.xml", m_database, false);
    // Sounds and atlases must come before checkAllFilesParse(), which looks up sound and frame
    // names in the tables they fill. With an empty atlas map, each frame of an atlas would be
    // reported. checkLevels() also needs the bundle names from checkAtlases().
    checkSounds();
    checkPlatform();
    checkAtlases();
    checkAllFilesParse();
    checkUnitFiles();
    checkTowers();
    checkLevels();
    checkScreens();
    checkRewards();
    checkGear();
    checkCampaignScreens();
    checkProgression();
    return m_problems;
}

// A null node gives an empty element path, used for problems that concern a file as a whole, such
// as a missing one.
void DataChecker::report(const std::string& file, pugi::xml_node node, const std::string& message) {
    m_problems.push_back({file, elementPath(node), message});
}

// The error_code overload keeps a bad path from throwing and turns it into false. Folders do not
// count, so an empty name, which leads to the root folder itself, gives false as well.
bool DataChecker::exists(const std::string& relative) const {
    std::error_code error;
    return fs::is_regular_file(fs::path(m_root) / relative, error);
}

// Sets "ok" on each way out and returns the same value, so callers may test either. "required"
// decides just whether a missing file is reported; XML that cannot be parsed is reported in both
// cases, with the byte where parsing stopped.
bool DataChecker::load(const std::string& relative, Doc& into, bool required) {
    if (!exists(relative)) {
        if (required) report(relative, {}, "file is missing");
        return into.ok = false;
    }
    pugi::xml_parse_result result = into.doc.load_file((fs::path(m_root) / relative).c_str());
    if (!result) {
        report(relative, {}, std::string("not readable XML: ") + result.description() + " at byte " +
                                 std::to_string(result.offset));
        return into.ok = false;
    }
    // The root must be there as well, since callers go on to use it without another test.
    return into.ok = bool(into.top());
}

// One top-level element per file (comments aside), everything under ini/ and lang/.
void DataChecker::checkAllFilesParse() {
    std::error_code error;
    for (const char* folder : {"ini", "lang"}) {
        fs::path base = fs::path(m_root) / folder;
        if (!fs::is_directory(base, error)) {
            report(folder, {}, "folder is missing");
            continue;
        }
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(base, error))
            if (entry.is_regular_file() && entry.path().extension() == ".xml")
                files.push_back(fs::relative(entry.path(), m_root).generic_string());
        // The order in which a folder is listed depends on the file system; sorting makes the
        // problems come out in the same order on each machine.
        std::sort(files.begin(), files.end());
        for (const std::string& file : files) {
            Doc doc;
            if (!load(file, doc)) continue;
            int elements = 0;
            // The comparison adds 1 for an element and 0 for anything else.
            for (pugi::xml_node child : doc.doc.children()) elements += child.type() == pugi::node_element;
            if (elements != 1) report(file, {}, "must hold exactly one top-level element");
            // Both calls walk the whole tree below the root. As this happens for each XML file
            // under the two folders, the later steps need not check these references again.
            checkReferences(file, doc.top());
            checkScenePushes(file, doc.top());
        }
    }
}

void DataChecker::checkSounds() {
    Doc doc;
    if (!load("ini/sounds.xml", doc)) return;
    for (pugi::xml_node entry : doc.top().children()) {
        if (entry.type() != pugi::node_element) continue;
        std::string name = entry.attribute("name").value();
        // An entry is known by its "name" attribute, or by its element name where that is empty.
        // checkReferences() compares the text between the ## marks of a playsound with this set.
        m_soundMacros.insert(name.empty() ? entry.name() : name);
        if (std::string(entry.attribute("value").value()).find("##") != std::string::npos)
            report("ini/sounds.xml", entry, "value must be a literal path (per-file limits read it unexpanded)");
    }
    // These entries are required whether or not a description plays them.
    for (const char* needed : {"sound_button", "select_place", "wave_start", "finish_level_win", "finish_level_fail",
                               "music_battle1", "music_battle2"})
        if (!m_soundMacros.count(needed)) report("ini/sounds.xml", doc.top(), std::string("no entry ") + needed);
}

// The platform settings: every entry the game reads, each of its kind, and the two switches
// that write files or fake a service off, so that tests and unattended runs never touch them.
void DataChecker::checkPlatform() {
    const char* const file = "ini/platform.xml";
    Doc doc;
    if (!load(file, doc)) return;
    // The first three kinds ask for a form of the value, while Off asks for exactly "no".
    enum Kind { Package, Identifier, Address, Off };
    const std::map<std::string, Kind> entries = {
        {"activity_package", Package}, {"social_package", Package}, {"ads_game_id", Identifier},
        {"store_url", Address},        {"homepage_url", Address},   {"analytics_log", Off},
        {"simulated_video", Off}};
    // Parts joined by single dots, none of them starting with a digit: "a.b_2" passes, "a..b" and
    // "a.2b" fail. An empty value fails as well, here and in the pattern below.
    static const std::regex package("[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)*");
    static const std::regex identifier("[A-Za-z0-9_.-]+");
    std::set<std::string> seen;
    for (pugi::xml_node entry : doc.top().children()) {
        if (entry.type() != pugi::node_element) continue;
        const std::string name = entry.name();
        const std::string value = entry.attribute("value").value();
        seen.insert(name);
        auto known = entries.find(name);
        // The test for an unknown name must come first, because the branches after it read the
        // entry that was found. An entry gets one report at most.
        if (known == entries.end()) {
            report(file, entry, "the game reads no entry " + name);
        } else if (known->second == Package && !std::regex_match(value, package)) {
            report(file, entry, "'" + value + "' is not a Java package name");
        } else if (known->second == Identifier && !std::regex_match(value, identifier)) {
            report(file, entry, "'" + value + "' must be letters, digits, '_', '.' or '-'");
        } else if (known->second == Address && !isWebAddress(value)) {
            report(file, entry, "'" + value + "' is not an http or https address the opener takes");
        } else if (known->second == Off && value != "no") {
            report(file, entry, name + " must be no: it is switched on per run, not for every run");
        }
    }
    // The loop above finds unknown and malformed entries; this one finds those that were left out.
    for (const auto& [name, kind] : entries)
        if (!seen.count(name)) report(file, doc.top(), "no entry " + name);
}

// Atlas names map to the source folders under src/art; the loading screen may load a folder's
// atlas under further names.
void DataChecker::checkAtlases() {
    std::error_code error;
    // Each art folder starts as an atlas under its own name. The entries of the loading screen can
    // add further names for it below.
    for (const auto& entry : fs::directory_iterator(fs::path(m_root) / "src/art", error))
        if (entry.is_directory()) m_atlasFolders[entry.path().filename().string()] = entry.path().filename().string();
    for (int i = 1; i <= 3; ++i)
        if (!exists("src/art/game/wave_direction" + std::to_string(i) + ".svg"))
            report("src/art/game", {}, "frame wave_direction" + std::to_string(i) + ".png is missing (no wave icon)");
    Doc doc;
    if (!load("ini/levelloadingscene.xml", doc)) return;
    // "atlases/game.plist" yields "game", which must already be a known name in m_atlasFolders.
    static const std::regex plist("atlases/([A-Za-z0-9_]+)\\.plist");
    // Both sections must point at known art, but just the "atlases" section adds names that
    // checkFrame() will accept. Bundle names are gathered from both.
    for (const char* section : {"atlases", "optional"}) {
        for (pugi::xml_node atlas : doc.top().child("resources").child(section).children()) {
            std::smatch match;
            std::string path = atlas.attribute("path").value();
            if (!std::regex_match(path, match, plist) || !m_atlasFolders.count(match[1].str()))
                report("ini/levelloadingscene.xml", atlas, "atlas " + path + " has no source folder src/art/<name>");
            else if (std::string(section) == "atlases")
                m_atlasFolders[atlas.attribute("name").value()] = match[1].str();
            // checkCreepEntry() asks for a bundle for each creep it checks. If no atlas states
            // one, the set stays empty and that test is off.
            if (const char* bundle = atlas.attribute("bundle").value(); *bundle) m_bundles.insert(bundle);
        }
    }
}

// Every image, frame list, template, unit, bullet and sound a description names must exist.
void DataChecker::checkReferences(const std::string& file, pugi::xml_node node) {
    // Captures the list up to the closing bracket: from "frames:a.png,b.png]" it takes
    // "a.png,b.png".
    static const std::regex frameList("frames:([^\\]]*)\\]");
    static const std::regex sound("##([A-Za-z0-9_]+)##");
    for (pugi::xml_attribute attribute : node.attributes()) {
        std::string name = attribute.name(), value = attribute.value();
        if (name == "image") checkFrame(file, node, value);
        if (name == "template" && !value.empty() && !exists(value))
            report(file, node, "template " + value + " is missing");
        // An empty template is allowed, an empty bullet is not: exists() gives false for an empty
        // name.
        if (name == "bullet" && !exists(value)) report(file, node, "bullet file " + value + " is missing");
        // The value is a comma-separated list, and each name in it stands for a file under
        // ini/units.
        if (name == "units" && std::string(node.name()) == "createunit")
            for (const std::string& unit : splitList(value))
                if (!exists("ini/units/" + unit + ".xml")) report(file, node, "created unit " + unit + " has no file");
        if (name == "sound" && std::string(node.name()) == "playsound") {
            std::smatch match;
            // The lookup applies when the whole value is one ## name; a plain path is not checked
            // here. If no sounds are known, because ini/sounds.xml did not load, the test is off,
            // or else each such playsound would be reported.
            if (std::regex_match(value, match, sound) && !m_soundMacros.empty() && !m_soundMacros.count(match[1]))
                report(file, node, "sound " + value + " is not in ini/sounds.xml");
        }
        // Frame lists sit inside longer action texts, so each attribute is searched, whatever its
        // name, and may hold several lists. Items starting with "folder:" are not frame names and
        // are skipped.
        for (auto it = std::sregex_iterator(value.begin(), value.end(), frameList); it != std::sregex_iterator(); ++it)
            for (const std::string& frame : splitList((*it)[1]))
                if (!frame.starts_with("folder:")) checkFrame(file, node, frame);
    }
    checkTextFont(file, node);
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element) checkReferences(file, child);
}

// A label built from a description has no font until one is set; a button's label takes
// its font from the button.
void DataChecker::checkTextFont(const std::string& file, pugi::xml_node node) {
    std::string type = node.attribute("type").value();
    bool label = type == "text" || type == "bmlabel";
    // A menu item counts only if it has a "text" attribute, since a button without text needs no
    // font.
    bool button = (type == "menuitem" || type == "menuitemcooldown") && node.attribute("text");
    if (!label && !button) return;
    // Either of the two font attributes will do, but the size is needed with both.
    if (!node.attribute("font") && !node.attribute("fontttf")) report(file, node, "text without font");
    if (!node.attribute("fontsize")) report(file, node, "text without fontsize");
}

// "atlas::frame.png" needs src/art/<folder>/frame.svg; "frame.jpg" comes from frame.jpg.svg.
// Plain file names must exist under the data folder or come from src/images.
void DataChecker::checkFrame(const std::string& file, pugi::xml_node node, const std::string& frame) {
    // A name built from macros is only known when the description is loaded.
    if (frame.find("##") != std::string::npos) return;
    // "game::coin.png" splits into the atlas "game" and the name "coin.png". Without "::" the text
    // is taken as a file path.
    size_t separator = frame.find("::");
    if (separator == std::string::npos) {
        // The picture may exist itself or have a source: for "images/a.png" either that file or
        // src/images/a.svg is enough. An empty name passes without a report.
        std::string source = "src/" + frame.substr(0, frame.rfind('.')) + ".svg";
        if (!frame.empty() && !exists(frame) && !exists(source)) report(file, node, "picture " + frame + " is missing");
        return;
    }
    std::string atlas = frame.substr(0, separator), name = frame.substr(separator + 2);
    // The name can be that of an art folder or one added by the loading screen. The mapped folder,
    // not the name in the description, tells where the source must lie.
    auto folder = m_atlasFolders.find(atlas);
    if (folder == m_atlasFolders.end()) {
        report(file, node, "picture " + frame + ": no atlas named " + atlas);
        return;
    }
    std::string stem = name.ends_with(".png") ? name.substr(0, name.size() - 4) : name;
    if (!exists("src/art/" + folder->second + "/" + stem + ".svg"))
        report(file, node, "picture " + frame + " has no source src/art/" + folder->second + "/" + stem + ".svg");
}

// A rule is an element named after the state it leaves, and its first attribute is read as
// event="target". An element "death" with stop="stop" thus goes from death to stop on the event
// stop. Later attributes are not looked at, and an empty "target" accepts any.
bool DataChecker::hasTransition(pugi::xml_node unit, const std::string& state, const std::string& event,
                                const std::string& target) const {
    for (pugi::xml_node rule : unit.child("machine_unit").child("transitions").children(state.c_str()))
        if (pugi::xml_attribute first = rule.first_attribute(); first && first.name() == event)
            if (target.empty() || first.value() == target) return true;
    return false;
}

void DataChecker::checkUnitFiles() {
    // Must run before the loop, because checkCreep() looks each creep up among the names gathered
    // here.
    readEncyclopaedia();
    std::map<std::string, std::string> itemSounds;  // sound -> the bonus item that plays it
    std::error_code error;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(m_root) / "ini/units", error))
        if (entry.is_regular_file() && entry.path().extension() == ".xml") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        std::string file = "ini/units/" + path.filename().string();
        Doc doc;
        if (!load(file, doc)) continue;
        pugi::xml_node unit = doc.top();
        std::string base = path.stem().string(), name = unit.attribute("name").value();
        if (!isElementName(base)) report(file, unit, "unit name " + base + " is not a valid XML element name");
        // Other checks build the path from the name, as checkCreepEntry() does with
        // ini/units/NAME.xml, so file name and attribute have to agree.
        if (name != base) report(file, unit, "name must be the file's base name " + base);
        std::string type = unit.attribute("unittype").value();
        if (type == "creep") checkCreep(file, unit);
        checkSummonedWaves(file, unit);
        // Bonus items are picked by file name and not by "unittype", so that one with a wrong type
        // still reaches checkBonusItem(), which reports it.
        if (base.starts_with("bonusitem_")) {
            checkBonusItem(file, unit);
            checkBonusItemSound(file, unit, itemSounds);
        }
    }
    // The first listing does not enter subfolders, so bullets get a pass of their own. Tower files
    // are reached from checkTowers().
    for (const auto& entry : fs::directory_iterator(fs::path(m_root) / "ini/units/bullets", error))
        if (entry.path().extension() == ".xml") checkBullet("ini/units/bullets/" + entry.path().filename().string());
}

void DataChecker::checkCreep(const std::string& file, pugi::xml_node unit) {
    const std::string name = unit.attribute("name").value();
    const int row = creepRow(name);
    std::string health = unit.attribute("health").value();
    if (row >= 0) {
        // "health" starts with the value of the unit file and is replaced by the database cell if
        // there is one, because the battle uses the database. The test further down therefore
        // judges the number that counts.
        databaseCell("creeps", "health", row, health);
        checkAgreesWithDatabase(file, unit, "creeps", row, kCreepColumns);
    }
    if (std::atof(health.c_str()) <= 0) report(file, unit, "health must be above 0");
    if (unit.attribute("velocity").as_float() <= 0) report(file, unit, "velocity must be above 0");
    if (unit.attribute("lifecost").as_int() < 1) report(file, unit, "lifecost must be at least 1");
    if (unit.attribute("maxtargets").as_int() != 0) report(file, unit, "a creep never aims: maxtargets must be 0");
    if (!hasTransition(unit, "death", "stop", "stop"))
        report(file, unit.child("machine_unit"), "transition death stop->stop is missing (the creep is never removed)");
    if (!hasTransition(unit, "sleep", "move", "move"))
        report(file, unit.child("machine_unit"), "transition sleep move->move is missing (the creep never walks)");
    checkUnitInfo(file, unit);
}

// A creep is shown to the player on its unit-info page, with its name and its text.
void DataChecker::checkUnitInfo(const std::string& file, pugi::xml_node unit) {
    const std::string name = unit.attribute("name").value(), page = "ini/unitinfo/" + name + ".xml";
    if (!exists(page)) report(file, unit, "unit-info page " + page + " is missing");
    const std::set<std::string> keys = translatedKeys();
    // The text keys are derived from the unit's name: a creep "orc" needs "orc_name" and
    // "orc_info".
    for (const std::string& key : {name + "_name", name + "_info"})
        if (!keys.count(key)) report(file, unit, "text " + key + " has no entry in every language of lang/languages.xml");
    if (!m_encyclopaedia.count(name))
        report(file, unit, "the encyclopaedia ini/layers/wiki_units.xml has no item " + name + " for it");
}

// The items of the encyclopaedia's unit list, each named after the unit whose page it opens.
void DataChecker::readEncyclopaedia() {
    m_encyclopaedia.clear();
    Doc wiki;
    // If the list cannot be loaded the set stays empty, and checkUnitInfo() then reports each
    // creep as missing from it.
    if (!load("ini/layers/wiki_units.xml", wiki, false)) return;
    pugi::xml_node units = wiki.top().child("children").find_child_by_attribute("node", "name", "units2");
    for (pugi::xml_node item : units.child("items").children())
        if (item.type() == pugi::node_element) m_encyclopaedia.insert(item.attribute("name").value());
}

// A player tells the bonus items apart by ear as well: no two of them play the same sound.
void DataChecker::checkBonusItemSound(const std::string& file, pugi::xml_node unit,
                                      std::map<std::string, std::string>& owners) {
    const std::string name = unit.attribute("name").value();
    for (pugi::xpath_node play : unit.select_nodes(".//playsound")) {
        const std::string sound = play.node().attribute("sound").value();
        // emplace keeps the first owner and tells through "fresh" whether the sound was new. The
        // files come in sorted order, so the item that sorts first owns a shared sound and the
        // later one is reported. An item may repeat its own sound.
        auto [owner, fresh] = owners.emplace(sound, name);
        if (!fresh && owner->second != name)
            report(file, play.node(), "sound " + sound + " is the sound of " + owner->second + " already");
    }
}

// The creeps table has a column named after each creep, whose first cell is that creep's row in
// the other columns. A column "orc" holding 3 sends a health lookup to the fourth value. The
// result is -1 when the database has no such column.
int DataChecker::creepRow(const std::string& name) const {
    std::string row;
    return databaseCell("creeps", name, 0, row) ? std::atoi(row.c_str()) : -1;
}

// A table is an element and a column is a child whose text lists its values, parted by white
// space. Rows count from 0, so row 1 of "10 20 30" is "20". "cell" is written just on success;
// checkCreep() relies on this to keep the file's own value. A row past the end gives false.
bool DataChecker::databaseCell(const std::string& table, const std::string& column, int row, std::string& cell) const {
    if (!m_database.ok) return false;
    std::stringstream cells(m_database.top().child(table.c_str()).child_value(column.c_str()));
    std::string value;
    for (int index = 0; cells >> value; ++index) {
        if (index != row) continue;
        cell = value;
        return true;
    }
    return false;
}

void DataChecker::checkAgreesWithDatabase(const std::string& file, pugi::xml_node unit, const std::string& table,
                                          int row, const std::vector<const char*>& columns) {
    for (const char* column : columns) {
        const auto [holder, name] = fileNumber(unit, column);
        pugi::xml_attribute stated = holder.attribute(name.c_str());
        std::string cell;
        // A number can disagree just where both sides state it, so a missing attribute or cell
        // skips the column.
        if (!stated || !databaseCell(table, column, row, cell)) continue;
        const double own = stated.as_double(), base = std::atof(cell.c_str());
        // The tolerance grows with the number but does not shrink below 0.0001: a base of 5000
        // allows a difference of 0.5, a base of 0.2 allows 0.0001. Small rounding in the written
        // decimals therefore passes.
        if (std::fabs(own - base) <= 1e-4 * std::max(1.0, std::fabs(base))) continue;
        report(file, holder,
               name + " " + stated.value() + " differs from ini/database.xml " + table + "/" + column + " row " +
                   std::to_string(row) + " (" + cell + "), which the battle uses");
    }
}

void DataChecker::checkBullet(const std::string& file) {
    Doc doc;
    if (!load(file, doc)) return;
    pugi::xml_node unit = doc.top(), machine = unit.child("machine_unit");
    if (unit.attribute("health").as_float() <= 0) report(file, unit, "health must be above 0");
    if (unit.attribute("radius").as_float() <= 0) report(file, unit, "radius (hit distance) must be above 0");
    if (std::string(machine.attribute("start_state").value()) != "readyfire")
        report(file, machine, "start_state must be readyfire");
    // An absent "havetarget" counts as yes, so leaving it out is reported as well.
    if (isYes(machine.child("params").child("state_readyfire").attribute("havetarget").as_string("yes")))
        report(file, machine, "params/state_readyfire@havetarget must be no");
    if (!hasTransition(unit, "readyfire", "die", "death")) report(file, machine, "transition readyfire die->death is missing");
    if (!hasTransition(unit, "death", "stop", "stop")) report(file, machine, "transition death stop->stop is missing");
    // A bullet may hold several event lists with several area damages, and each of them needs its
    // own radius.
    for (pugi::xml_node list : unit.child("events").children("eventlist"))
        for (pugi::xml_node area : list.children("areadamage"))
            if (area.attribute("radius").as_float() <= 0) report(file, area, "areadamage radius must be above 0");
}

void DataChecker::checkBonusItem(const std::string& file, pugi::xml_node unit) {
    std::string name = unit.attribute("name").value();
    if (std::string(unit.attribute("unittype").value()) != "desant") report(file, unit, "unittype must be desant");
    if (unit.attribute("health").as_float() <= 0) report(file, unit, "health must be above 0");
    Doc database;
    if (!load("ini/database.xml", database)) return;
    // The item's database table carries the name of the item, and its columns hold one value per
    // level.
    pugi::xml_node table = database.top().child(name.c_str());
    if (!table) {
        report("ini/database.xml", database.top(), "no table " + name + " for the bonus item");
        return;
    }
    // A missing "maxlevel" reads as an empty text, which atoi turns into 0. That is reported once,
    // and the column test below then stays quiet, since no column has fewer than 0 rows.
    int levels = std::atoi(table.child_value("maxlevel"));
    if (levels < 1) report("ini/database.xml", table, "maxlevel must be at least 1");
    // Counts the values in each column. With maxlevel 3, a damage column of "10 20" is reported as
    // having 2 rows of 3. More values than levels are accepted.
    for (const char* column : {"count", "radiusforcreate", "damage", "radius", "interval"}) {
        std::stringstream cells(table.child_value(column));
        int rows = 0;
        for (std::string cell; cells >> cell;) ++rows;
        if (rows < levels)
            report("ini/database.xml", table, std::string("column ") + column + " needs " + std::to_string(levels) +
                                                  " rows, has " + std::to_string(rows));
    }
}

void DataChecker::checkTowers() {
    Doc doc;
    if (!load("ini/towers.xml", doc)) return;
    for (pugi::xml_node tower : doc.top().children()) {
        if (tower.type() != pugi::node_element) continue;
        std::string type = tower.attribute("name").value();
        // The name becomes part of the unit file's path, so an invalid one ends the checks for
        // this tower.
        if (!isElementName(type)) {
            report("ini/towers.xml", tower, "tower name '" + type + "' is not a valid XML element name");
            continue;
        }
        // A missing element or attribute reads as 0, so leaving "minlevel" out is accepted.
        if (tower.child("minlevel").attribute("value").as_int() != 0)
            report("ini/towers.xml", tower, "minlevel must be 0 (otherwise the tower stays locked)");
        // The file of level 1 states how many levels the tower has. That number decides how many
        // costs are needed and which level files are checked below.
        Doc first;
        if (!load("ini/units/towers/" + type + "1.xml", first)) continue;
        int levels = first.top().attribute("maxlevel").as_int();
        if (levels < 1) report("ini/units/towers/" + type + "1.xml", first.top(), "maxlevel is missing");
        // Empty items do not count: "70,,90" holds two costs and fails for a tower of three
        // levels.
        if (int(splitList(tower.child("cost").attribute("value").value()).size()) < levels)
            report("ini/towers.xml", tower, "cost needs one entry per level (" + std::to_string(levels) + ")");
        for (int level = 1; level <= levels; ++level) checkTowerLevel(type, level, tower);
    }
}

void DataChecker::checkTowerLevel(const std::string& type, int level, pugi::xml_node) {
    // Each level has a file of its own, yet they share the tower type as their name. Level 2 of
    // "bow" is bow2.xml with the name "bow".
    std::string file = "ini/units/towers/" + type + std::to_string(level) + ".xml";
    Doc doc;
    if (!load(file, doc)) return;
    pugi::xml_node unit = doc.top(), params = unit.child("machine_unit").child("params");
    if (std::string(unit.attribute("name").value()) != type) report(file, unit, "name must be the tower type " + type);
    // Levels count from 1 and database rows from 0, so level 1 is compared with row 0 of the table
    // named after the tower type.
    checkAgreesWithDatabase(file, unit, type, level - 1, kTowerColumns);
    if (unit.attribute("level").as_int() != level) report(file, unit, "level must be " + std::to_string(level));
    if (unit.attribute("health").as_float() <= 0) report(file, unit, "health must be above 0");
    if (unit.attribute("maxtargets").as_int() < 1) report(file, unit, "maxtargets must be at least 1");
    if (unit.attribute("radius").as_float() <= 0) report(file, unit, "radius must be above 0");
    // A delay of 0.2 with a charge volume of 5 makes 1, to which the charging duration is added.
    // Either part may be 0, but not their sum; missing attributes count as 0.
    float ready = params.child("state_readyfire").attribute("delay").as_float() *
                  params.child("state_readyfire").attribute("charge_volume").as_float();
    if (params.child("state_charging").attribute("duration").as_float() + ready <= 0)
        report(file, params, "charging duration + delay x charge_volume must be above 0");
    // The empty target matches any, so a seetarget rule leaving one of these states is reported
    // wherever it leads.
    for (const char* state : {"readyfire", "charging"})
        if (hasTransition(unit, state, "seetarget", ""))
            report(file, unit.child("machine_unit"), std::string("no seetarget transition may leave ") + state);
    bool sells = false;
    // If the parameter occurs more than once the last one decides, and a missing one counts as no.
    for (pugi::xml_node param : unit.child("paramcollection").children("showmenu_sell"))
        sells = isYes(param.attribute("value").value());
    if (!sells) report(file, unit, "paramcollection showmenu_sell must be yes");
}

// Gives an empty text when the unit file cannot be loaded, but "any" when the unit states no
// layer. Callers compare the result with the route types earth, sky and sea, and treat "any" as
// fitting each of them.
std::string DataChecker::unitLayer(const std::string& creepName) {
    Doc doc;
    if (!load("ini/units/" + creepName + ".xml", doc, false)) return {};
    std::string layer = doc.top().attribute("unitlayer").value();
    return layer.empty() ? "any" : layer;
}

// Gives kIslandLevels or, if ini/levels.xml lists a higher index, that index plus one: a highest
// index of 29 makes 30 levels when kIslandLevels is smaller. Gaps below it count as levels too,
// and checkLevels() reports their missing entries.
int DataChecker::levelCount() {
    int count = kIslandLevels;
    Doc awards;
    if (!load("ini/levels.xml", awards, false)) return count;
    for (pugi::xml_node level : awards.top().children("level")) count = std::max(count, level.attribute("index").as_int() + 1);
    return count;
}

void DataChecker::checkLevels() {
    Doc awards;
    // The map files are checked even if this load fails. The test of awards.ok below then keeps
    // one unusable file from adding a problem for each level.
    load("ini/levels.xml", awards);
    const int levels = levelCount();
    for (int index = 0; index < levels; ++index) {
        checkLevel(index);
        bool listed = false;
        for (pugi::xml_node level : awards.top().children())
            listed = listed || (level.type() == pugi::node_element && level.attribute("index").as_int() == index);
        if (awards.ok && !listed) report("ini/levels.xml", awards.top(), "no entry for level " + std::to_string(index));
    }
    checkRisingLevels();
}

void DataChecker::checkLevel(int index) {
    std::string file = "ini/maps/map" + std::to_string(index) + ".xml";
    Doc doc;
    if (!load(file, doc)) return;
    pugi::xml_node level = doc.top();
    // Map files count from 0 but backgrounds from 1: map0.xml needs src/art/map1/map1.jpg.svg.
    std::string background = "map" + std::to_string(index + 1);
    if (!exists("src/art/" + background + "/" + background + ".jpg.svg"))
        report(file, level, "background src/art/" + background + "/" + background + ".jpg.svg is missing");
    // checkRoutes() puts one layer per route in here, with the route number as the index. It must
    // run before checkWaves(), which looks up the routes of the creeps in it.
    std::vector<std::string> layers;
    checkRoutes(file, level.child("routes"), layers);
    checkPlaces(file, level.child("towerplaces"));
    for (const char* mode : {"normal", "hard"}) {
        // A level without a section for the mode states these numbers on its root element, which
        // then takes the section's place. checkWaves() gets it as well, for the wave cooldown.
        pugi::xml_node section = level.child(mode) ? level.child(mode) : level;
        checkMode(file, section);
        checkWaves(file, level.child(std::string(mode) == "normal" ? "waves" : "waves_hard"), layers, section);
    }
    for (const char* presets : {"units", "units_hard"})
        for (pugi::xml_node unit : level.child(presets).children())
            if (!exists("ini/units/" + std::string(unit.attribute("name").value()) + ".xml"))
                report(file, unit, "preset unit has no unit file");
    // The element name of a decoration is the file name of its template.
    for (pugi::xml_node decoration : level.child("decorations").children())
        if (decoration.type() == pugi::node_element &&
            !exists("ini/maps/animations/" + std::string(decoration.name()) + ".xml"))
            report(file, decoration, "decoration template ini/maps/animations/" + std::string(decoration.name()) +
                                         ".xml is missing");
}

void DataChecker::checkMode(const std::string& file, pugi::xml_node mode) {
    int healths = mode.attribute("healths").as_int();
    int star1 = mode.attribute("star1").as_int(), star2 = mode.attribute("star2").as_int();
    int star3 = mode.attribute("star3").as_int();
    if (healths <= 0) report(file, mode, "healths must be above 0");
    // Missing attributes read as 0, so a mode that leaves out star1 fails here. With 20 healths,
    // the stars 1, 10 and 18 pass, while 10, 5 and 18 break the rising order.
    if (star1 < 1) report(file, mode, "star1 must be at least 1 (else a defeat rates stars)");
    if (star1 > star2 || star2 > star3 || star3 > healths)
        report(file, mode, "stars must satisfy star1 <= star2 <= star3 <= healths");
}

int DataChecker::checkRoutes(const std::string& file, pugi::xml_node routes, std::vector<std::string>& layers) {
    if (!routes) {
        report(file, routes.parent(), "section routes is missing");
        return 0;
    }
    // Adds one layer for each route element, even for one with a wrong name or type, so that the
    // routes after it keep their expected numbers. Checks that use the list can then still index
    // it by route number.
    for (pugi::xml_node route : routes.children()) {
        if (route.type() != pugi::node_element) continue;
        if (route.attribute("name").as_int() != int(layers.size()))
            report(file, route, "routes must be named 0, 1, 2... in order (expected " + std::to_string(layers.size()) + ")");
        // A route without a type is an earth route.
        std::string type = route.attribute("type").as_string("earth");
        if (type != "earth" && type != "sky" && type != "sea") report(file, route, "type must be earth, sky or sea");
        layers.push_back(type);
        // A missing lane has no children, counts as 0 points and is reported too.
        for (const char* lane : kLanes)
            if (std::distance(route.child(lane).children().begin(), route.child(lane).children().end()) < 2)
                report(file, route, std::string("lane ") + lane + " needs at least 2 points");
    }
    if (layers.empty()) report(file, routes, "no routes");
    return int(layers.size());
}

void DataChecker::checkPlaces(const std::string& file, pugi::xml_node places) {
    if (!places) {
        report(file, {}, "section towerplaces is missing");
        return;
    }
    // A place is compared just with those before it, so an overlapping pair is reported once, at
    // the later place.
    std::vector<std::pair<float, float>> earlier;
    for (pugi::xml_node place : places.children()) {
        if (place.type() != pugi::node_element) continue;
        if (!isYes(place.attribute("active").value())) report(file, place, "active must be yes");
        float x = place.attribute("x").as_float(), y = place.attribute("y").as_float();
        // The tap area is an ellipse, 100 to each side and about 67 up and down. Places 90 apart
        // sideways and 20 in height give 8100 + 900 = 9000, below 10000, and are reported; 80
        // apart both ways gives 6400 + 14400 = 20800 and passes.
        for (auto [ex, ey] : earlier)
            if (std::pow(x - ex, 2.f) + std::pow(1.5f * (y - ey), 2.f) <= 100.f * 100.f)
                report(file, place, "lies in the tap area of the place at " + std::to_string(int(ex)) + "x" +
                                        std::to_string(int(ey)) + " (dx^2 + (1.5 dy)^2 must exceed 100^2)");
        earlier.emplace_back(x, y);
    }
}

void DataChecker::checkWaves(const std::string& file, pugi::xml_node waves, const std::vector<std::string>& layers,
                             pugi::xml_node mode) {
    if (!waves) {
        report(file, {}, "waves section " + std::string(mode.name() == std::string("hard") ? "waves_hard" : "waves") +
                             " is missing (the battle never starts)");
        return;
    }
    float delay = waves.attribute("defaultdelayonewave").as_float();
    // A missing or zero delay switches this test off. A mode that states no cooldown counts as 20,
    // so a delay of 20 is reported and one of 21 passes.
    if (delay > 0 && delay <= mode.attribute("wave_cooldown").as_float(20))
        report(file, waves, "defaultdelayonewave must exceed wave_cooldown (or the wave icon stays hidden)");
    std::vector<pugi::xml_node> list = wavesOf(waves);
    if (list.empty()) report(file, waves, "no wave");
    for (pugi::xml_node wave : list) {
        // Waves marked "dev" are left out of the checks below, but still count as waves in the
        // test for an empty list above.
        if (isYes(wave.attribute("dev").value())) continue;
        // Comes before the template test, because it also follows a wave's template file. The
        // remaining checks read creeps from the level file itself, which a template wave does not
        // need to hold.
        checkHealthRates(file, wave);
        if (*wave.attribute("template").value()) continue;
        // A wave with a count describes a single kind of creep itself, so it is passed both as the
        // entry and as its wave. Otherwise its child elements are the creeps.
        if (wave.attribute("count").as_int() != 0) {
            checkCreepEntry(file, wave, wave, true, layers);
            continue;
        }
        // checkCreepEntry() applies the rule of the wave icon to the first creep alone. If the
        // flag is still set after the loop, the wave held no creep.
        bool first = true;
        for (pugi::xml_node creep : wave.children()) {
            if (creep.type() != pugi::node_element) continue;
            checkCreepEntry(file, creep, wave, first, layers);
            first = false;
        }
        if (first) report(file, wave, "wave has no creeps");
    }
}

// The health rate each creep of a wave gets, in the wave's template, count or child form: a
// creep of no health is not created.
void DataChecker::checkHealthRates(const std::string& file, pugi::xml_node wave) {
    // Which rate wins depends on the form of the wave. With a template, the wave's own rate goes
    // before that of the creep; with child elements, the creep's rate goes first and the wave's
    // fills in. In both cases 0 means not stated. A wave with a count has just its own rate.
    const float own = wave.attribute("healthrate").as_float();
    const std::string message = "healthrate must be above 0 (a creep of no health is not created)";
    if (const std::string path = wave.attribute("template").value(); !path.empty()) {
        Doc doc;
        if (!load(path, doc)) return;
        for (pugi::xml_node creep : doc.top().children()) {
            if (creep.type() != pugi::node_element) continue;
            if ((own != 0 ? own : creep.attribute("healthrate").as_float()) > 0) continue;
            report(file, wave, message + ", template creep " + elementPath(creep));
            // The first bad creep ends the search, so a template wave gets one report however many
            // of its creeps fail.
            return;
        }
    } else if (wave.attribute("count").as_int() != 0) {
        if (own <= 0) report(file, wave, message);
    } else {
        for (pugi::xml_node creep : wave.children()) {
            const float rate = creep.attribute("healthrate").as_float();
            if (creep.type() == pugi::node_element && (rate != 0 ? rate : own) <= 0) report(file, creep, message);
        }
    }
}

// The waves a unit summons at run time.
void DataChecker::checkSummonedWaves(const std::string& file, pugi::xml_node unit) {
    // Finds such waves at any depth of the unit file and holds them to the same rule as the waves
    // of a level.
    for (pugi::xpath_node summon : unit.select_nodes(".//wavegenerator/wave")) checkHealthRates(file, summon.node());
}

// A creep of a wave: its own values, the wave's where it has none.
void DataChecker::checkCreepEntry(const std::string& file, pugi::xml_node entry, pugi::xml_node wave, bool first,
                                  const std::vector<std::string>& layers) {
    // A value of 0 counts as not stated: a creep with score 0 takes the score of its wave. If the
    // wave has none either, the null attribute reads as 0 and the test below reports it.
    auto value = [&](const char* name) {
        pugi::xml_attribute own = entry.attribute(name);
        return own && own.as_float() != 0 ? own : wave.attribute(name);
    };
    std::string name = entry.attribute("name").value();
    if (name.empty()) name = wave.attribute("name").value();
    if (value("score").as_float() <= 0) report(file, entry, "score must be above 0 (kills would pay nothing)");
    // The layer tests below read the unit file, so a creep without one ends here with a single
    // report.
    if (!exists("ini/units/" + name + ".xml")) {
        report(file, entry, "creep " + name + " has no unit file");
        return;
    }
    if (!m_bundles.empty() && !m_bundles.count(name))
        report(file, entry, "creep " + name + " has no bundle in ini/levelloadingscene.xml");
    // Here a stated 0 does count, unlike in the lambda above, because 0 is the number of the first
    // route. Route 0 is also what results when neither the creep nor the wave names one.
    int route = entry.attribute("routeindex") ? entry.attribute("routeindex").as_int() : wave.attribute("routeindex").as_int();
    std::string layer = unitLayer(name);
    // The range test comes first, so that "layers" is indexed just with the number of an existing
    // route.
    if (route < 0 || route >= int(layers.size())) {
        report(file, entry, "routeindex " + std::to_string(route) + " names no route");
    } else if (first && layer != "any" && layers[size_t(route)] != layer) {
        report(file, entry, "first creep " + name + " (" + layer + ") is not on a route of its layer: no wave icon");
    }
    // Holds for each creep and not just the first: whatever route the entry names, the level needs
    // at least one route of the creep's layer.
    if (layer != "any" && std::find(layers.begin(), layers.end(), layer) == layers.end())
        report(file, entry, "no route of layer " + layer + " for " + name);
}

// Gathers the names of nodes and of event lists from the whole tree, together with those from the
// templates it refers to.
void DataChecker::collectNames(pugi::xml_node node, std::set<std::string>& names, std::set<std::string>& events,
                               int depth) {
    if (const char* name = node.attribute("name").value(); *name) names.insert(name);
    if (std::string(node.name()) == "events")
        for (pugi::xml_node list : node.children())
            if (list.type() == pugi::node_element) events.insert(list.attribute("name").value());
    // "depth" counts nested templates, not levels of the tree: it grows here alone and is passed
    // on unchanged to children. The limit of 8 also ends a chain of templates that refer to each
    // other.
    if (std::string path = node.attribute("template").value(); !path.empty() && depth < 8) {
        Doc base;
        if (load(path, base, false)) collectNames(base.top(), names, events, depth + 1);
    }
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element) collectNames(child, names, events, depth);
}

// The result is empty when ini/towers.xml cannot be loaded; checkScreens() then asks for no tower
// buttons.
std::vector<std::string> DataChecker::towerTypes() {
    std::vector<std::string> types;
    Doc doc;
    if (!load("ini/towers.xml", doc, false)) return types;
    for (pugi::xml_node tower : doc.top().children("tower")) types.push_back(tower.attribute("name").value());
    return types;
}

// The battle code looks nodes and event lists of its screens up by name.
void DataChecker::checkScreens() {
    std::vector<std::string> build = {"content", "menu", "desc", "name", "text", "dmg", "rng", "spd", "cost"};
    // Each tower type needs two nodes in the build menu: "bow" asks for "bow" and "bow_un".
    for (const std::string& type : towerTypes()) {
        build.push_back(type);
        build.push_back(type + "_un");
    }
    const std::vector<std::string> shows = {"appearance", "disappearance"};
    checkScreen("ini/gamescene/menucreatetower.xml", build, shows);
    checkScreen("ini/gamescene/menutower.xml",
                {"upgrade", "upgrade_un", "sell", "confirm", "confirm_un", "lock", "desc", "name", "text", "dmg", "rng",
                 "spd", "cost"},
                shows);
    checkScreen("ini/gamescene/pause.xml",
                {"menu", "music_on", "music_off", "sound_on", "sound_off", "text_music_on", "text_music_off",
                 "text_sound_on", "text_sound_off"},
                {});
    checkScreen("ini/gamescene/victory.xml", {"menu", "close", "restart", "star0", "star1", "star2", "star3", "score", "value"},
                {"run", "stars1", "stars2", "stars3"});
    checkScreen("ini/gamescene/defeat.xml", {"menu", "close", "restart", "star0", "score", "value"}, {"run"});
    checkScreen("ini/gamescene/towerplace.xml", {}, {"selected", "unselected"});
    checkScorePanel();
    checkBonusBox();
    checkSelfRemoving("ini/gamescene/gearforwave.xml");
    // Of these files just the ones that are present are checked; a missing one is no problem.
    for (const char* comic : {"fuck", "bang", "boom", "crunch"})
        if (std::string file = "ini/gamescene/comic_" + std::string(comic) + ".xml"; exists(file)) checkSelfRemoving(file);
}

// Looks for the names anywhere in the screen and its templates. It shows that a node exists, but
// not that it sits under the right parent.
void DataChecker::checkScreen(const std::string& file, const std::vector<std::string>& names,
                              const std::vector<std::string>& events) {
    Doc doc;
    if (!load(file, doc)) return;
    std::set<std::string> found, lists;
    collectNames(doc.top(), found, lists, 0);
    for (const std::string& name : names)
        if (!found.count(name)) report(file, doc.top(), "no node named " + name);
    for (const std::string& list : events)
        if (!lists.count(list)) report(file, doc.top(), "no event list " + list);
}

void DataChecker::checkScorePanel() {
    const std::string file = "ini/gamescene/top_panel.xml";
    checkScreen(file, {"menu", "timefast", "timenorm"}, {});
    Doc doc;
    // checkScreen() has loaded the same file just before and reported any trouble with it, so a
    // missing file is not reported a second time.
    if (!load(file, doc, false)) return;
    if (std::string(doc.top().attribute("name").value()) != "scorepanel")
        report(file, doc.top(), "the root must be named scorepanel (the speed buttons are found by that path)");
    std::set<std::string> names, lists;
    collectNames(doc.top(), names, lists, 0);
    for (pugi::xml_node param : doc.top().child("paramcollection").children()) {
        // The value of such a parameter is a path with '/' between its steps. Each step is looked
        // up on its own, so "a/b" asks for a node "a" and a node "b" but does not test that one
        // holds the other.
        if (param.type() != pugi::node_element || !std::string(param.name()).starts_with("path_to_")) continue;
        std::stringstream path(param.attribute("value").value());
        for (std::string step; std::getline(path, step, '/');)
            if (!names.count(step)) report(file, param, "path names no node " + step);
    }
}

// Items come before the buttons, each button is named after its item and calls it, and a
// consumable item shows its stock in "<item>/count".
void DataChecker::checkBonusBox() {
    const std::string file = "ini/gamescene/skillsmenu.xml";
    Doc doc;
    if (!load(file, doc, false)) return;
    pugi::xml_node box = doc.top(), items = box.child("boxitems");
    // Walks back over the elements in front of "boxitems"; finding "children" among them means
    // that the buttons come first.
    for (pugi::xml_node before = items.previous_sibling(); items && before; before = before.previous_sibling())
        if (std::string(before.name()) == "children") report(file, items, "boxitems must come before children");
    for (pugi::xml_node item : items.children()) {
        if (item.type() != pugi::node_element) continue;
        std::string name = item.attribute("name").value();
        if (!exists("ini/units/" + name + ".xml")) report(file, item, "bonus item " + name + " has no unit file");
        // The button must lie directly in the box's "children" element, since deeper nodes are not
        // searched.
        pugi::xml_node button = box.child("children").find_child_by_attribute("node", "name", name.c_str());
        if (!button) {
            report(file, item, "no button named " + name);
            continue;
        }
        if (std::string(button.attribute("callback").value()) != name)
            report(file, button, "callback must be the item name " + name);
        if (isYes(item.attribute("consumable").value()) &&
            !button.child("children").find_child_by_attribute("node", "name", "count"))
            report(file, button, "a consumable item needs the text " + name + "/count");
    }
}

// Nodes the code builds again and again must take themselves away.
void DataChecker::checkSelfRemoving(const std::string& file) {
    Doc doc;
    if (!load(file, doc, false)) return;
    // An absent attribute reads as an empty text, so a root without a type and one with an empty
    // type are both reported.
    if (!*doc.top().attribute("type").value()) report(file, doc.top(), "the root needs a type (built with load_node)");
    bool removes = false;
    // Searches each attribute of the file, wherever it stands, so the action may be one among
    // several in a longer text. Templates are not followed: the action has to be in this file.
    for (pugi::xpath_node attribute : doc.doc.select_nodes("//@*"))
        removes = removes || std::string(attribute.attribute().value()).find("RemoveSelf[]") != std::string::npos;
    if (!removes) report(file, doc.top(), "never removes itself (RemoveSelf[] in an action)");
}

// The map and the garage replace the running scene: pushed, each visit would leave a map
// below, still listening to the quests.
void DataChecker::checkScenePushes(const std::string& file, pugi::xml_node node) {
    // An event can be an element named "scenestack" or one whose "type" says so, and both forms
    // are checked.
    const bool event = std::string(node.name()) == "scenestack" || std::string(node.attribute("type").value()) == "scenestack";
    const std::string scene = node.attribute("scene").value();
    if (event && std::string(node.attribute("action").value()) == "push" && (scene == "map" || scene == "garage"))
        report(file, node, "the " + scene + " replaces the running scene; a push piles scenes up");
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element) checkScenePushes(file, child);
}

std::set<std::string> DataChecker::translatedKeys() {
    std::set<std::string> keys;
    Doc doc;
    if (!load("lang/languages.xml", doc, false)) return keys;
    // The first row is the header, and the number of its "t" cells is the number of languages.
    pugi::xml_node header = doc.top().first_child();
    const auto languages = std::distance(header.children("t").begin(), header.children("t").end());
    for (pugi::xml_node row : doc.top().children("r")) {
        // With three languages, a row with one empty cell has 2 filled ones and its key is left
        // out, so that a half-translated text is reported like a missing one.
        long filled = 0;
        for (pugi::xml_node text : row.children("t")) filled += *text.child_value() != 0;
        if (filled == languages) keys.insert(row.child_value("k"));
    }
    return keys;
}

// A text that reads as a key (lower-case letters, digits and '_', with one '_' at least) must be
// translated into every language.
void DataChecker::checkTextKeys(const std::string& file, pugi::xml_node node, const std::set<std::string>& keys) {
    const std::string text = node.attribute("text").value();
    // "menu_play" reads as a key, while "Play" and "100" are plain texts, since neither has a '_'.
    const bool key = !text.empty() && text.find('_') != std::string::npos &&
                     text.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == std::string::npos;
    if (key && !keys.count(text)) report(file, node, "text " + text + " has no entry in every language of lang/languages.xml");
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element) checkTextKeys(file, child, keys);
}

void DataChecker::checkCampaignScreens() {
    checkTitle();
    checkScreen("ini/layers/maplayer2.xml", {"locations", "island1", "menu", "back", "game", "settings", "credits", "wiki"},
                {});
    checkScreen("ini/layers/wiki_units.xml", {"units2", "close"}, {});
    checkLevelPack();
    checkScreen("ini/layers/top_panel.xml", {"gems", "gold"}, {});
    checkScreen("ini/layers/settings.xml",
                {"menu", "music_on", "music_off", "sound_on", "sound_off", "lang_en", "lang_ru", "lang_de", "screenmode",
                 "resume"},
                {});
    checkScreen("ini/levelloadingscene.xml", {"cloud", "advice"}, {});
    for (const char* dialog : {"dialog_level_locked", "gameexit", "restart_app"})
        checkScreen("ini/dialogs/" + std::string(dialog) + ".xml", {"menu"}, {});
    checkCredits();
    // The table is read once here and shared by the level hints and the screens below.
    const std::set<std::string> keys = translatedKeys();
    checkLevelHints(keys);
    for (const char* file : {"ini/titlescene/layer_short.xml", "ini/layers/maplayer2.xml", "ini/layers/map/levelpack.xml",
                             "ini/layers/settings.xml", "ini/layers/credits.xml", "ini/layers/wiki_units.xml",
                             "ini/dialogs/dialog_level_locked.xml",
                             "ini/dialogs/gameexit.xml", "ini/dialogs/restart_app.xml"}) {
        Doc doc;
        if (load(file, doc, false)) checkTextKeys(file, doc.top(), keys);
    }
}

// A level's own loading hint belongs to a level of the campaign and is translated. It tells of
// the new thing its level brings, so it is not among the rolling hints, which any level shows.
void DataChecker::checkLevelHints(const std::set<std::string>& keys) {
    const std::string file = "ini/levelloadingscene.xml";
    Doc doc;
    if (!load(file, doc, false)) return;
    // regex_match asks for the whole name, so other parameters are passed over. The group takes
    // the level number: 7 from "levelhint7".
    static const std::regex levelHint("levelhint([0-9]+)"), rollingHint("advice[0-9]+");
    const int levels = levelCount();
    std::set<std::string> ownHints;
    for (pugi::xml_node param : doc.top().child("paramcollection").children()) {
        std::smatch match;
        const std::string name = param.name();
        if (!std::regex_match(name, match, levelHint)) continue;
        // Level hints count from 0: in a campaign of 30 levels "levelhint29" is the last one
        // allowed.
        if (std::stoi(match[1].str()) >= levels) report(file, param, name + " names no level of the campaign");
        const std::string text = param.attribute("value").value();
        ownHints.insert(text);
        if (!keys.count(text)) report(file, param, "hint " + text + " has no entry in every language of lang/languages.xml");
    }
    // Needs a second pass, because a rolling hint may stand before the level hint whose text it
    // repeats.
    for (pugi::xml_node param : doc.top().child("paramcollection").children()) {
        const std::string name = param.name(), text = param.attribute("value").value();
        if (std::regex_match(name, rollingHint) && ownHints.count(text))
            report(file, param, "rolling hint " + text + " is a level's own hint and would show before that level");
    }
}

// The title shows before its atlases are loaded, so its own pictures are plain images.
void DataChecker::checkTitle() {
    const std::string file = "ini/titlescene/layer_short.xml";
    checkScreen(file, {"menu", "play"}, {"loadingfinished"});
    Doc doc;
    if (!load(file, doc, false)) return;
    // Collects the four picture attributes from any depth of the file, and any "::" in one of them
    // means a frame from an atlas.
    for (pugi::xpath_node attribute : doc.doc.select_nodes("//@image | //@imageN | //@imageS | //@imageD")) {
        const std::string picture = attribute.attribute().value();
        if (picture.find("::") != std::string::npos)
            report(file, attribute.parent(), "picture " + picture + " is in an atlas, which the title loads after showing");
    }
}

// Six level buttons "level1".."level6" calling "game:0".."game:5", each with its number and stars.
void DataChecker::checkLevelPack() {
    const std::string file = "ini/layers/map/levelpack.xml";
    checkScreen(file, {"locations", "menu", "mode", "normal", "text", "award", "close"}, {});
    Doc doc;
    if (!load(file, doc, false)) return;
    for (int position = 0; position < 6; ++position) {
        const std::string name = "level" + std::to_string(position + 1);
        // Finds the button at any depth and takes the first node with this name.
        pugi::xpath_node item = doc.doc.select_node(("//node[@name='" + name + "']").c_str());
        if (!item) {
            report(file, doc.top(), "no level button " + name);
            continue;
        }
        if (std::string(item.node().attribute("callback").value()) != "game:" + std::to_string(position))
            report(file, item.node(), "callback must be game:" + std::to_string(position));
        // The names are gathered below this button alone, so the "star1" of another button cannot
        // stand in for a missing one.
        std::set<std::string> names, lists;
        collectNames(item.node(), names, lists, 0);
        for (const char* child : {"index", "star1", "star2", "star3"})
            if (!names.count(child)) report(file, item.node(), std::string("no node named ") + child);
    }
}

// The headings of the credits window are the sections of CREDITS.md, in order.
void DataChecker::checkCredits() {
    const std::string file = "ini/layers/credits.xml";
    std::vector<std::string> sections;
    std::ifstream credits(fs::path(m_root) / "CREDITS.md");
    // "## Fonts" gives the section "Fonts". A deeper heading with three '#' does not match,
    // because a blank must follow the second one. If the file cannot be opened there are no
    // sections, and any heading in the window is then a mismatch.
    for (std::string line; std::getline(credits, line);)
        if (line.starts_with("## ")) sections.push_back(line.substr(3));
    Doc doc;
    if (!load(file, doc, false)) return;
    std::vector<std::string> headings;
    // The headings must be numbered from 1 without a gap: the first missing number ends the
    // search, so "credit5" is not seen when "credit4" is absent.
    for (int n = 1;; ++n) {
        pugi::xpath_node heading = doc.doc.select_node(("//node[@name='credit" + std::to_string(n) + "']").c_str());
        if (!heading) break;
        headings.push_back(heading.node().attribute("text").value());
    }
    // The lists must agree in length, order and exact text, so swapped sections are reported even
    // when both sides hold the same ones.
    if (headings != sections)
        report(file, doc.top(), "the headings credit1.." + std::to_string(headings.size()) +
                                    " are not the sections of CREDITS.md (" + std::to_string(sections.size()) + ")");
}

}  // namespace tools
