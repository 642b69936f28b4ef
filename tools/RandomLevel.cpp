/*
 * Builds a level by drawing every choice from one seeded engine, so the order of the draws is part
 * of the result: a draw added or moved changes all that follows it for the same seed. The
 * constructor does the whole work. addRoutes records the layers and main lanes that addTowerPlaces
 * and addWaves then rely on, and each wave settles its first creep and route before it is written
 * in one of three forms. Template waves add files of their own to m_files, and write() puts the
 * finished texts on disk.
 */
#include "tools/RandomLevel.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace tools {

namespace {

// The playing field the routes and places are laid out on (a background picture's size).
constexpr double kFieldWidth = 1024;
constexpr double kFieldHeight = 768;
constexpr int kMaxRoutes = 4;
constexpr int kMaxWaves = 20;
constexpr int kMaxCreepsPerWave = 12;
// Level indices tried for levels without a background lie below this.
constexpr int kMaxLevelIndex = 60;
// setLane picks from these with the fixed range 0 to 4, so the list and that range must change
// together.
const char* const kLaneTexts[] = {"random", "-1", "main", "left", "right"};

// Short decimal text: at most two decimals, no trailing zeros.
std::string number(double value) {
    // "%.2f" always prints a decimal point, so stripping zeros cannot reach the whole part: 100
    // goes from "100.00" to "100." to "100", and 1.5 stays "1.5". A small negative such as -0.001
    // prints as "-0.00", shrinks to "-0" and is returned as "0".
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string result = text;
    result.erase(result.find_last_not_of('0') + 1);
    if (result.back() == '.') result.pop_back();
    return result == "-0" ? "0" : result;
}

std::string xmlText(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "  ");
    return out.str();
}

// Searches all levels below the node, not just its direct children. find_node gives an empty node
// when nothing matches, which converts to false.
bool contains(pugi::xml_node node, const char* element) {
    return node.find_node([element](pugi::xml_node n) { return std::string(n.name()) == element; });
}

}  // namespace

RandomLevel::Content RandomLevel::Content::read(const std::string& dataRoot) {
    Content content;
    std::error_code error;
    std::vector<fs::path> units;
    // With the error code passed, a missing folder gives an empty range instead of an exception,
    // so that part of the content just stays empty.
    for (const auto& entry : fs::directory_iterator(fs::path(dataRoot) / "ini/units", error)) {
        if (entry.path().extension() == ".xml") units.push_back(entry.path());
    }
    // Directory order is unspecified. Picks go by position in these lists, so without sorting the
    // same seed could give different levels on two machines.
    std::sort(units.begin(), units.end());
    for (const fs::path& file : units) {
        pugi::xml_document doc;
        if (!doc.load_file(file.c_str())) continue;
        const pugi::xml_node unit = doc.document_element();
        if (std::string(unit.attribute("unittype").as_string()) != "creep") continue;
        // The creep's name is its file name without the extension, not a value from inside the
        // file. A unit without a layer counts as "earth", and a createunit element at any depth
        // marks it as splitting.
        content.creeps.push_back({file.stem().string(), unit.attribute("unitlayer").as_string("earth"),
                                  contains(unit, "createunit")});
    }
    pugi::xml_document towers;
    if (towers.load_file((fs::path(dataRoot) / "ini/towers.xml").c_str())) {
        for (const pugi::xml_node tower : towers.document_element().children("tower"))
            content.towers.push_back(tower.attribute("name").as_string());
    }
    for (const auto& entry : fs::directory_iterator(fs::path(dataRoot) / "ini/maps/animations", error)) {
        if (entry.path().extension() == ".xml") content.decorations.push_back(entry.path().stem().string());
    }
    std::sort(content.decorations.begin(), content.decorations.end());
    // Level N shows the picture map<N+1>.
    for (int index = 0; index < kMaxLevelIndex; ++index) {
        // Index 0 looks for src/art/map1/map1.jpg.svg, index 59 for map60.
        const std::string name = "map" + std::to_string(index + 1);
        if (fs::exists(fs::path(dataRoot) / "src/art" / name / (name + ".jpg.svg"), error)) content.backgrounds.insert(index);
    }
    return content;
}

