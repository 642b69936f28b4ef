// The data checker's rules for the progression: the tutorials (ini/tutorial/), the quest tree
// and its quests (ini/quests/), the achievements and the daily award's window. A name that the
// save cannot keep as a key, a quest that can never finish or a tutorial that leaves the battle
// blocked all stall a player for good, so each is reported.
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/values/ParamCollection.h"
#include "framework/values/StringUtils.h"
#include "tools/DataChecker.h"

namespace tools {

namespace {

// Types are matched letter for letter. checkQuestTask reports a type outside this set and skips
// its other checks for that task.
const std::set<std::string> kTaskTypes = {"equipment", "towerupgrade", "lumberjack", "gear", "complitelevels"};
const std::set<std::string> kAchievementEvents = {"spend_gold", "build_tower", "upgrade_tower", "upgrade_towermax",
                                                  "collect_gold", "sell_tower", "kill_enemies", "skip_enemies",
                                                  "level_failed", "lumberjack"};
// The main layers of the screens a tutorial hangs on, as its "parent" path starts.
const char kBattleLayer[] = "gamelayer";
const char kMapLayer[] = "maplayer";
const char kInventoryLayer[] = "inventory";
// The nodes the battle's code puts on its interface, for the hints that point at them.
const std::set<std::string> kBattleInterfaceNodes = {"waveicon", "menu"};
// The highest level a gear task may ask for; checkQuestTask reports 10 and above.
constexpr int kMaxGearTaskLevel = 9;
// The bound holds for each kind of an "addgears" list by itself, not for the sum over the list.
constexpr int kMaxGiftedGears = 10;
// The daily award's window must hold nodes named "1" to "6", one for each step.
constexpr int kDailySteps = 6;

// The save's rule for keys: letters, digits, '_', '-', '.', ':' and bytes of multi-byte
// characters, not starting with a digit, '-' or '.'.
bool isSaveKey(const std::string& key) {
    if (key.empty()) return false;
    // The byte is read as unsigned because plain char may be signed: a byte of a multi-byte
    // character would then be negative, and the test against 0x80 below would refuse it.
    const unsigned char first = static_cast<unsigned char>(key[0]);
    if ((first >= '0' && first <= '9') || first == '-' || first == '.') return false;
    for (unsigned char c : key) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                             c == '-' || c == '.' || c == ':' || c >= 0x80;
        if (!allowed) return false;
    }
    return true;
}

std::vector<std::string> pieces(const std::string& text, char separator) {
    std::vector<std::string> out;
    split(out, text, separator);
    return out;
}

// Returns the first list of that name, or a null node when there is none. A null node has no
// children, so undoesOnEvent can loop over the result without testing it.
pugi::xml_node eventList(pugi::xml_node root, const char* name) {
    for (pugi::xml_node list : root.child("events").children("eventlist"))
        if (std::string(list.attribute("name").value()) == name) return list;
    return {};
}

// Whether the root sets the property to "no" in its event list `list`.
bool undoesOnEvent(pugi::xml_node root, const char* list, const char* property) {
    // A set without a "value" attribute reads as true and so does not count as undoing the
    // property. One matching set with a false value is enough, wherever it stands in the list.
    for (pugi::xml_node set : eventList(root, list).children())
        if (std::string(set.attribute("property").value()) == property && !pugi::xml_attribute(set.attribute("value")).as_bool(true))
            return true;
    return false;
}

// Whether the node description has, below `node`, the path of names pieces[from..]: each piece
// a child element (of "children", or a menu's "items") of that name.
bool describesPath(pugi::xml_node node, const std::vector<std::string>& pieces, size_t from) {
    // Goes down one level for each piece and has no way back: the first child of the right name is
    // taken, "children" before "items", even if a later namesake would lead to the end of the
    // path. When `from` is already the path's length the loop does not run and the answer is true.
    for (size_t i = from; i < pieces.size(); ++i) {
        pugi::xml_node found;
        for (const char* list : {"children", "items"}) {
            for (pugi::xml_node child : node.child(list).children())
                if (!found && pieces[i] == child.attribute("name").value()) found = child;
        }
        if (!found) return false;
        node = found;
    }
    return true;
}

// The level a run event belongs to: "level_start_L", "level_finished_L", "levelL_…"; -1 for
// events of any level or none.
int levelOfEvent(const std::string& event) {
    // These prefixes are tried first, so "level_start_3" and "level_finished_3" both give 3 and
    // never reach the test for a number right after "level".
    for (const char* prefix : {"level_start_", "level_finished_"}) {
        const std::string start = prefix;
        if (event.compare(0, start.size(), start) == 0) return std::atoi(event.c_str() + start.size());
    }
    // Finds the end of the number that follows the five letters of "level". In "level2_build" it
    // is index 6, where the '_' stands, so the level is 2. In "level_build" it is index 5, which
    // means no digits, so the answer is -1. An event that ends with its digits has no '_' after
    // them and also gives -1.
    const size_t digits = event.find_first_not_of("0123456789", 5);
    if (event.compare(0, 5, "level") == 0 && digits > 5 && digits != std::string::npos && event[digits] == '_')
        return std::atoi(event.c_str() + 5);
    return -1;
}

// A missing collection, entry or "value" attribute gives an empty string, since pugixml's null
// nodes can be read without harm. Callers therefore test only for empty.
std::string paramValue(pugi::xml_node root, const char* name) {
    pugi::xml_node entry = root.child("paramcollection").child(name);
    return entry.attribute("value").value();
}

}  // namespace

