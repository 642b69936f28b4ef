// Recording stand-ins for the battle screen and the accounts, and an event that notes when it
// runs, for the tests of the battle and of its screen.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "battle/BattleAccounts.h"
#include "battle/GameLayerInterface.h"
#include "battle/Unit.h"
#include "battle/WaveInfo.h"
#include "battle/mlTowersInfo.h"
#include "engine/scene/Node.h"
#include "framework/events/EventBase.h"
#include "framework/values/ValueConversions.h"

// Writes every call as one line, e.g. "addTowerPlace first 10x20".
class RecordingLayer : public GameLayerInterface {
public:
    void loadLevel(int levelIndex, const pugi::xml_node& root) override {
        calls.push_back("loadLevel " + std::to_string(levelIndex) + " " + root.name());
    }
    void excludeTower(const std::string& name) override { calls.push_back("excludeTower " + name); }
    // Kept whole in `places` instead of as a line in `calls`, so a test can check each field of
    // the definition.
    void addTowerPlace(const TowerPlaseDef& place) override { places.push_back(place); }
    void startGame() override { calls.push_back("startGame"); }
    void onStartGame() override { calls.push_back("onStartGame"); }
    void createRoutesMarkers(const RoutePoints& lane, UnitLayer layer) override {
        // Only the number of points is noted, so two lanes of equal length look the same here.
        calls.push_back("createRoutesMarkers " + std::to_string(lane.size()) + " " + unitLayerToStr(layer));
    }
    bool createIconForWave(const RoutePoints& lane, const WaveInfo& wave, UnitLayer layer,
                           const std::vector<std::string>&, float delay) override {
        // The call is noted whatever the answer is. The list of strings has no part in the line.
        calls.push_back("createIconForWave " + std::to_string(lane.size()) + " wave" + std::to_string(wave.index) +
                        " " + unitLayerToStr(layer) + " " + toStr(delay));
        // Lets a test play a screen that could not make the icon.
        return iconsShown;
    }
    void onStartWave(const WaveInfo& wave) override { calls.push_back("onStartWave " + std::to_string(wave.index)); }
    // The name is copied at once and the pointer is not kept, so the line can still be read after
    // the unit is gone.
    void onCreateUnit(engine::Node* unit) override { calls.push_back("onCreateUnit " + unit->getName()); }
    // The second argument is not recorded, so a test cannot check it through this line.
    void addObject(engine::Node* node, int) override { calls.push_back("addObject " + node->getName()); }
    void removeObject(engine::Node* node) override { calls.push_back("removeObject " + node->getName()); }
    // A call reads as both amounts, silver first, then the position and the flag.
    void createAddMoneyNode(int silverDelta, int goldDelta, const engine::Vec2& position, bool flag) override {
        calls.push_back("createAddMoneyNode " + std::to_string(silverDelta) + " " + std::to_string(goldDelta) + " " +
                        toStr(position) + " " + toStr(flag));
    }
    // A question rather than an action: it leaves no line, and the test sets the answer in
    // selectedPlace.
    TowerPlace* getSelectedTowerPlaces() override { return selectedPlace; }
    void eraseTowerPlace(TowerPlace*) override { calls.push_back("eraseTowerPlace"); }
    void onPlayerDamaged() override { calls.push_back("onPlayerDamaged"); }
    void onDeathUnit(Unit* unit) override { calls.push_back("onDeathUnit " + unit->getName()); }
    void onDeathCanceled(Unit* unit) override { calls.push_back("onDeathCanceled " + unit->getName()); }
    void onWaveFinished() override { calls.push_back("onWaveFinished"); }
    // Set finishAllowed to false to hold back the end of a level.
    bool isLevelFinishedAllowed() override { return finishAllowed; }
    void onFinishGame(const FinishLevelParams& params) override {
        // The line gives the place of the finish among the other calls; the parameters themselves
        // go to `results`.
        calls.push_back("onFinishGame");
        results.push_back(params);
    }

    // Mutable so that a layer noting its questions too can note the const ones.
    mutable std::vector<std::string> calls;
    std::vector<TowerPlaseDef> places;
    TowerPlace* selectedPlace = nullptr;
    bool finishAllowed = true;
    // Whether a wave icon can be made (a screen without the icon's pictures cannot).
    bool iconsShown = true;
    std::vector<FinishLevelParams> results;
};