namespace {

using FeatureSwitch = bool RandomLevel::Features::*;
// set() and names() both work from this table, so a new switch in Features can be reached by name
// only once it has a row here.
const std::pair<const char*, FeatureSwitch> kFeatureNames[] = {
    {"missing-lanes", &RandomLevel::Features::missingLanes},
    {"zero-creep-waves", &RandomLevel::Features::zeroCreepWaves},
    {"stray-first-creeps", &RandomLevel::Features::strayFirstCreeps},
    {"zero-health", &RandomLevel::Features::zeroHealth},
    {"splitters", &RandomLevel::Features::splitters},
    {"no-background", &RandomLevel::Features::noBackground},
};

}  // namespace

bool RandomLevel::Features::set(const std::string& name, bool on) {
    for (const auto& [featureName, member] : kFeatureNames) {
        if (name != featureName) continue;
        this->*member = on;
        return true;
    }
    return false;
}

std::vector<std::string> RandomLevel::Features::names() {
    std::vector<std::string> names;
    for (const auto& feature : kFeatureNames) names.push_back(feature.first);
    return names;
}

// The level index and the hard flag come first because the file name and the section names depend
// on them. Content is kept by reference, and m_walkers points into its creeps, so the caller's
// object must stay alive and unchanged while the level is built. A feature that is off often skips
// its own draw too, so the same seed can then give a quite different level, not just the same one
// without that feature.
RandomLevel::RandomLevel(uint64_t seed, const Content& content, const Features& features)
    : m_random(seed), m_content(content), m_features(features) {
    m_levelIndex = pickLevelIndex();
    m_hard = chance(0.3);
    m_battleSeed = between(1, 1000000);
    pugi::xml_document doc;
    pugi::xml_node level = doc.append_child("level");
    addModeSection(level);
    addRoutes(level);
    addTowerPlaces(level);
    addWaves(level.append_child(m_hard ? "waves_hard" : "waves"));
    addDecorations(level);
    m_files[levelFile()] = xmlText(doc);
}

// The drawn number is at least 0 and below 1, so a probability of 1.0 always succeeds and 0 never
// does. Each call uses one draw, whatever the probability.
bool RandomLevel::chance(double probability) { return between(0.0, 1.0) < probability; }

// Needs low <= high: the range between(0, -1), which pick() would ask for on an empty list, makes
// the divisor 0. For between(1, 3) an engine output of 10 gives 1 + 10 % 3 = 2.
int RandomLevel::between(int low, int high) {
    // Plain modulo of the engine's output: the same seed gives the same level with every
    // standard library.
    return low + static_cast<int>(m_random() % static_cast<uint64_t>(high - low + 1));
}

// Dropping 11 of the 64 bits leaves 53, as many as a double holds exactly. Dividing by 2^53 then
// gives a fraction from 0 up to, but not including, 1.
double RandomLevel::between(double low, double high) {
    return low + (high - low) * static_cast<double>(m_random() >> 11) / 9007199254740992.0;
}

int RandomLevel::pickLevelIndex() {
    const std::vector<int> lit(m_content.backgrounds.begin(), m_content.backgrounds.end());
    if (lit.empty() || (m_features.noBackground && chance(0.25))) {
        // An index without a picture; when every index has one the level simply takes one of them.
        for (int attempt = 0; attempt < 8; ++attempt) {
            // The number of tries is bounded, as every index might have a picture. With 30 of the
            // 60 lit, a try fails half the time and all eight fail once in 256. With no pictures
            // at all the first try succeeds.
            const int index = between(0, kMaxLevelIndex - 1);
            if (!m_content.backgrounds.count(index)) return index;
        }
    }
    return lit.empty() ? 0 : pick(lit);
}

void RandomLevel::addModeSection(pugi::xml_node level) {
    // The mode's own section, or the root element carrying the values itself.
    pugi::xml_node mode = chance(0.75) ? level.append_child(m_hard ? "hard" : "normal") : level;
    // The value is drawn before setOptional draws whether to write it, so leaving an attribute out
    // does not shift the later draws.
    setOptional(mode, "startscore", std::to_string(between(0, 900)), 0.9);
    // Drawn once and shared, so that no star asks for more lives than the level starts with. The
    // three stars are not ordered among themselves.
    const int lives = between(1, 30);
    setOptional(mode, "healths", std::to_string(lives), 0.95);
    for (const char* star : {"star1", "star2", "star3"}) setOptional(mode, star, std::to_string(between(0, lives)), 0.7);
    if (!m_content.towers.empty() && chance(0.3)) {
        std::string exclude;
        for (const std::string& tower : m_content.towers) {
            // Each tower is excluded on its own draw, so the list can name none of them, which
            // writes an empty attribute, or all of them.
            if (chance(0.4)) exclude += (exclude.empty() ? "" : ",") + tower;
        }
        mode.append_attribute("exclude") = exclude.c_str();
    }
    setOptional(mode, "rate", number(between(0.5, 2.0)), 0.4);
    setOptional(mode, "wave_cooldown", number(between(0.0, 25.0)), 0.6);
}