// The tutorials must come before the quests: checkTutorial fills m_giftedGearKinds, and
// checkGearObtainable reads it. In the other order every gear named by a quest task would be
// reported as never given.
void DataChecker::checkProgression() {
    checkTutorials();
    checkQuests();
    checkAchievements();
    checkDailyAward();
}

// Goes over the list twice. The first pass collects all names, so that "after" and "nexttutorial"
// may point at a tutorial further down the list; the second checks each entry and its file. The
// event tables come last and need the same names.
void DataChecker::checkTutorials() {
    const std::string file = "ini/tutorial/tutorials.xml";
    Doc doc;
    if (!load(file, doc, false)) return;
    const pugi::xml_node root = doc.top().first_child();
    std::set<std::string> names;
    for (pugi::xml_node entry : root.child("list").children()) {
        if (entry.type() == pugi::node_element) names.insert(entry.name());
    }
    for (pugi::xml_node entry : root.child("list").children()) {
        if (entry.type() != pugi::node_element) continue;
        const std::string name = entry.name();
        // The whole key is tested, prefix included. As the prefix starts with a letter, a
        // tutorial's name may itself start with a digit.
        if (!isSaveKey("tutorial" + name)) report(file, entry, "tutorial name '" + name + "' cannot be a save key");
        const std::string after = entry.attribute("after").value();
        if (!after.empty() && !names.count(after)) report(file, entry, "'after' names no tutorial of the list: " + after);
        const std::string tutorialFile = entry.attribute("filename").value();
        if (!exists(tutorialFile)) {
            report(file, entry, "tutorial file is missing: " + tutorialFile);
            continue;
        }
        checkTutorial(tutorialFile, {name, names, levelsOpening(root, name)});
    }
    // In both tables the element's name is the event and its "value" is the tutorial that the
    // event opens or closes.
    for (const char* table : {"run", "close"}) {
        for (pugi::xml_node pair : root.child("events").child(table).children()) {
            if (pair.type() == pugi::node_element && !names.count(pair.attribute("value").value()))
                report(file, pair, std::string(table) + " event names no tutorial of the list: " + pair.attribute("value").value());
        }
    }
}

// Collects the levels in whose battles the tutorial can open, from the "run" events that name it.
// An empty set means no limit, and battleNodeResolves then accepts a tower place of any level. A
// tutorial that no run event names also gets the empty set.
std::set<int> DataChecker::levelsOpening(pugi::xml_node table, const std::string& name) {
    std::set<int> levels;
    for (pugi::xml_node pair : table.child("events").child("run").children()) {
        if (pair.type() != pugi::node_element || name != pair.attribute("value").value()) continue;
        const int level = levelOfEvent(pair.name());
        // One event without a level lifts the limit for the whole tutorial, so the levels gathered
        // so far are dropped. With "level_start_0" and "level2_build" the result is 0 and 2; add
        // an event that belongs to no level and it is empty.
        if (level < 0) return {};
        levels.insert(level);
    }
    return levels;
}

