// A random but well-formed level made from a seed: its level file and wave templates, written
// as a data folder that the game plays with `--data DIR --level N`.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace tools {

class RandomLevel {
public:
    struct CreepKind {
        std::string name;
        std::string layer;    // "earth", "sky", ...
        bool splits = false;  // breaks into other creeps when it dies
    };

    // What the game's content offers a level.
    struct Content {
        std::vector<CreepKind> creeps;
        std::vector<std::string> towers;
        std::vector<std::string> decorations;
        // Level indices that have a background picture.
        std::set<int> backgrounds;

        // Reads the creep unit files, the tower catalogue, the decoration templates and the
        // background sources of a data folder (the game's data/).
        static Content read(const std::string& dataRoot);
    };

    // Level features the game is known to stall on; each can be left out of the levels made,
    // so that a test stays green until the game copes with it.
    struct Features {
        bool missingLanes = true;      // "missing-lanes": lanes left out or without points
        bool zeroCreepWaves = true;    // "zero-creep-waves": waves that release nothing
        bool strayFirstCreeps = true;  // "stray-first-creeps": a wave's first creep has no route of its layer at its index, or no unit
        bool zeroHealth = true;        // "zero-health": creeps with a health rate of 0
        bool splitters = true;         // "splitters": creep kinds that break into parts
        bool noBackground = true;      // "no-background": level indices without a background picture

        // Switches the feature of that name; false for a name that is not one.
        bool set(const std::string& name, bool on);
        static std::vector<std::string> names();
    };

    RandomLevel(uint64_t seed, const Content& content, const Features& features);

    int getLevelIndex() const { return m_levelIndex; }
    bool isHard() const { return m_hard; }
    // The seed the battle itself is played with.
    long getBattleSeed() const { return m_battleSeed; }
    // Text of every file, by its path inside the data folder.
    const std::map<std::string, std::string>& getFiles() const { return m_files; }
    std::string levelFile() const { return "ini/maps/map" + std::to_string(m_levelIndex) + ".xml"; }

    // Writes every file below `folder`, making the folders it needs. False when one cannot be written.
    bool write(const std::string& folder) const;

private:
    // The values a creep is released with, after the wave's values filled what it left out.
    struct Release {
        const CreepKind* kind = nullptr;  // null: a name without a unit
        int routeIndex = 0;
    };

    bool chance(double probability);
    int between(int low, int high);  // inclusive
    double between(double low, double high);
    template <typename T>
    const T& pick(const std::vector<T>& items) {
        return items[static_cast<size_t>(between(0, static_cast<int>(items.size()) - 1))];
    }

    int pickLevelIndex();
    void addModeSection(pugi::xml_node level);
    void addRoutes(pugi::xml_node level);
    void addLane(pugi::xml_node route, const char* lane, const std::vector<std::pair<double, double>>& points);
    void addTowerPlaces(pugi::xml_node level);
    void addWaves(pugi::xml_node waves);
    void addWave(pugi::xml_node waves, int index);
    void addCountWave(pugi::xml_node wave, const Release& first);
    void addChildWave(pugi::xml_node wave, const Release& first, bool empty);
    void addTemplateWave(pugi::xml_node wave, const Release& first, bool empty);
    void addDecorations(pugi::xml_node level);

    Release firstRelease();
    const CreepKind& anyCreep();
    // Writes a health rate the game reads as above 0 (as 0 in a zero-health wave); `inherited`
    // tells whether a value left out takes the wave's, which is above 0.
    void setHealthRate(pugi::xml_node node, bool inherited);
    void setOptional(pugi::xml_node node, const char* name, const std::string& value, double probability);
    void setLane(pugi::xml_node node);

    std::mt19937_64 m_random;
    const Content& m_content;
    Features m_features;
    int m_levelIndex = 0;
    bool m_hard = false;
    long m_battleSeed = 1;
    // Layers of the routes in route-index order, and the creep kinds that can walk one of them.
    std::vector<std::string> m_routeLayers;
    std::vector<const CreepKind*> m_walkers;
    std::vector<std::vector<std::pair<double, double>>> m_mainLanes;
    bool m_zeroHealthWave = false;
    int m_templates = 0;
    std::map<std::string, std::string> m_files;
};

}  // namespace tools