void RandomLevel::addRoutes(pugi::xml_node level) {
    const int count = between(1, kMaxRoutes);
    std::set<std::string> layers;
    for (const CreepKind& kind : m_content.creeps) {
        // Only layers that an allowed creep walks get routes. With splitters off, a layer used by
        // splitters alone is left out.
        if (m_features.splitters || !kind.splits) layers.insert(kind.layer);
    }
    const std::vector<std::string> layerList(layers.begin(), layers.end());
    // Route index keys in ascending order, not always 0, 1, 2...; the elements are written
    // in shuffled order, since the game orders them by key.
    std::vector<int> keys;
    // Steps of at least 1 keep the keys distinct and rising, for example 2, 3, 6. A route's
    // position in this order is the route index that the waves use, not its key.
    for (int key = between(0, 3); static_cast<int>(keys.size()) < count; key += between(1, 3)) keys.push_back(key);
    std::vector<pugi::xml_node> elements;
    pugi::xml_node routes = level.append_child("routes");
    for (int position = 0; position < count; ++position) {
        std::string layer = layerList.empty() ? "earth" : pick(layerList);
        // If any allowed creep walks on earth, the first route is an earth route, so those creeps
        // have somewhere to go. Later routes turn to earth half the time, whatever was picked.
        if (layers.count("earth") && (position == 0 || chance(0.5))) layer = "earth";
        m_routeLayers.push_back(layer);
        pugi::xml_node route = routes.append_child("route");
        route.append_attribute("name") = keys[static_cast<size_t>(position)];
        // Only an earth route may leave its type out; any other layer has to be written.
        if (layer != "earth" || chance(0.5)) route.append_attribute("type") = layer.c_str();
        if (chance(0.25)) route.append_attribute("revert") = chance(0.7) ? "yes" : "no";
        // A road across the field from one edge to another, its lanes beside its middle.
        const bool horizontal = chance(0.7);
        const int points = chance(0.05) ? 1 : between(2, 8);
        std::vector<std::pair<double, double>> main;
        for (int i = 0; i < points; ++i) {
            // A road of one point has no stretch to divide, and points - 1 would be 0, so its
            // place along the way is drawn.
            const double along = points == 1 ? between(0.0, 1.0) : static_cast<double>(i) / (points - 1);
            if (horizontal) {
                // Roads begin and end outside the field: x runs from -60 to 1084 here, and y from
                // 808 to -40 in the vertical case.
                main.emplace_back(-60 + along * (kFieldWidth + 120), between(60.0, kFieldHeight - 60));
            } else {
                main.emplace_back(between(60.0, kFieldWidth - 60), kFieldHeight + 40 - along * (kFieldHeight + 80));
            }
        }
        // Turned round before the side lanes are derived, so all three lanes run the same way.
        if (chance(0.5)) std::reverse(main.begin(), main.end());
        addLane(route, "main", main);
        for (const double side : {15.0, -15.0}) {
            std::vector<std::pair<double, double>> beside;
            for (const auto& [x, y] : main) {
                const double wobble = between(-3.0, 3.0);
                // The 15 units go across the road, into y for a horizontal one and x for a
                // vertical one, while the wobble shifts the point along it.
                beside.emplace_back(horizontal ? x + wobble : x + side, horizontal ? y + side : y + wobble);
            }
            addLane(route, side > 0 ? "left" : "right", beside);
        }
        // Kept even when addLane left the lane out of the file, so addTowerPlaces always has a
        // road with at least one point.
        m_mainLanes.push_back(main);
        elements.push_back(route);
    }
    // Shuffle the written order: move random elements to the end.
    for (size_t i = 0; i < elements.size(); ++i) {
        // Only the written order changes. With a move drawn for the first of A, B, C alone, the
        // file holds B, C, A, while m_routeLayers still follows the keys.
        if (chance(0.3)) routes.append_move(elements[i]);
    }
}

