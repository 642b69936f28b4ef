// The random-level generator: the same seed makes the same level, the levels cover the shapes
// a battle must survive, and a feature switched off never shows up.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <pugixml.hpp>

#include "ToolTestSupport.h"
#include "tools/RandomLevel.h"

namespace tools::test {
namespace {

using Features = RandomLevel::Features;

// Read on first use and kept for the whole run, since the tests below build well over a thousand
// levels from the same content.
const RandomLevel::Content& gameContent() {
    static const RandomLevel::Content content = RandomLevel::Content::read(BRAKMOOR_DATA_DIR);
    return content;
}

// What a level holds, read back from its files with the game's rules for values left out.
struct Shape {
    // Routes with different numeric names; two routes of the same name count once.
    int routes = 0;
    bool missingLane = false;  // a lane left out or without points
    std::set<std::string> forms;
    int waves = 0;  // dev waves not counted
    bool zeroCreepWave = false;
    bool strayFirstCreep = false;  // no route of its layer at its index, or no unit
    bool zeroHealth = false;
    std::set<std::string> creeps;
    bool hard = false;
    bool background = false;
    bool modeAtRoot = false;
    bool healthsLeftOut = false;
};

// Walks one level's files and fills a Shape. Good for a single read(): waves, layers and flags add
// up in the members, so a second call would count them twice. The level is held by reference and
// must outlive the reader.
class LevelReader {
public:
    explicit LevelReader(const RandomLevel& level) : m_level(level) {}

    Shape read() {
        pugi::xml_document doc;
        // EXPECT, because gtest's ASSERT macros need a function returning void. After a failed
        // load the nodes below are null and read as empty.
        EXPECT_TRUE(doc.load_string(file(m_level.levelFile()).c_str()));
        const pugi::xml_node root = doc.document_element();
        m_shape.hard = m_level.isHard();
        m_shape.background = gameContent().backgrounds.count(m_level.getLevelIndex()) > 0;
        // A level without a section for its mode keeps those attributes on the root, so the lookup
        // of "healths" falls back there.
        const pugi::xml_node mode = root.child(m_shape.hard ? "hard" : "normal");
        m_shape.modeAtRoot = !mode;
        m_shape.healthsLeftOut = !(mode ? mode : root).attribute("healths");
        // Routes come before waves: readWave() checks the first creep against the layers gathered
        // here.
        readRoutes(root.child("routes"));
        const pugi::xml_node waves = root.child(m_shape.hard ? "waves_hard" : "waves");
        for (pugi::xml_node wave = waves.child("wave"); wave; wave = wave.next_sibling()) {
            if (!wave.attribute("dev").as_bool()) readWave(wave);
        }
        return m_shape;
    }

private:
    // One creep as it leaves, with name, health and route already settled between the wave and the
    // creep's own entry.
    struct Release {
        std::string name;
        float health;
        int route;
    };

    // An unknown path gives empty text. For the level file that fails the load check; for a
    // template it leaves no creeps, so the wave counts as a zero-creep wave.
    std::string file(const std::string& path) const {
        const auto found = m_level.getFiles().find(path);
        return found == m_level.getFiles().end() ? std::string() : found->second;
    }

    void readRoutes(pugi::xml_node routes) {
        // Sorted by numeric name, because a wave's routeindex is a position in that order and not
        // the name: routes named 5 and 2 get index 1 and 0. For a repeated name the later type
        // wins.
        std::map<int, std::string> layers;
        for (const pugi::xml_node route : routes.children()) {
            layers[route.attribute("name").as_int()] = route.attribute("type").as_string("earth");
            for (const char* lane : {"main", "left", "right"}) {
                // A lane that isn't there gives a null node whose first child is null too, so
                // absent and empty lanes are both caught.
                if (!route.child(lane).first_child()) m_shape.missingLane = true;
            }
        }
        for (const auto& [key, layer] : layers) m_layers.push_back(layer);
        m_shape.routes = static_cast<int>(m_layers.size());
    }