void DataChecker::checkTutorial(const std::string& file, const TutorialEntry& entry) {
    const std::set<std::string>& names = entry.names;
    Doc doc;
    if (!load(file, doc)) return;
    const pugi::xml_node root = doc.top();
    const bool blocking = root.attribute("asblockinglayer").as_bool(false);
    if (!blocking && !root.attribute("parent")) report(file, root, "a tutorial needs \"parent\" or \"asblockinglayer\" to be seen");
    if (root.attribute("wavespause").as_bool(false) && !blocking)
        report(file, root, "a tutorial that pauses the waves must be a blocking layer, or the wave icon's countdown resumes them");
    const std::string next = root.attribute("nexttutorial").value();
    if (!next.empty() && !names.count(next)) report(file, root, "'nexttutorial' names no tutorial of the list: " + next);
    // The same name is used twice: as an attribute of the root that sets the property, and as the
    // "property" of a set in the "onexit" list that must turn it off again.
    for (const char* property : {"blockgamelayer", "wavespause"}) {
        if (!root.attribute(property).as_bool(false) || undoesOnEvent(root, "onexit", property)) continue;
        report(file, root, std::string("sets \"") + property + "\" and does not undo it on \"onexit\"");
    }
    const std::string target = paramValue(root, "target");
    if (target.empty()) report(file, root, "the tutorial names no \"target\" node path");
    else if (!targetResolves(target, root, entry))
        report(file, root, "target '" + target + "' names no node of the screen the tutorial hangs on");
    // Each entry pairs a gear kind with a count. A known kind is noted as given even if its count
    // is reported below, so a wrong count does not also bring reports on the quests that ask for
    // that gear. A count that is no number reads as 0 and is reported.
    const ParamCollection gears(root.attribute("addgears").value());
    for (const auto& [kind, count] : gears) {
        if (!isGearKind(kind)) report(file, root, "addgears: '" + kind + "' is no gear kind");
        else m_giftedGearKinds.insert(kind);
        const int number = std::atoi(count.c_str());
        if (number < 1 || number > kMaxGiftedGears)
            report(file, root, "addgears: " + kind + " count must be 1 to " + std::to_string(kMaxGiftedGears));
    }
}

// Tries the tutorial's own nodes first, then the screen named by the first piece of "parent". The
// inventory, the battle and the map are each searched alone; with no parent, "." or any other
// first piece, the battle is tried and then the map. checkTutorial does not call this for an empty
// target.
bool DataChecker::targetResolves(const std::string& target, pugi::xml_node tutorial, const TutorialEntry& entry) {
    const std::vector<std::string> path = pieces(target, '/');
    const std::string parentPath = tutorial.attribute("parent").value();
    const std::vector<std::string> parent = pieces(parentPath, '/');
    // The tutorial itself and its own children (a hint that closes by a tap): below the main
    // layer, or beside it when hung on the scene (".").
    std::vector<std::string> own = parentPath == "." ? std::vector<std::string>{".."}
                                                     : std::vector<std::string>(parent.begin() + (parent.empty() ? 0 : 1), parent.end());
    // For a tutorial "hint" with the parent "gamelayer/interface", `own` is now "interface",
    // "hint". The target "interface/hint/ok" starts with these two, so only "ok" is looked up in
    // the tutorial's description. With the parent "." the target would have to start with
    // "../hint".
    own.push_back(entry.name);
    if (!parent.empty() && own.size() <= path.size() && std::equal(own.begin(), own.end(), path.begin()) &&
        describesPath(tutorial, path, own.size()))
        return true;
    const std::string screen = parent.empty() || parentPath == "." ? std::string() : parent[0];
    Doc doc;
    if (screen == kInventoryLayer) return load("ini/inventory/inventory.xml", doc, false) && describesPath(doc.top(), path, 0);
    if (screen != kMapLayer && battleNodeResolves(path, entry.levels)) return true;
    return screen != kBattleLayer && mapNodeResolves(path);
}