void RandomLevel::addLane(pugi::xml_node route, const char* lane, const std::vector<std::pair<double, double>>& points) {
    if (m_features.missingLanes && chance(0.12)) {
        // Left out, or written without points.
        if (chance(0.5)) route.append_child(lane);
        return;
    }
    pugi::xml_node element = route.append_child(lane);
    for (const auto& [x, y] : points) {
        pugi::xml_node point = element.append_child("p");
        point.append_attribute("x") = number(x).c_str();
        point.append_attribute("y") = number(y).c_str();
        if (chance(0.03)) {
            point.append_attribute("trigger") = between(1, 3);
            point.append_attribute("radius") = number(between(5.0, 40.0)).c_str();
        }
        if (chance(0.02)) point.append_attribute("dynamic") = chance(0.5) ? "yes" : "no";
    }
}

void RandomLevel::addTowerPlaces(pugi::xml_node level) {
    if (chance(0.05)) return;  // no section at all
    pugi::xml_node places = level.append_child("towerplaces");
    const int count = chance(0.1) ? 0 : between(1, 10);
    for (int i = 0; i < count; ++i) {
        // Beside a random stretch of a road, within reach of its creeps.
        const auto& lane = pick(m_mainLanes);
        const size_t from = static_cast<size_t>(between(0, static_cast<int>(lane.size()) - 1));
        // The last point has no successor, so the stretch shrinks to that point. This also covers
        // a road of a single point.
        const size_t to = std::min(from + 1, lane.size() - 1);
        const double along = between(0.0, 1.0);
        const double x = lane[from].first + (lane[to].first - lane[from].first) * along + between(-90.0, 90.0);
        const double y = lane[from].second + (lane[to].second - lane[from].second) * along + between(-90.0, 90.0);
        pugi::xml_node place = places.append_child("place");
        // Roads reach outside the field and the offset adds up to 90 more, so the place is pulled
        // back inside: an x of -60 becomes 20.
        place.append_attribute("x") = number(std::clamp(x, 20.0, kFieldWidth - 20)).c_str();
        place.append_attribute("y") = number(std::clamp(y, 20.0, kFieldHeight - 20)).c_str();
        if (chance(0.9)) place.append_attribute("active") = chance(0.9) ? "yes" : "no";
        setOptional(place, "radius", number(between(0.7, 1.4)), 0.3);
        setOptional(place, "name", "p" + std::to_string(i), 0.7);
    }
}

void RandomLevel::addWaves(pugi::xml_node waves) {
    for (const CreepKind& kind : m_content.creeps) {
        // A creep kind takes part only if some route has its layer, so this must run after
        // addRoutes.
        const bool walks = std::find(m_routeLayers.begin(), m_routeLayers.end(), kind.layer) != m_routeLayers.end();
        if (walks && (m_features.splitters || !kind.splits)) m_walkers.push_back(&kind);
    }
    // Content of splitters alone, with splitters left out, still gets its waves.
    if (m_walkers.empty()) {
        for (const CreepKind& kind : m_content.creeps) m_walkers.push_back(&kind);
    }
    setOptional(waves, "defaultdelayonewave", number(between(0.0, 35.0)), 0.7);
    const int count = between(1, kMaxWaves);
    for (int index = 0; index < count; ++index) {
        // Now and then a development wave that the game skips.
        if (index > 0 && chance(0.04)) {
            // Comes on top of the drawn count, and never before the first real wave.
            pugi::xml_node dev = waves.append_child("wave");
            dev.append_attribute("dev") = "yes";
            dev.append_attribute("name") = anyCreep().name.c_str();
            dev.append_attribute("count") = between(1, 5);
        }
        addWave(waves, index);
    }
}

void RandomLevel::addWave(pugi::xml_node waves, int index) {
    // The first wave must be named "wave"; the game takes every element after it, whatever its name.
    pugi::xml_node wave = waves.append_child(index > 0 && chance(0.1) ? "attack" : "wave");
    const Release first = firstRelease();
    // Holds for this whole wave: setHealthRate reads it for each creep, and the child and template
    // forms check it before giving the wave a rate of its own.
    m_zeroHealthWave = m_features.zeroHealth && chance(0.05);
    const bool empty = m_features.zeroCreepWaves && chance(0.06);
    if (chance(0.7)) {
        const std::string layer = first.routeIndex >= 0 && first.routeIndex < static_cast<int>(m_routeLayers.size())
                                      ? m_routeLayers[static_cast<size_t>(first.routeIndex)]
                                      : "earth";
        wave.append_attribute("routetype") = layer.c_str();
    }
    const double form = between(0.0, 1.0);
    // A count wave releases at least one creep, so an empty wave cannot take this form. With form
    // 0.2 it falls through to the child form instead, which then covers everything below 0.75.
    if (form < 0.4 && !empty) {
        addCountWave(wave, first);
    } else if (form < 0.75) {
        addChildWave(wave, first, empty);
    } else {
        addTemplateWave(wave, first, empty);
    }
}

