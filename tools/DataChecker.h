// Validates the game data folder against the rules without which a battle stalls or breaks,
// naming every problem with its file and element.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace tools {

class DataChecker {
public:
    struct Problem {
        std::string file;     // relative to the data folder
        std::string element;  // path of the element inside the file, e.g. "level/waves/wave[2]"
        std::string message;
    };

    // `root` is the data folder (holding ini/, lang/ and src/).
    explicit DataChecker(std::string root) : m_root(std::move(root)) {}

    // Runs every check; the problems found are returned in file order.
    const std::vector<Problem>& check();
    const std::vector<Problem>& getProblems() const { return m_problems; }

private:
    // The levels of the first island, which every campaign has, 0-based.
    static constexpr int kIslandLevels = 6;

    // A parsed file; `ok` is false (and a problem recorded) when it is missing or damaged.
    struct Doc {
        pugi::xml_document doc;
        bool ok = false;
        pugi::xml_node top() const { return doc.document_element(); }
    };

    void checkAllFilesParse();
    void checkSounds();
    void checkPlatform();
    void checkAtlases();
    // The levels to check: those of island 1 and every level ini/levels.xml lists.
    int levelCount();
    void checkLevels();
    void checkLevel(int index);
    void checkMode(const std::string& file, pugi::xml_node mode);
    // The creeps' total health (after the waves' and the mode's rates) and the silver a level
    // offers (start silver and creep scores) in one mode.
    struct LevelSize {
        float health = 0;
        float silver = 0;
    };
    LevelSize levelSize(pugi::xml_node waves, pugi::xml_node mode);
    float creepHealth(const std::string& name);
    // Every level of the first island, in each mode, is larger in both than the one before.
    void checkRisingLevels();
    int checkRoutes(const std::string& file, pugi::xml_node routes, std::vector<std::string>& layers);
    void checkPlaces(const std::string& file, pugi::xml_node places);
    void checkWaves(const std::string& file, pugi::xml_node waves, const std::vector<std::string>& layers,
                    pugi::xml_node mode);
    void checkHealthRates(const std::string& file, pugi::xml_node wave);
    void checkSummonedWaves(const std::string& file, pugi::xml_node unit);
    void checkCreepEntry(const std::string& file, pugi::xml_node entry, pugi::xml_node wave, bool first,
                         const std::vector<std::string>& layers);
    void checkTowers();
    void checkTowerLevel(const std::string& type, int level, pugi::xml_node catalogue);
    void checkUnitFiles();
    void checkCreep(const std::string& file, pugi::xml_node unit);
    void checkUnitInfo(const std::string& file, pugi::xml_node unit);
    void checkBullet(const std::string& file);
    void checkBonusItem(const std::string& file, pugi::xml_node unit);
    void checkBonusItemSound(const std::string& file, pugi::xml_node unit, std::map<std::string, std::string>& owners);
    void readEncyclopaedia();
    // Every number of the unit file that the database row also states must agree with it: in
    // battle the database wins, while the tower menus show the unit file's numbers.
    void checkAgreesWithDatabase(const std::string& file, pugi::xml_node unit, const std::string& table, int row,
                                 const std::vector<const char*>& columns);
    // The cell at that table, column and row of ini/database.xml, when it has one.
    bool databaseCell(const std::string& table, const std::string& column, int row, std::string& cell) const;
    // The row of the "creeps" table that holds the creep's numbers, or -1.
    int creepRow(const std::string& name) const;
    void checkReferences(const std::string& file, pugi::xml_node node);
    void checkTextFont(const std::string& file, pugi::xml_node node);
    void checkScreens();
    // The rewards' data (DataCheckerRewards.cpp): the chest table, the wheels and the offers.
    void checkRewards();
    void checkChests();
    // Adds the bonus items the reward grants to `items` when given.
    void checkReward(const std::string& file, pugi::xml_node reward, std::set<std::string>* items = nullptr);
    void checkRewardedItems(const std::string& file, pugi::xml_node reward, std::set<std::string>* items);
    void checkItemsRewarded(const std::string& file, const std::set<std::string>& rewarded, const std::string& where);
    std::set<std::string> bonusItems() const;
    void checkRewardDescriptions(const std::string& file, pugi::xml_node node);
    void checkWheel(const std::string& file, pugi::xml_node wheel);
    void checkOffer(const std::string& file, pugi::xml_node offer);
    void checkScreen(const std::string& file, const std::vector<std::string>& names,
                     const std::vector<std::string>& events);
    void checkScorePanel();
    void checkBonusBox();
    void checkSelfRemoving(const std::string& file);
    // The campaign's screens: the nodes their code looks up, the title's pictures (shown before
    // any atlas is loaded), the credits in step with CREDITS.md, the texts of their keys in
    // every language, and no scene event that pushes the map or the garage.
    void checkCampaignScreens();
    // The gear's data (DataCheckerGear.cpp): the gear tables, the garage's prices and what its
    // levels change, the item shop's prices, each gear kind's picture and page, and the
    // pictures of the garage and the other screens between battles.
    void checkGear();
    // The inventory screen (DataCheckerInventory.cpp): its nodes and parts, the tower details'
    // slots, and the icons and dialogs it opens with their texts.
    void checkInventory();
    void checkInventorySlots(pugi::xml_node details);
    void checkInventoryDialog(const std::string& file, const std::set<std::string>& keys);
    void checkGearParams();
    void checkGarage();
    void checkItemShop();
    void checkGearPictures();
    void checkGearPages();
    // The numbers the pages' texts state (the gain at level 1 and at the top level) are those
    // of the gear tables, in every language.
    void checkGearPageNumbers();
    void checkGearPageNumbers(pugi::xml_node row, const std::vector<std::string>& languages, const std::string& table,
                              pugi::xml_node values, int maxLevel);
    void checkMapScreenPictures();
    // The names of the atlases the title loads, which the map's screens have.
    std::set<std::string> titleAtlases();
    // The five gear kinds an item may be, in inventory order.
    static const std::vector<std::string>& gearKinds();
    static bool isGearKind(const std::string& name);
    // The progression's data (DataCheckerProgression.cpp): tutorials, quests, achievements and
    // the daily award's window.
    void checkProgression();
    void checkTutorials();
    // A tutorial of the list: its name, every name of the list, and the levels its run events
    // belong to (empty: any level).
    struct TutorialEntry {
        std::string name;
        const std::set<std::string>& names;
        std::set<int> levels;
    };
    static std::set<int> levelsOpening(pugi::xml_node table, const std::string& name);
    void checkTutorial(const std::string& file, const TutorialEntry& entry);
    // A target path from the main layer of the screen the tutorial hangs on ("parent": the
    // battle's "gamelayer/…", the map's "maplayer/…" or the gear screen's "inventory"; a blocking
    // layer, the battle or the map): a node the screen builds from its descriptions, or the
    // tutorial's own node.
    bool targetResolves(const std::string& target, pugi::xml_node tutorial, const TutorialEntry& entry);
    bool battleNodeResolves(const std::vector<std::string>& path, const std::set<int>& levels);
    bool mapNodeResolves(const std::vector<std::string>& path);
    void checkQuests();
    void checkQuest(const std::string& file);
    void checkQuestTask(const std::string& file, pugi::xml_node task);
    // A quest's gear kind (or "any") must be among those the tutorials give.
    void checkGearObtainable(const std::string& file, pugi::xml_node task, const std::string& kind);
    void checkAchievements();
    void checkDailyAward();
    void checkTitle();
    void checkLevelPack();
    void checkLevelHints(const std::set<std::string>& keys);
    void checkCredits();
    void checkTextKeys(const std::string& file, pugi::xml_node node, const std::set<std::string>& keys);
    void checkScenePushes(const std::string& file, pugi::xml_node node);
    // The keys of lang/languages.xml whose every language has a text.
    std::set<std::string> translatedKeys();
    // Node names and event-list names of a description and of every template it builds on.
    void collectNames(pugi::xml_node node, std::set<std::string>& names, std::set<std::string>& events, int depth);
    std::vector<std::string> towerTypes();
    void checkFrame(const std::string& file, pugi::xml_node node, const std::string& frame);

    bool load(const std::string& relative, Doc& into, bool required = true);
    bool exists(const std::string& relative) const;
    bool hasTransition(pugi::xml_node unit, const std::string& state, const std::string& event,
                       const std::string& target) const;
    std::string unitLayer(const std::string& creepName);
    void report(const std::string& file, pugi::xml_node node, const std::string& message);

    std::string m_root;
    std::vector<Problem> m_problems;
    std::set<std::string> m_soundMacros;
    std::map<std::string, std::string> m_atlasFolders;  // atlas name -> folder under src/art
    std::set<std::string> m_bundles;                    // unit names with a loading-screen bundle
    std::set<std::string> m_wheelItems;                 // bonus items some reward wheel grants
    std::set<std::string> m_giftedGearKinds;            // gear kinds some tutorial's "addgears" gives
    std::string m_wheelFile;                            // the last file holding a wheel
    std::set<std::string> m_encyclopaedia;              // unit names listed by the encyclopaedia
    std::set<std::string> m_databaseTables;
    Doc m_database;
};

}  // namespace tools