// The first piece picks the description to search, and the pieces that lead to that description
// are skipped: one for "boxmenu", two for "mainlayer/menutower". The path must have at least one
// piece, as path[0] is read without a test.
bool DataChecker::battleNodeResolves(const std::vector<std::string>& path, const std::set<int>& levels) {
    if (path.size() == 2 && path[0] == "interface") return kBattleInterfaceNodes.count(path[1]) > 0;
    Doc doc;
    if (path[0] == "boxmenu") return load("ini/gamescene/skillsmenu.xml", doc, false) && describesPath(doc.top(), path, 1);
    if (path[0] != "mainlayer" || path.size() < 3) return false;
    if (path[1] == "menutower") return load("ini/gamescene/menutower.xml", doc, false) && describesPath(doc.top(), path, 2);
    // A place is addressed by exactly three pieces, "mainlayer/objects/" and its name; nothing
    // below a place can be a target.
    if (path[1] != "objects" || path.size() != 3) return false;
    // A tower place of the level the tutorial opens in (of any level when its event has none).
    for (int index = 0; load("ini/maps/map" + std::to_string(index) + ".xml", doc, false); ++index) {
        // The map is loaded before it is skipped, because the loop ends at the first number that
        // does not load. The maps must therefore be numbered from 0 without a gap.
        if (!levels.empty() && !levels.count(index)) continue;
        for (pugi::xml_node place : doc.top().child("towerplaces").children("place"))
            if (path[2] == place.attribute("name").value()) return true;
    }
    return false;
}

bool DataChecker::mapNodeResolves(const std::vector<std::string>& path) {
    // A quest's icon in the quest menu, named after its quest.
    Doc doc;
    // A path that matches no quest is not refused here; it still gets its chance in the map
    // layer's description below.
    if (path.size() == 2 && path[0] == "questsmenu" && load("ini/quests/tree.xml", doc, false)) {
        for (pugi::xml_node quest : doc.top().first_child().children())
            if (path[1] == quest.attribute("name").value()) return true;
    }
    return load("ini/layers/maplayer2.xml", doc, false) && describesPath(doc.top(), path, 0);
}

// Checks each entry and its quest file while gathering the "after" lists, then searches those
// lists for cycles. The search has to wait until the loop is done, since a quest may follow one
// that stands later in the tree.
void DataChecker::checkQuests() {
    const std::string file = "ini/quests/tree.xml";
    Doc doc;
    if (!load(file, doc, false)) return;
    std::map<std::string, std::vector<std::string>> after;
    for (pugi::xml_node entry : doc.top().first_child().children()) {
        if (entry.type() != pugi::node_element) continue;
        const std::string name = entry.attribute("name").value();
        if (!isSaveKey("questawardrecieved" + name)) report(file, entry, "quest name '" + name + "' cannot be a save key");
        after[name] = pieces(entry.attribute("after").value(), ',');
        const std::string questFile = "ini/quests/" + name + ".xml";
        if (!exists(questFile)) report(file, entry, "quest file is missing: " + questFile);
        else checkQuest(questFile);
    }
    // A quest that follows itself, even through others, never becomes active.
    std::map<std::string, int> state;
    // Depth-first search over the "after" lists. State 0 is not visited, 1 is on the current path,
    // 2 is done and free of cycles. If a follows b and b follows a, the search from a marks a,
    // then b, and meets a again at 1: a cycle. A name that is no quest of the tree ends its
    // branch.
    std::function<bool(const std::string&)> cycles = [&](const std::string& name) {
        if (state[name] == 1) return true;
        if (state[name] == 2 || !after.count(name)) return false;
        state[name] = 1;
        for (const std::string& before : after[name])
            if (cycles(before)) return true;
        state[name] = 2;
        return false;
    };
    // Quests on a path that ended in a cycle stay at 1, so the search does not start from them
    // again and does not report the same loop once for each of its members.
    for (const auto& [name, list] : after)
        if (state[name] == 0 && cycles(name)) report(file, doc.top(), "the quests' 'after' lists form a cycle through " + name);
}