RandomLevel::Release RandomLevel::firstRelease() {
    Release release;
    if (m_features.strayFirstCreeps && chance(0.08)) {
        // A route index past the routes or of another layer, or a creep without a unit.
        release.kind = chance(0.3) ? nullptr : &anyCreep();
        // With two routes this gives -1 to 3, of which only 0 and 1 exist. An existing index may
        // still belong to another layer than the creep's.
        release.routeIndex = between(-1, static_cast<int>(m_routeLayers.size()) + 1);
        return release;
    }
    release.kind = &anyCreep();
    std::vector<int> fitting;
    for (size_t i = 0; i < m_routeLayers.size(); ++i) {
        // Collects the route indices of the creep's own layer: for an earth creep and the layers
        // earth, sky, earth these are 0 and 2.
        if (m_routeLayers[i] == release.kind->layer) fitting.push_back(static_cast<int>(i));
    }
    release.routeIndex = pick(fitting);
    return release;
}

const RandomLevel::CreepKind& RandomLevel::anyCreep() { return *pick(m_walkers); }

void RandomLevel::addCountWave(pugi::xml_node wave, const Release& first) {
    wave.append_attribute("name") = first.kind ? first.kind->name.c_str() : "nobody";
    wave.append_attribute("count") = between(1, kMaxCreepsPerWave);
    setOptional(wave, "delay", number(between(0.2, 3.0)), 0.9);
    setOptional(wave, "score", std::to_string(between(0, 20)), 0.8);
    // Nothing stands above a count wave to inherit from, so outside a zero-health wave the rate is
    // always written.
    setHealthRate(wave, false);
    setLane(wave);
    // Index 0 may be left out half the time; any other index must be written or it would be lost.
    setOptional(wave, "routeindex", std::to_string(first.routeIndex), first.routeIndex == 0 ? 0.5 : 1.0);
}

void RandomLevel::addChildWave(pugi::xml_node wave, const Release& first, bool empty) {
    // The wave's values fill what its creeps leave out (a 0 or empty value counts as left out).
    const bool waveNamed = first.kind && chance(0.3);
    if (waveNamed) wave.append_attribute("name") = first.kind->name.c_str();
    setOptional(wave, "delay", number(between(0.2, 2.0)), 0.5);
    setOptional(wave, "score", std::to_string(between(1, 20)), 0.5);
    // In a zero-health wave the wave carries no rate, because it would fill in the 0 of its creeps
    // and undo the feature.
    const bool waveHealth = chance(0.5) && !m_zeroHealthWave;
    if (waveHealth) wave.append_attribute("healthrate") = number(between(0.3, 2.0)).c_str();
    if (chance(0.3)) setLane(wave);
    // A creep's route index 0 takes the wave's, so the wave carries the first creep's index.
    setOptional(wave, "routeindex", std::to_string(first.routeIndex), first.routeIndex == 0 ? 0.5 : 1.0);
    const int creeps = empty ? 0 : between(1, kMaxCreepsPerWave);
    for (int i = 0; i < creeps; ++i) {
        pugi::xml_node creep = wave.append_child("creep");
        if (i == 0) {
            // The first creep leaves its name out only when the wave supplies the same one.
            // Without a unit the name is written empty, and the wave has none to fill it with.
            if (!waveNamed) creep.append_attribute("name") = first.kind ? first.kind->name.c_str() : "";
            setOptional(creep, "routeindex", std::to_string(first.routeIndex), 0.5);
        } else {
            creep.append_attribute("name") = anyCreep().name.c_str();
            // Later creeps get any existing route index, without regard to their layer; only the
            // first is matched to a route.
            setOptional(creep, "routeindex", std::to_string(between(0, static_cast<int>(m_routeLayers.size()) - 1)), 0.6);
        }
        setHealthRate(creep, waveHealth);
        setOptional(creep, "score", std::to_string(between(0, 20)), 0.6);
        setOptional(creep, "delay", number(between(0.0, 2.5)), 0.7);
        if (chance(0.5)) setLane(creep);
    }
}

