/*
 * Checks how a real GameBoard builds, upgrades and sells towers on a headless level: what each
 * trade costs, what it tells the screen, and which stats the unit files, database and garage level
 * give. The fixture loads level 7 onto a recording layer, and a test marks a place with
 * selectPlace before createTower, since building takes the marked place. The returned tower is
 * then handed to upgradeTower or removeTower. Money, calls, notices and statistics are compared as
 * exact lists, so order counts as much as content.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "BoardFixture.h"
#include "HeadlessBattleFixture.h"
#include "battle/ScoreCounter.h"
#include "battle/mlEffect.h"
#include "storage/UserData.h"

namespace {

// The headless screen noting every call of the board in one list: what it is told, as the
// recording layer writes it, and what it is asked, as "asked <question>".
class EveryCallLayer : public HeadlessLayer {
public:
    // The question is noted before the base answers it, so the list keeps the order in which the
    // board spoke to the screen.
    TowerPlace* getSelectedTowerPlaces() override {
        calls.push_back("asked getSelectedTowerPlaces");
        return HeadlessLayer::getSelectedTowerPlaces();
    }
    int getTowerPlaceIndex(const engine::Vec2& position) override {
        calls.push_back("asked getTowerPlaceIndex " + toStr(position));
        return HeadlessLayer::getTowerPlaceIndex(position);
    }
    engine::Size getGameArea() const override {
        calls.push_back("asked getGameArea");
        return HeadlessLayer::getGameArea();
    }
    bool isLevelFinishedAllowed() override {
        calls.push_back("asked isLevelFinishedAllowed");
        return HeadlessLayer::isLevelFinishedAllowed();
    }
    // The base layer stores the definition without writing a line for it: the same sale in the
    // plain fixture lists just "removeObject gun". Here the place and its radius rate are noted as
    // well.
    void addTowerPlace(const TowerPlaseDef& place) override {
        calls.push_back("addTowerPlace " + toStr(place.position) + " " + toStr(place.radius));
        HeadlessLayer::addTowerPlace(place);
    }
    // Not passed on to the base, so the effect leaves nothing but its name in the list.
    void createEffect(Unit*, Unit*, const std::string& effect) override { calls.push_back("createEffect " + effect); }
};

// Level 7's places: (200, 260) with radius rate 1 and (420, 260) with 1.2; guns cost 40 and 60
// and sell for half; level 1 reaches 150, level 2 too.
template <class Layer>
class TowerBoardFixture : public HeadlessBattleFixture {
protected:
    // The board comes last because loading the level needs the search paths of the base fixture,
    // and because notices and statistics should already be listening. Loading talks to the layer
    // too, so the calls are cleared afterwards and a test sees just those it causes.
    void SetUp() override {
        HeadlessBattleFixture::SetUp();
        BattleNotices::install(&notices);
        BattleStatistics::install(&statistics);
        board.emplace(layer);
        board->loadLevel(7, kGameModeNormal);
        layer.calls.clear();
    }
    // The board goes first, while the layer, notices and statistics it may still reach are alive
    // and installed.
    void TearDown() override {
        board.reset();
        BattleNotices::install(nullptr);
        BattleStatistics::install(nullptr);
        HeadlessBattleFixture::TearDown();
    }
    int money(int kind) { return ScoreCounter::shared().getMoney(kind); }
    bool called(const std::string& call) const {
        return std::find(layer.calls.begin(), layer.calls.end(), call) != layer.calls.end();
    }

    Layer layer;
    RecordingNotices notices;
    RecordingStatistics statistics;
    std::optional<GameBoard> board;
};

using GameBoardTowersTest = TowerBoardFixture<HeadlessLayer>;
using TowerTradeCallsTest = TowerBoardFixture<EveryCallLayer>;

// One build, upgrade and sale against accounts of the test's own: each reads its price once,
// pays from those accounts, and asks the screen nothing but the place the player marked.
TEST_F(TowerTradeCallsTest, EachTradeReadsItsPriceOnceAndAsksTheScreenOnlyForTheMarkedPlace) {
    // These accounts replace the real score counter for this test. Silver 30 and gold 100 make the
    // price of 40 span both kinds of money.
    FakeAccounts accounts;
    accounts.money[ScoreCounter::kSilver] = 30;
    accounts.money[ScoreCounter::kGold] = 100;
    BattleAccounts::install(&accounts);
    layer.selectPlace(1);
    // One step of a chain: run receives the tower left by the step before and returns the one to
    // carry on with, or null when none is left.
    struct Trade {
        const char* name;
        std::function<IntrusivePtr<Unit>(const IntrusivePtr<Unit>&)> run;
        std::vector<std::string> priceReads;
        std::vector<std::string> calls;
        int moneyAfter;
    };
    // The balance runs 130 - 40 = 90 after the build, 90 - 60 = 30 after the upgrade, and 30 + 50
    // = 80 after the sale, which returns half of 40 + 60. The build takes 30 silver and 10 gold,
    // so the upgrade finds no silver and is paid wholly in gold, hence "0 -60". The sale shows no
    // money node.
    const Trade trades[] = {
        {"build", [&](const IntrusivePtr<Unit>&) { return board->createTower("gun"); },
         {"cost gun 1"},
         {"asked getSelectedTowerPlaces", "createAddMoneyNode -30 -10 420.00x260.00 yes", "addObject gun",
          "eraseTowerPlace", "onCreateUnit gun"},
         90},
        {"upgrade", [&](const IntrusivePtr<Unit>& tower) { return board->upgradeTower(tower.get()); },
         {"cost gun 2"},
         {"addObject gun", "createAddMoneyNode 0 -60 420.00x260.00 yes", "removeObject gun"},
         30},
        {"sell", [&](const IntrusivePtr<Unit>& tower) {
             board->removeTower(tower.get());
             return IntrusivePtr<Unit>();
         },
         {"sell gun 2"},
         {"addTowerPlace 420.00x260.00 1.20", "removeObject gun"},
         80},
    };
    IntrusivePtr<Unit> tower;
    for (const Trade& trade : trades) {
        SCOPED_TRACE(trade.name);
        accounts.priceReads.clear();
        layer.calls.clear();
        const IntrusivePtr<Unit> next = trade.run(tower);
        EXPECT_EQ(accounts.priceReads, trade.priceReads);
        EXPECT_EQ(layer.calls, trade.calls);
        EXPECT_EQ(board->getMoneyLevel(), trade.moneyAfter);
        // The sale returns null, so the last tower stays referenced here until the test ends.
        if (next) tower = next;
    }
    // The accounts are local to this test while the board lives until TearDown, so they are
    // uninstalled before they go out of scope. A failed EXPECT does not return, so this line is
    // still reached.
    BattleAccounts::install(nullptr);
}

// Each attempt lacks one thing: first a marked place, then a unit file, then one silver of the
// price of 40. A refusal must come before anything is paid, added or shown, so the 39 silver, the
// unit list and the call list stay untouched.
TEST_F(GameBoardTowersTest, NothingIsBuiltWithoutAPlaceTheMoneyOrAUnitFile) {
    EXPECT_FALSE(board->createTower("gun"));
    layer.selectPlace(0);
    EXPECT_FALSE(board->createTower("nosuchtower"));
    ScoreCounter::shared().setMoney(ScoreCounter::kSilver, 39, false);
    EXPECT_FALSE(board->createTower("gun"));
    EXPECT_EQ(money(ScoreCounter::kSilver), 39);
    EXPECT_TRUE(board->getUnits().empty());
    EXPECT_TRUE(layer.calls.empty());
}

// The price of 40 empties the 30 silver first and takes the other 10 from gold, leaving 90. The
// reach is the gun's 150 times the place's rate of 1.2, which is 180.
TEST_F(GameBoardTowersTest, BuildingPaysSilverThenGoldAndTakesThePlacesRadiusRate) {
    ScoreCounter::shared().setMoney(ScoreCounter::kSilver, 30, false);
    ScoreCounter::shared().setMoney(ScoreCounter::kGold, 100, true);
    layer.selectPlace(1);
    const IntrusivePtr<Unit> tower = board->createTower("gun");
    ASSERT_TRUE(tower);
    EXPECT_EQ(money(ScoreCounter::kSilver), 0);
    EXPECT_EQ(money(ScoreCounter::kGold), 90);
    EXPECT_EQ(tower->getPosition(), engine::Vec2(420, 260));
    EXPECT_FLOAT_EQ(tower->getRadius(), 180);
    EXPECT_EQ(tower->getCurrentHealth(), 100);
    EXPECT_EQ(board->getUnits().size(), 1u);
    // Counts the whole price, including the 10 that were paid in gold.
    EXPECT_EQ(board->getResults().silverSpentOnTowers, 40);
    EXPECT_EQ(layer.calls, (std::vector<std::string>{"createAddMoneyNode -30 -10 420.00x260.00 yes", "addObject gun",
                                                     "eraseTowerPlace", "onCreateUnit gun"}));
}

// Silver runs 200 - 40 - 60 = 100, then + 50 = 150 after the sale. The smart pointers keep both
// towers alive after the board drops them, so the old one can still be asked for its position and
// the sold one offered again.
TEST_F(GameBoardTowersTest, UpgradeReplacesTheTowerInItsPlaceAndSellingRefundsHalfOfAllLevels) {
    ScoreCounter::shared().setMoney(ScoreCounter::kSilver, 200, false);
    layer.selectPlace(1);
    const IntrusivePtr<Unit> first = board->createTower("gun");
    ASSERT_TRUE(first);
    const IntrusivePtr<Unit> second = board->upgradeTower(first.get());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->getLevel(), 2u);
    EXPECT_EQ(second->getMaxLevel(), 2u);
    EXPECT_EQ(second->getPosition(), first->getPosition());
    EXPECT_FLOAT_EQ(second->getRadius(), 180);
    EXPECT_EQ(board->getUnits(), (std::vector<IntrusivePtr<Unit>>{second}));
    EXPECT_EQ(money(ScoreCounter::kSilver), 100);
    // The highest level reached is kept in the user data under the tower's name.
    EXPECT_EQ(UserData::shared().get<int>("towermaxupgradegun", 0), 2);
    EXPECT_TRUE(called("removeObject gun"));
    EXPECT_EQ(board->getResults().silverSpentOnTowers, 100);
    // Level 3 has no price.
    EXPECT_FALSE(board->upgradeTower(second.get()));

    layer.calls.clear();
    board->removeTower(second.get());
    EXPECT_TRUE(board->getUnits().empty());
    EXPECT_EQ(money(ScoreCounter::kSilver), 150);
    // The refund is taken off the spent total: 100 - 50.
    EXPECT_EQ(board->getResults().silverSpentOnTowers, 50);
    // The level's two places plus the one given back by the sale; the recording layer keeps the
    // built-over place in its list. The returned place has the original radius rate, so a new
    // tower there would reach as far.
    ASSERT_EQ(layer.places.size(), 3u);
    EXPECT_EQ(layer.places.back().position, engine::Vec2(420, 260));
    EXPECT_TRUE(layer.places.back().active);
    EXPECT_FLOAT_EQ(layer.places.back().radius, 1.2f);
    EXPECT_EQ(layer.calls, (std::vector<std::string>{"removeObject gun"}));
    // A tower no longer on the board is not sold twice.
    board->removeTower(second.get());
    EXPECT_EQ(money(ScoreCounter::kSilver), 150);
    // The refused upgrade and the second sale add no line here.
    EXPECT_EQ(notices.lines, (std::vector<std::string>{"spend_gold 40", "build_tower 1", "spend_gold 60", "upgrade_tower 1",
                                                       "upgrade_towermax 1", "tutorial level_upgradetower",
                                                       "collect_gold 50", "sell_tower 1"}));
    EXPECT_EQ(statistics.lines, (std::vector<std::string>{"build gun", "upgrade gun", "sell gun"}));
}

// The game database overrides the unit files column by column, for the level a tower is built
// or upgraded to and for every creep named in its "creeps" table.
TEST_F(GameBoardTowersTest, DatabaseRowsOverrideTheUnitFilesOfRealTowersAndCreeps) {
    // A gun column holds one value per level, so 45 applies at level 1 and 70 at level 2. A
    // creep's number is a position counted from zero: walker 1 picks the second value of each
    // column, giving health 90, velocity 20 and life cost 3.
    writeFile("ini/database.xml",
              "<database><gun><damage>45 70</damage><fightdelay>0.25 0.2</fightdelay></gun>"
              "<creeps><walker>1</walker><health>5 90</health><velocity>5 20</velocity><lifecost>5 3</lifecost>"
              "</creeps></database>");
    // The cached document and the database are dropped after the file is written, so that the next
    // lookup reads the new rows.
    xmlLoader::clearDocumentCache();
    DataBase::reset();
    ScoreCounter::shared().setMoney(ScoreCounter::kSilver, 200, false);
    layer.selectPlace(0);
    const IntrusivePtr<Unit> tower = board->createTower("gun");
    ASSERT_TRUE(tower);
    EXPECT_FLOAT_EQ(tower->getEffect()->positive.damage, 45);
    EXPECT_FLOAT_EQ(tower->getFireDelay(), 0.25f);
    EXPECT_FLOAT_EQ(tower->getChargingDuration(), 0.5f);  // no such column: as the file says
    EXPECT_FLOAT_EQ(tower->getRadius(), 150);
    const IntrusivePtr<Unit> upgraded = board->upgradeTower(tower.get());
    ASSERT_TRUE(upgraded);
    EXPECT_FLOAT_EQ(upgraded->getEffect()->positive.damage, 70);
    EXPECT_FLOAT_EQ(upgraded->getFireDelay(), 0.2f);

    // The last argument is the strength rate: it doubles the current health to 180 and leaves the
    // default health at 90.
    board->createCreep("walker", RoutePoints{RoutePoint({100, 200}), RoutePoint({900, 200})}, {100, 200}, 5, 2);
    const IntrusivePtr<Unit> creep = board->getUnits().back();
    EXPECT_FLOAT_EQ(creep->getDefaultHealth(), 90);
    EXPECT_FLOAT_EQ(creep->getHealth(), 180);  // then the strength rate
    EXPECT_FLOAT_EQ(creep->getMover().getDefaultVelocity(), 20);
    EXPECT_EQ(creep->getLifeCost(), 3);
}

// The player's garage level of a tower picks the row of its multipliers.
TEST_F(GameBoardTowersTest, GarageLevelScalesARealTower) {
    writeFile("ini/database.xml",
              "<database><upgrade_gun><damage>1 1.5</damage><rate>1 0.5</rate><radius>1 1.2</radius></upgrade_gun>"
              "</database>");
    xmlLoader::clearDocumentCache();
    DataBase::reset();
    ScoreCounter::shared().setMoney(ScoreCounter::kSilver, 200, false);
    struct Case {
        int garageLevel;
        // Level 0 has multipliers of 1 and shows the plain gun. Level 1 gives 30 * 1.5 = 45
        // damage, 0.5 * 0.5 = 0.25 charging and 150 * 1.2 = 180 radius. Place 0 has a radius rate
        // of 1, so the larger reach comes from the garage alone.
        float damage, charging, radius;
    } cases[] = {{0, 30, 0.5f, 150}, {1, 45, 0.25f, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.garageLevel);
        UserData::shared().write("GarageUnitLevelgun", c.garageLevel);
        layer.selectPlace(0);
        const IntrusivePtr<Unit> tower = board->createTower("gun");
        ASSERT_TRUE(tower);
        EXPECT_FLOAT_EQ(tower->getEffect()->positive.damage, c.damage);
        EXPECT_FLOAT_EQ(tower->getChargingDuration(), c.charging);
        EXPECT_FLOAT_EQ(tower->getRadius(), c.radius);
        // Selling clears the board and returns 20 silver before the next case marks the place
        // again.
        board->removeTower(tower.get());
    }
}

}  // namespace
