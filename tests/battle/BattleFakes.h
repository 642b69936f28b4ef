// Recording stand-ins for the battle screen, the unit classes and the accounts, for board tests.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "battle/BattleAccounts.h"
#include "battle/GameLayerInterface.h"
#include "battle/UnitMaker.h"
#include "battle/WaveInfo.h"
#include "framework/NodeExt_.h"
#include "framework/ValueConversions.h"

// Writes every call as one line, e.g. "addTowerPlace first 10x20".
class RecordingLayer : public GameLayerInterface {
public:
    void loadLevel(int levelIndex, const pugi::xml_node& root) override {
        calls.push_back("loadLevel " + std::to_string(levelIndex) + " " + root.name());
    }
    void excludeTower(const std::string& name) override { calls.push_back("excludeTower " + name); }
    // Kept whole in places, so tests can read the fields; no line for it appears in calls.
    void addTowerPlace(const TowerPlaseDef& place) override { places.push_back(place); }
    void startGame() override { calls.push_back("startGame"); }
    void onStartGame() override { calls.push_back("onStartGame"); }
    void createRoutesMarkers(const RoutePoints& lane, UnitLayer layer) override {
        calls.push_back("createRoutesMarkers " + std::to_string(lane.size()) + " " + unitLayerToStr(layer));
    }
    // The list of strings is dropped from the line, while the delay is written through toStr.
    void createIconForWave(const RoutePoints& lane, const WaveInfo& wave, UnitLayer layer,
                           const std::vector<std::string>&, float delay) override {
        calls.push_back("createIconForWave " + std::to_string(lane.size()) + " wave" + std::to_string(wave.index) +
                        " " + unitLayerToStr(layer) + " " + toStr(delay));
    }
    void onStartWave(const WaveInfo& wave) override { calls.push_back("onStartWave " + std::to_string(wave.index)); }
    void onCreateUnit(engine::Node* unit) override { calls.push_back("onCreateUnit " + unit->getName()); }
    // The integer argument is not recorded, so a test cannot tell from calls which value was
    // passed.
    void addObject(engine::Node* node, int) override { calls.push_back("addObject " + node->getName()); }
    void removeObject(engine::Node* node) override { calls.push_back("removeObject " + node->getName()); }
    // Silver comes before gold, then the position with two decimals and the flag as a word, e.g.
    // "createAddMoneyNode -30 -20 10.00x20.00 yes".
    void createAddMoneyNode(int silverDelta, int goldDelta, const engine::Vec2& position, bool flag) override {
        calls.push_back("createAddMoneyNode " + std::to_string(silverDelta) + " " + std::to_string(goldDelta) + " " +
                        toStr(position) + " " + toStr(flag));
    }

    // One list for all recorded calls, so tests can compare their order across different methods.
    std::vector<std::string> calls;
    std::vector<TowerPlaseDef> places;
};

// Knows the unit names "guard" (earth), "creep" (earth) and "flyer" (sky); others have no file.
class FakeUnitMaker : public UnitMaker {
public:
    IntrusivePtr<engine::Node> createUnit(const std::string& path) override {
        // Drops the 10 characters of "ini/units/" in front and the 4 of ".xml" behind:
        // "ini/units/creep.xml" has 19 characters, so 5 are taken from position 10, giving
        // "creep". Paths must have this form.
        const std::string name = path.substr(10, path.size() - 14);  // "ini/units/<name>.xml"
        // An unknown name gives an empty pointer, which stands for a unit file that does not
        // exist.
        if (kLayers().count(name) == 0) return {};
        auto unit = NodeExt_::create();
        unit->setName(name);
        return unit;
    }
    // Records only the attribute names, in document order and each followed by a space; their
    // values are left out.
    void applyDescription(engine::Node* unit, const pugi::xml_node& element) override {
        std::string attributes;
        for (const pugi::xml_attribute& attribute : element.attributes()) attributes += attribute.name() + std::string(" ");
        described.push_back(unit->getName() + ": " + attributes);
    }
    // Goes by the node's name, so renaming a unit after createUnit can change its layer.
    UnitLayer getLayer(engine::Node* unit) override { return getLayerByName(unit->getName()); }
    UnitLayer getLayerByName(const std::string& name) override {
        const auto it = kLayers().find(name);
        // Unknown names answer earth here, although createUnit refuses to make them.
        return it != kLayers().end() ? it->second : kUnitLayerEarth;
    }
    void setCreepValues(engine::Node* unit, unsigned cost, float rate) override {
        values.push_back(unit->getName() + " " + std::to_string(cost) + " " + toStr(rate));
    }
    // Only notes the route under the unit's name; the unit itself is not moved.
    void moveAlong(engine::Node* unit, const RoutePoints& route) override {
        routes.push_back({unit->getName(), route});
    }

    std::vector<std::string> described;
    std::vector<std::string> values;
    std::vector<std::pair<std::string, RoutePoints>> routes;

private:
    // Built on the first call and shared by every FakeUnitMaker. Both createUnit and
    // getLayerByName read it, so one new entry makes a name known to both.
    static const std::map<std::string, UnitLayer>& kLayers() {
        static const std::map<std::string, UnitLayer> layers{
            {"guard", kUnitLayerEarth}, {"creep", kUnitLayerEarth}, {"flyer", kUnitLayerSky}};
        return layers;
    }
};

// Keeps balances and stored integers in maps and records replay counts.
class FakeAccounts : public BattleAccounts {
public:
    // Reading a kind that was never set inserts it with a balance of 0.
    int getMoney(int kind) override { return money[kind]; }
    // The flag is ignored here and in change, so nothing is saved beyond the map. Balances are not
    // clamped and may go below zero.
    void setMoney(int kind, int value, bool) override { money[kind] = value; }
    void change(int kind, int amount, bool) override { money[kind] += amount; }
    // Answers the same factor for every argument; tests set the complexity field to change it.
    float complexityLevel(int) override { return complexity; }
    void level_incReplayCount(int levelIndex, GameMode mode) override {
        replays.push_back(std::to_string(levelIndex) + " " + gameModeToStr(mode));
    }
    // Looks the key up without inserting it, so a missing key stays missing and the next call may
    // give another fallback.
    int getInt(const std::string& key, int fallback) override {
        const auto it = ints.find(key);
        return it != ints.end() ? it->second : fallback;
    }
    void setInt(const std::string& key, int value) override { ints[key] = value; }

    std::map<int, int> money;
    std::map<std::string, int> ints;
    std::vector<std::string> replays;
    float complexity = 1.0f;
};