void RandomLevel::addTemplateWave(pugi::xml_node wave, const Release& first, bool empty) {
    // Every creep of a template walks the wave's route; the wave's name, health rate and score
    // replace the template's where they are set.
    const std::string path = "ini/maps/random_templates/template" + std::to_string(m_templates++) + ".xml";
    // The same path is the key in m_files, so the attribute and the written file agree. The
    // counter runs through the whole level, giving template0.xml, template1.xml and so on.
    wave.append_attribute("template") = path.c_str();
    const bool waveNamed = chance(0.25) && first.kind;
    if (waveNamed) wave.append_attribute("name") = first.kind->name.c_str();
    setOptional(wave, "count", std::to_string(between(0, 3)), 0.6);
    setOptional(wave, "delay", number(between(0.0, 4.0)), 0.6);
    setOptional(wave, "score", std::to_string(between(1, 20)), 0.3);
    const bool waveHealth = chance(0.3) && !m_zeroHealthWave;
    if (waveHealth) wave.append_attribute("healthrate") = number(between(0.3, 2.0)).c_str();
    setOptional(wave, "routeindex", std::to_string(first.routeIndex), first.routeIndex == 0 ? 0.5 : 1.0);

    pugi::xml_document doc;
    pugi::xml_node creeps = doc.append_child("template");
    const int count = empty ? 0 : between(1, 5);
    for (int i = 0; i < count; ++i) {
        pugi::xml_node creep = creeps.append_child("creep");
        // Creeps of another layer than the route go to a route of their own layer.
        if (i == 0) {
            // The first creep writes its name even when the wave has it too; later ones may omit
            // theirs only if the wave is named.
            creep.append_attribute("name") = first.kind ? first.kind->name.c_str() : "";
        } else if (!waveNamed || chance(0.5)) {
            creep.append_attribute("name") = anyCreep().name.c_str();
        }
        setHealthRate(creep, waveHealth);
        setOptional(creep, "score", std::to_string(between(0, 20)), 0.7);
        setOptional(creep, "delay", number(between(0.0, 2.5)), 0.8);
        if (chance(0.5)) setLane(creep);
    }
    // Stored for an empty wave as well, so the template attribute still leads to a file, one
    // without creeps.
    m_files[path] = xmlText(doc);
}

void RandomLevel::addDecorations(pugi::xml_node level) {
    // This is the last section drawn, so a change to its draws leaves the rest of the level as it
    // was for the same seed.
    if (m_content.decorations.empty() || !chance(0.4)) return;
    pugi::xml_node decorations = level.append_child("decorations");
    const int count = between(1, 5);
    for (int i = 0; i < count; ++i) {
        // The element's own name says which decoration it is.
        pugi::xml_node decoration = decorations.append_child(pick(m_content.decorations).c_str());
        decoration.append_attribute("x") = number(between(0.0, kFieldWidth)).c_str();
        decoration.append_attribute("y") = number(between(0.0, kFieldHeight)).c_str();
        setOptional(decoration, "z", std::to_string(between(-5, 5)), 0.3);
        setOptional(decoration, "name", "decoration" + std::to_string(i), 0.3);
    }
}

void RandomLevel::setHealthRate(pugi::xml_node node, bool inherited) {
    if (m_zeroHealthWave) {
        // Half the creeps say 0 outright and the others leave the rate out. Both come to 0, as the
        // wave has no rate to pass on.
        if (chance(0.5)) node.append_attribute("healthrate") = "0";
        return;
    }
    // The lowest value, 0.3, stays above 0 after rounding to two decimals. Without a wave rate to
    // fall back on, the probability of 1.0 forces the attribute to be written.
    setOptional(node, "healthrate", number(between(0.3, 2.0)), inherited ? 0.5 : 1.0);
}

void RandomLevel::setOptional(pugi::xml_node node, const char* name, const std::string& value, double probability) {
    if (chance(probability)) node.append_attribute(name) = value.c_str();
}

void RandomLevel::setLane(pugi::xml_node node) {
    node.append_attribute("routesubtype") = kLaneTexts[between(0, 4)];
}

// Stops at the first file that fails and leaves those already written in place. A folder that
// cannot be made is not checked by itself: the file in it then fails to open, and good() reports
// that.
bool RandomLevel::write(const std::string& folder) const {
    for (const auto& [path, text] : m_files) {
        const fs::path file = fs::path(folder) / path;
        std::error_code error;
        fs::create_directories(file.parent_path(), error);
        std::ofstream out(file, std::ios::binary);
        out << text;
        if (!out.good()) return false;
    }
    return true;
}

}  // namespace tools