    // Resolves a wave into its list of releases, then judges that list. A template takes
    // precedence over a count, and a count over child creeps, so a wave takes exactly one form.
    void readWave(pugi::xml_node wave) {
        ++m_shape.waves;
        const std::string name = wave.attribute("name").as_string();
        const float health = wave.attribute("healthrate").as_float();
        const int route = wave.attribute("routeindex").as_int();
        std::vector<Release> releases;
        // An absent attribute reads as "", so a missing template and an empty one both move on to
        // the next form.
        if (*wave.attribute("template").as_string()) {
            m_shape.forms.insert("template");
            pugi::xml_document creeps;
            creeps.load_string(file(wave.attribute("template").as_string()).c_str());
            for (const pugi::xml_node creep : creeps.document_element().children()) {
                // Here the wave wins over the creep: with healthrate 2 on the wave and 0.5 in the
                // template, the creep gets 2. The route is always the wave's.
                releases.push_back({name.empty() ? creep.attribute("name").as_string() : name,
                                    health != 0 ? health : creep.attribute("healthrate").as_float(), route});
            }
        } else if (wave.attribute("count").as_int() != 0) {
            m_shape.forms.insert("count");
            // A count of 3 gives three identical releases, all with the wave's own values.
            releases.assign(static_cast<size_t>(wave.attribute("count").as_int()), Release{name, health, route});
        } else {
            m_shape.forms.insert("child");
            for (const pugi::xml_node creep : wave.children()) {
                const std::string own = creep.attribute("name").as_string();
                const float ownHealth = creep.attribute("healthrate").as_float();
                const int ownRoute = creep.attribute("routeindex").as_int();
                // The reverse of the template rule: the creep's own values win and the wave fills
                // the gaps. Zero counts as left out, so a creep with routeindex 0 in a wave with
                // routeindex 2 goes to route 2.
                releases.push_back({own.empty() ? name : own, ownHealth != 0 ? ownHealth : health, ownRoute != 0 ? ownRoute : route});
            }
        }
        // Reached by a template or a child wave without creeps; a count of 0 has already been sent
        // to the child form.
        if (releases.empty()) m_shape.zeroCreepWave = true;
        for (const Release& release : releases) {
            m_shape.creeps.insert(release.name);
            // Health left out on both the wave and the creep arrives here as 0.
            if (release.health <= 0) m_shape.zeroHealth = true;
        }
        // Later creeps on a wrong layer don't set the flag; the first one alone decides.
        if (!releases.empty() && !onItsLayer(releases.front())) m_shape.strayFirstCreep = true;
    }

    bool onItsLayer(const Release& release) const {
        const auto& kinds = gameContent().creeps;
        const auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k.name == release.name; });
        // The range checks must precede the lookup, since a negative route cast to size_t would
        // index far outside m_layers. A name with no kind fails at the first test.
        return kind != kinds.end() && release.route >= 0 && release.route < static_cast<int>(m_layers.size()) &&
               m_layers[static_cast<size_t>(release.route)] == kind->layer;
    }

    const RandomLevel& m_level;
    std::vector<std::string> m_layers;
    Shape m_shape;
};

// The temporary level lives until the end of the full expression, which covers read(), and the
// Shape is returned by value.
Shape shapeOf(uint64_t seed, const Features& features = {}) {
    return LevelReader(RandomLevel(seed, gameContent(), features)).read();
}

bool splits(const std::string& name) {
    for (const auto& kind : gameContent().creeps) {
        if (kind.name == name) return kind.splits;
    }
    return false;
}

TEST(RandomLevelContent, ReadsCreepKindsTowersDecorationsAndBackgroundsOfTheGame) {
    const RandomLevel::Content& content = gameContent();
    std::map<std::string, RandomLevel::CreepKind> kinds;
    // Indexing a missing name inserts a default kind instead of failing; its empty layer then
    // fails the comparisons below.
    for (const auto& kind : content.creeps) kinds[kind.name] = kind;
    EXPECT_EQ(kinds["bat"].layer, "sky");
    EXPECT_EQ(kinds["grunt"].layer, "earth");
    EXPECT_TRUE(kinds["splitter"].splits);
    EXPECT_FALSE(kinds["summoner"].splits);
    EXPECT_TRUE(kinds.count("medic"));
    EXPECT_FALSE(kinds.count("bonusitem_landmine")) << "not a creep";
    EXPECT_NE(std::find(content.towers.begin(), content.towers.end(), "scorp"), content.towers.end());
    EXPECT_FALSE(content.decorations.empty());
    EXPECT_EQ(kinds["snowhawk"].layer, "sky");
    // Islands 1, 2 and 3.
    std::set<int> backgrounds;
    for (int level = 0; level < 18; ++level) backgrounds.insert(level);
    // Compares whole sets, so a background beyond indexes 0 to 17 fails just as a missing one
    // does.
    EXPECT_EQ(content.backgrounds, backgrounds);
}

TEST(RandomLevel, TheSameSeedMakesTheSameLevel) {
    const RandomLevel first(11, gameContent(), {});
    const RandomLevel again(11, gameContent(), {});
    const RandomLevel other(12, gameContent(), {});
    EXPECT_EQ(first.getFiles(), again.getFiles());
    EXPECT_EQ(first.getLevelIndex(), again.getLevelIndex());
    EXPECT_EQ(first.getBattleSeed(), again.getBattleSeed());
    // Without this, a generator that ignored its seed would pass the checks above.
    EXPECT_NE(first.getFiles(), other.getFiles());
}