// Keeps balances and stored integers in maps, announces every balance it changes and records
// replay counts.
class FakeAccounts : public BattleAccounts {
public:
    // A kind that was never set reads as 0, and reading it adds it to the map.
    int getMoney(int kind) override { return money[kind]; }
    void setMoney(int kind, int value, bool) override {
        // The balance is stored before it is announced, so an observer that asks for it during the
        // event gets the new value. The event is sent even when the value did not change.
        money[kind] = value;
        observers[kind].pushevent(value);
    }
    // Goes through setMoney so that observers hear of it: a balance of 10 changed by -3 announces
    // 7, not -3.
    void change(int kind, int amount, bool) override { setMoney(kind, money[kind] + amount, false); }
    // References into a std::map stay valid when other kinds are added, so a subscriber may keep
    // this one.
    ScoreCounter::BalanceObserver& balanceObserver(int kind) override { return observers[kind]; }
    // The same answer for every level, set by the test.
    float complexityLevel(int) override { return complexity; }
    void level_incReplayCount(int levelIndex, GameMode mode) override {
        replays.push_back(std::to_string(levelIndex) + " " + gameModeToStr(mode));
    }
    int getInt(const std::string& key, int fallback) override {
        // Looked up with find, because operator[] would store a 0 for a missing key and the
        // fallback would be lost from then on.
        const auto it = ints.find(key);
        return it != ints.end() ? it->second : fallback;
    }
    void setInt(const std::string& key, int value) override { ints[key] = value; }
    // A tower without an entry has level 0.
    int tower_upgradeLevel(const std::string& name) override { return upgrades[name]; }
    int bonusitem_count(const std::string& name) override { return bonusItems[name]; }
    // Not stopped at 0: taking 2 from a stock of 1 leaves -1, so a test can see that too much was
    // spent.
    void bonusitem_sub(const std::string& name, int count) override { bonusItems[name] -= count; }
    // The progress writes only leave a line in `stored`; no value that the other methods return
    // changes.
    void level_complite(int levelIndex) override { stored.push_back("level_complite " + std::to_string(levelIndex)); }
    void level_setScoresByIndex(int levelIndex, GameMode mode, int stars) override {
        stored.push_back("level_setScoresByIndex " + levelAndMode(levelIndex, mode) + " " + std::to_string(stars));
    }
    void level_incReplayCountSmart(int levelIndex, GameMode mode) override {
        stored.push_back("level_incReplayCountSmart " + levelAndMode(levelIndex, mode));
    }
    void records_setByLevel(int levelIndex, int score) override {
        stored.push_back("records_setByLevel " + std::to_string(levelIndex) + " " + std::to_string(score));
    }
    void levelResult(int levelIndex, int stars) override {
        stored.push_back("levelResult " + std::to_string(levelIndex) + " " + std::to_string(stars));
    }
    // The catalogue's prices, each read noted as e.g. "cost gun 2" or "sell gun 1".
    int getTowerCost(const std::string& name, int level) override {
        // Noted before the catalogue is asked, so the order of the reads can be checked. The price
        // comes from the real mlTowersInfo, which the test has to fill first.
        priceReads.push_back("cost " + name + " " + std::to_string(level));
        return mlTowersInfo::shared().getCost(name, level);
    }
    int getTowerSellCost(const std::string& name, int level) override {
        priceReads.push_back("sell " + name + " " + std::to_string(level));
        return mlTowersInfo::shared().getSellCost(name, level);
    }
    // Shares `stored` with the progress writes and save(), so a test can check their order against
    // each other.
    void checkAvailabledTowers() override { stored.push_back("checkAvailabledTowers"); }
    void save() override { stored.push_back("save"); }
    // One format for the lines that name a level and a mode: the index, a space, then the mode's
    // text.
    static std::string levelAndMode(int levelIndex, GameMode mode) {
        return std::to_string(levelIndex) + " " + gameModeToStr(mode);
    }

    std::map<int, int> money;
    std::map<int, ScoreCounter::BalanceObserver> observers;
    std::map<std::string, int> ints;
    std::vector<std::string> replays;
    std::map<std::string, int> upgrades;
    std::map<std::string, int> bonusItems;
    float complexity = 1.0f;
    // The progress writes of the battle end, one line each, e.g. "level_complite 1".
    std::vector<std::string> stored;
    std::vector<std::string> priceReads;
};

// The event "record" appends its "text" to one shared list; unit files of the tests use it to
// show which of their named events ran.
class RecordEvent : public EventBase {
public:
    static IntrusivePtr<RecordEvent> create() { return make_intrusive<RecordEvent>(); }
    bool init() { return true; }
    // The text is read when the event runs, so a parameter set after creation still counts. The
    // node is not used.
    void execute(NodeExt*) override { lines().push_back(m_text); }
    void setParam(const std::string& name, const std::string& value) override {
        // Other names are dropped without a word and do not reach EventBase.
        if (name == "text") m_text = value;
    }
    std::string getParam(const std::string& name) override { return name == "text" ? m_text : ""; }

    static std::vector<std::string>& lines() {
        // One list for the whole process, which GlobalStateReset does not empty. A test that
        // compares the full list should clear it first through the returned reference.
        static std::vector<std::string> recorded;
        return recorded;
    }

private:
    std::string m_text;
};