void DataChecker::checkQuest(const std::string& file) {
    Doc doc;
    if (!load(file, doc)) return;
    const pugi::xml_node quest = doc.top().first_child();
    const std::set<std::string> texts = translatedKeys();
    for (const char* key : {"caption", "desc"})
        if (!texts.count(quest.attribute(key).value())) report(file, quest, std::string(key) + " has no text in every language");
    for (const char* layout : {"iconpath", "descpath"})
        if (!exists(quest.attribute(layout).value())) report(file, quest, std::string(layout) + " names no file");
    for (pugi::xml_node task : quest.children("task")) checkQuestTask(file, task);
    // A chest award without a "count" reads as 0 and is reported like a count of 0.
    for (pugi::xml_node award : quest.children("award")) {
        checkReward(file, award);
        if (std::string(award.attribute("type").value()) == "rewardchest" && award.attribute("count").as_int(0) < 1)
            report(file, award, "a chest award of fewer than one chest never pays");
    }
}

// Only "gear" and "equipment" tasks have checks beyond their type, as they ask for gear the player
// must be able to get.
void DataChecker::checkQuestTask(const std::string& file, pugi::xml_node task) {
    const std::string type = task.attribute("type").value();
    if (!kTaskTypes.count(type)) {
        report(file, task, "task type '" + type + "' is no task the game books");
        return;
    }
    if (type == "gear") {
        checkGearObtainable(file, task, task.attribute("name").value());
        if (std::string(task.attribute("event").value()) == "find")
            report(file, task, "no part of the game counts gear finds: the task never finishes");
        // A missing "level" reads as 0 and passes.
        if (task.attribute("level").as_int(0) > kMaxGearTaskLevel)
            report(file, task, "a gear task above level 9 counts nothing and never finishes");
    }
    if (type == "equipment") {
        // An entry is a kind and a level, as in "power:3", of which "power" is checked. Without a
        // colon the whole entry is taken as the kind, so it can be reported for both reasons.
        for (const std::string& entry : pieces(task.attribute("gears").value(), ',')) {
            if (entry.find(':') == std::string::npos) report(file, task, "gear entry '" + entry + "' has no ':level' and never counts");
            checkGearObtainable(file, task, entry.substr(0, entry.find(':')));
        }
    }
}

// Relies on m_giftedGearKinds being complete, so every tutorial must have been read before the
// first quest task.
void DataChecker::checkGearObtainable(const std::string& file, pugi::xml_node task, const std::string& kind) {
    // The tutorials' "addgears" are the player's only gear: a task on gear they never give
    // never finishes ("any" wants some gear at all).
    const bool given = kind == "any" ? !m_giftedGearKinds.empty() : m_giftedGearKinds.count(kind) > 0;
    if (!given) report(file, task, "no tutorial's \"addgears\" gives gear '" + kind + "': the task never finishes");
}

void DataChecker::checkAchievements() {
    const std::string file = "ini/achievements.xml";
    Doc doc;
    if (!load(file, doc, false)) return;
    const std::set<std::string> texts = translatedKeys();
    for (pugi::xml_node entry : doc.top().children()) {
        if (entry.type() != pugi::node_element) continue;
        const std::string name = entry.attribute("name").value();
        // The name is tested without a prefix, unlike those of tutorials and quests: "1_tower" is
        // reported here but would pass as a quest's name.
        if (!isSaveKey(name)) report(file, entry, "achievement name '" + name + "' cannot be a save key");
        if (!kAchievementEvents.count(entry.attribute("event").value()))
            report(file, entry, std::string("event '") + entry.attribute("event").value() + "' is none the battle reports");
        // A missing or unreadable value reads as 0 and is reported too.
        if (entry.attribute("value").as_int(0) < 1) report(file, entry, "an achievement needs a value of at least 1");
        if (!texts.count(entry.attribute("desc").value())) report(file, entry, "desc has no text in every language");
    }
}

void DataChecker::checkDailyAward() {
    const std::string file = "ini/layers/awardeveryday.xml";
    Doc doc;
    if (!load(file, doc, false)) return;
    std::set<std::string> names, events;
    // One walk gathers the names for all the steps below; the events it also collects are not used
    // here.
    collectNames(doc.top(), names, events, 0);
    for (int step = 1; step <= kDailySteps; ++step)
        if (!names.count(std::to_string(step))) report(file, doc.top(), "the window lacks the node menuitems/" + std::to_string(step));
    if (paramValue(doc.top(), "award_pos").empty()) report(file, doc.top(), "the window lacks the parameter award_pos");
}

}  // namespace tools