TEST(RandomLevel, LevelsCoverTheShapesABattleMustSurvive) {
    std::set<int> routeCounts;
    std::set<std::string> forms, creeps;
    // 99 lies above the 20 waves expected at most, so the first level replaces it.
    int mostWaves = 0, fewestWaves = 99;
    std::map<std::string, int> seen;
    for (uint64_t seed = 1; seed <= 400; ++seed) {
        const Shape shape = shapeOf(seed);
        routeCounts.insert(shape.routes);
        forms.insert(shape.forms.begin(), shape.forms.end());
        creeps.insert(shape.creeps.begin(), shape.creeps.end());
        mostWaves = std::max(mostWaves, shape.waves);
        fewestWaves = std::min(fewestWaves, shape.waves);
        // Two-sided properties are listed with their opposite, so a flag stuck at true or at false
        // leaves one of the two at zero.
        for (const auto& [name, holds] : {std::pair<const char*, bool>{"missing lane", shape.missingLane},
                                          {"zero-creep wave", shape.zeroCreepWave},
                                          {"stray first creep", shape.strayFirstCreep},
                                          {"zero health", shape.zeroHealth},
                                          {"hard", shape.hard},
                                          {"normal", !shape.hard},
                                          {"background", shape.background},
                                          {"no background", !shape.background},
                                          {"mode at the root", shape.modeAtRoot},
                                          {"mode section", !shape.modeAtRoot},
                                          {"healths left out", shape.healthsLeftOut},
                                          {"healths", !shape.healthsLeftOut}}) {
            // Adds 0 or 1. The entry is created even when the property doesn't hold, so one never
            // seen stays in the map with 0 and fails the last check.
            seen[name] += holds;
        }
    }
    // Exact sets: a level with no routes or with five fails as surely as a count that never turns
    // up.
    EXPECT_EQ(routeCounts, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(forms, (std::set<std::string>{"count", "child", "template"}));
    EXPECT_EQ(fewestWaves, 1);
    EXPECT_EQ(mostWaves, 20);
    for (const auto& kind : gameContent().creeps) EXPECT_TRUE(creeps.count(kind.name)) << kind.name;
    for (const auto& [name, count] : seen) EXPECT_GT(count, 0) << name;
}

TEST(RandomLevel, AFeatureSwitchedOffNeverShowsUp) {
    // Pairs each switch with a test on the Shape that tells whether its effect is present.
    const struct {
        const char* feature;
        std::function<bool(const Shape&)> shows;
    } cases[] = {
        {"missing-lanes", [](const Shape& s) { return s.missingLane; }},
        {"zero-creep-waves", [](const Shape& s) { return s.zeroCreepWave; }},
        {"stray-first-creeps", [](const Shape& s) { return s.strayFirstCreep; }},
        {"zero-health", [](const Shape& s) { return s.zeroHealth; }},
        {"splitters", [](const Shape& s) { return std::any_of(s.creeps.begin(), s.creeps.end(), splits); }},
        {"no-background", [](const Shape& s) { return !s.background; }},
    };
    // A feature added to the generator without a case here fails at once.
    ASSERT_EQ(std::size(cases), Features::names().size());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.feature);
        Features features;
        // set() returns false for an unknown name; going on would test levels with nothing
        // switched off.
        ASSERT_TRUE(features.set(c.feature, false));
        for (uint64_t seed = 1; seed <= 300; ++seed) EXPECT_FALSE(c.shows(shapeOf(seed, features))) << "seed " << seed;
        // The same seeds with default features must show the effect at least once; otherwise a
        // test that never fires would pass the loop above.
        int shownWhenOn = 0;
        for (uint64_t seed = 1; seed <= 300; ++seed) shownWhenOn += c.shows(shapeOf(seed));
        EXPECT_GT(shownWhenOn, 0) << "the feature is on by default";
    }
    EXPECT_FALSE(Features().set("no-such-feature", false));
}

// A fixture of its own for the scratch folder: gtest doesn't allow TEST and TEST_F to share a
// suite name, and RandomLevel is used with TEST.
class RandomLevelFolder : public ToolTest {};

TEST_F(RandomLevelFolder, HoldsTheLevelFileAndEveryTemplateItNames) {
    // A seed whose level has template waves.
    uint64_t seed = 1;
    while (!shapeOf(seed).forms.count("template")) ++seed;
    // Empty features match the default of shapeOf(), so this is the very level the search found.
    const RandomLevel level(seed, gameContent(), {});
    ASSERT_TRUE(level.write(scratch("data")));
    EXPECT_EQ(level.levelFile(), "ini/maps/map" + std::to_string(level.getLevelIndex()) + ".xml");
    for (const auto& [path, text] : level.getFiles()) {
        std::ifstream in(scratch("data/" + path));
        std::stringstream written;
        written << in.rdbuf();
        // A file that was not written reads as empty text and so differs from any content the
        // level holds for it.
        EXPECT_EQ(written.str(), text) << path;
    }
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(scratch("data/" + level.levelFile()).c_str()));
    // Matches elements at any depth, so waves outside the level's own mode are checked too. An
    // empty attribute resolves to the data folder itself, which exists.
    for (const pugi::xpath_node wave : doc.select_nodes("//*[@template]")) {
        EXPECT_TRUE(std::filesystem::exists(scratch("data/") + wave.node().attribute("template").as_string()));
    }
}

}  // namespace
}  // namespace tools::test
