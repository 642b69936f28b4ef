/*
 * Checks what the board makes of a level file and how it places creeps on its routes. Levels come
 * from the test data or are written by the test, and loading spreads them out: routes and preset
 * units stay in the board, money and lives go to the accounts, tower places to the layer and the
 * waves to the shared WaveGenerator, where the tests read them back. Other tests set the routes
 * directly and create creeps or announce waves on them. Damaged or missing input is expected to
 * load as defaults and to leave a log line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "battle/GameBoard.h"
#include "battle/UnitWithFadeEffects.h"
#include "battle/WaveGenerator.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "framework/values/RandomUtils.h"
#include "tests/support/BattleFakes.h"
#include "tests/support/GlobalStateReset.h"

namespace {

// Reduces a lane to its x values, so that the order and number of its points compare in one go.
std::vector<float> xs(const RoutePoints& points) {
    std::vector<float> values;
    for (const RoutePoint& point : points) values.push_back(point.position.x);
    return values;
}

// One point per lane, with x naming the route and y the lane: 0 is main, 1 left, 2 right. The
// point a test gets back thus tells which route and lane were chosen.
TripleRoute routeOf(UnitLayer layer, float x) {
    TripleRoute route;
    route.layer = layer;
    route.main.emplace_back(engine::Vec2(x, 0));
    route.left.emplace_back(engine::Vec2(x, 1));
    route.right.emplace_back(engine::Vec2(x, 2));
    return route;
}

// The members are built in the order they stand and destroyed in reverse, so the layer outlives
// the board that is given it, and so do the lines the log sink writes to. The accounts are
// installed by pointer for the length of one test.
class GameBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Positions are jittered and lanes can be drawn at random; a fixed seed makes every run
        // repeat them.
        seedRandom(11);
        // The test data comes first, so a level written by a test needs an index the data does not
        // use. Nothing removes the folder between tests, which is why each test that writes a
        // level has an index of its own.
        engine::FileUtils::getInstance().setSearchPaths({BRAKMOOR_TEST_DATA, folder});
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
        BattleAccounts::install(&accounts);
    }
    // The accounts die with the fixture, so the installed pointer must be gone before that.
    void TearDown() override { BattleAccounts::install(nullptr); }

    // Writes ini/maps/map<index>.xml below the test's own folder.
    void writeLevel(int index, const std::string& xml) {
        // The stream below opens files but makes no folders.
        engine::FileUtils::getInstance().createDirectory(folder + "ini/maps");
        std::ofstream(folder + "ini/maps/map" + std::to_string(index) + ".xml") << xml;
    }
    // Compares whole lines, so the expected text must match in full, numbers included.
    bool logged(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    // A recorded call holds the name and its arguments in one string; both must match.
    bool called(const std::string& call) const {
        return std::find(layer.calls.begin(), layer.calls.end(), call) != layer.calls.end();
    }

    // First: the board below reaches the services as it is made, after the reset, and is gone
    // before the reset at the end.
    GlobalStateReset globalState;
    const std::string folder = ::testing::TempDir() + "brakmoor_board/";
    std::vector<std::string> lines;
    RecordingLayer layer;
    FakeAccounts accounts;
    GameBoard board{layer};
};

TEST_F(GameBoardTest, LoadsRoutesInIndexOrderAndSkipsDuplicates) {
    board.loadLevel(0, kGameModeNormal);
    const auto& routes = board.getCreepsRoutes();
    // Three routes would be here if the second one with index 1 were kept; the first stays and the
    // other is only logged.
    ASSERT_EQ(routes.size(), 2u);
    EXPECT_EQ(routes[0].layer, kUnitLayerEarth);
    EXPECT_EQ(routes[1].layer, kUnitLayerSky);
    EXPECT_TRUE(logged("duplicate routes by index. index[1]"));
    // Route 0 is reverted: all three lanes read backwards.
    EXPECT_EQ(xs(routes[0].main), (std::vector<float>{50, 50, 0}));
    EXPECT_EQ(xs(routes[0].left), (std::vector<float>{40, 0}));
    EXPECT_EQ(xs(routes[0].right), (std::vector<float>{60, 0}));
    // The flag travels with its point when the lane is turned round.
    EXPECT_TRUE(routes[0].right.front().isDynamic());
    const RoutePoint& trigger = routes[1].main.back();
    EXPECT_EQ(trigger.trigger, 2);
    EXPECT_EQ(trigger.radius, 5);
    EXPECT_EQ(trigger.message, "event:land");
    // A lane the file leaves out stays empty here. The main lane takes its place only when a route
    // is picked for a creep.
    EXPECT_TRUE(routes[1].left.empty());
}

TEST_F(GameBoardTest, LoadsParamsPlacesAndHandsTheRootOver) {
    accounts.complexity = 1.5f;
    board.loadLevel(0, kGameModeNormal);
    EXPECT_EQ(accounts.money[ScoreCounter::kSilver], 100);
    EXPECT_EQ(accounts.money[ScoreCounter::kLives], 20);
    EXPECT_EQ(board.getInitialLives(), 20);
    EXPECT_EQ(board.getStarThreshold(1), 5);
    EXPECT_EQ(board.getStarThreshold(3), 15);
    EXPECT_EQ(WaveGenerator::shared().getRate(), 3.0f);  // rate 2 x difficulty 1.5
    EXPECT_TRUE(called("excludeTower tower_a"));
    EXPECT_TRUE(called("excludeTower tower_b"));
    EXPECT_TRUE(called("loadLevel 0 level"));
    ASSERT_EQ(layer.places.size(), 2u);
    EXPECT_EQ(layer.places[0].name, "first");
    EXPECT_EQ(layer.places[0].position, engine::Vec2(10, 20));
    EXPECT_TRUE(layer.places[0].active);
    EXPECT_EQ(layer.places[0].radius, 1.5f);
    EXPECT_FALSE(layer.places[1].active);
    EXPECT_EQ(layer.places[1].radius, 1.0f);
    EXPECT_EQ(WaveGenerator::shared().getWaves().size(), 3u);  // the dev wave is skipped
}

TEST_F(GameBoardTest, HardModeReadsItsSectionsAndSkipsTheDifficultyFactor) {
    // If the difficulty counted in hard mode, it would halve the rate checked below.
    accounts.complexity = 0.5f;
    board.loadLevel(0, kGameModeHard);
    EXPECT_EQ(accounts.money[ScoreCounter::kSilver], 200);
    EXPECT_EQ(WaveGenerator::shared().getRate(), 3.0f);
    EXPECT_EQ(WaveGenerator::shared().getWaves().size(), 1u);
    // units wins over units_hard when both exist.
    EXPECT_EQ(board.getUnits().size() + board.getPresetUnits().size(), 2u);
}

TEST_F(GameBoardTest, PresetUnitsLoseRouteIndexAndNameAndWaitForTheirDelay) {
    board.loadLevel(0, kGameModeNormal);
    ASSERT_EQ(board.getUnits().size(), 1u);  // the guard without delay is added at load
    // The guard with a route index walks route 0's main lane from its first point; the element's
    // x (5) was applied and then replaced by the route's start.
    const Unit& walker = *board.getUnits()[0];
    EXPECT_EQ(walker.getName(), "guard");
    EXPECT_EQ(walker.getStateId(), MachineUnit::kStateMove);
    EXPECT_EQ(walker.getMover().getRoute().size(), 3u);
    // Route 0 is reverted and so starts at x 50; the tolerance of 2 leaves room for the jitter.
    EXPECT_NEAR(walker.getPositionX(), 50, 2);
    EXPECT_NEAR(walker.getPositionY(), 60, 2);
    ASSERT_EQ(board.getPresetUnits().size(), 1u);
    EXPECT_EQ(board.getPresetUnits()[0].unit->getStateId(), MachineUnit::kStateSleep);
    // The waiting time adds up over the calls: after 4.5 the guard still waits, and the further
    // 0.5 completes a delay of 5.
    board.createPreloadedUnits(4.5f);
    EXPECT_EQ(board.getUnits().size(), 1u);
    board.createPreloadedUnits(0.5f);
    EXPECT_EQ(board.getUnits().size(), 2u);
    EXPECT_TRUE(board.getPresetUnits().empty());
}

TEST_F(GameBoardTest, MissingFileAndSectionsAreLoggedAndLoadEmpty) {
    board.loadLevel(42, kGameModeNormal);
    // Every missing part gets its own line, which shows that loading goes on after the first
    // failure.
    for (const char* line : {"cannot parce file [ini/maps/map42.xml]: missing or empty", "routesXml Node not found",
                             "placesXml Node not found", "wavesXml Node not found"}) {
        EXPECT_TRUE(logged(line)) << line;
    }
    EXPECT_TRUE(board.getCreepsRoutes().empty());
    // The index is set although there was nothing to read.
    EXPECT_EQ(board.getCurrentLevelIndex(), 42);
    EXPECT_TRUE(called("loadLevel 42 "));
}

TEST_F(GameBoardTest, ADamagedFileIsNamedWithTheByteWhereParsingStopped) {
    // Byte 35 is the name in </map>, where </waves> belongs.
    writeLevel(8, "<map><routes><r name='1'/><waves></map>");
    board.loadLevel(8, kGameModeNormal);
    // Counted by the start of the line, so that a second report with another text would be found
    // too.
    const auto parseLines = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("cannot parce file", 0) == 0;
    });
    EXPECT_EQ(parseLines, 1);
    EXPECT_TRUE(logged("cannot parce file [ini/maps/map8.xml] at byte 35: Start-end tags mismatch"));
    // A file that breaks off yields no sections at all, not even those before the damage, and the
    // layer is still told of the level.
    EXPECT_TRUE(logged("wavesXml Node not found"));
    EXPECT_TRUE(called("loadLevel 8 "));
}

// Each damaged attribute falls back to a default of its own and leaves its neighbours alone: star1
// keeps its 5 beside two bad values in the same element.
TEST_F(GameBoardTest, DamagedNumbersReadAsDefaultsWithOneLineNamingFileAndElement) {
    // "-2147483649" wraps to 2147483647: a wave of two billion creeps, more lives than anyone needs.
    writeLevel(9,
               "<map startscore='-2147483649' healths='-2147483649' star1='5'>\n"
               "<routes/><towerplaces><p x='1e999' y='5' radius='-1'/></towerplaces>\n"
               "<waves><wave name='creep' count='-2147483649'/>"
               "<wave name='creep' count='3' delay='1e999' score='-7'/>"
               "<wave name='creep'><c score='-2147483649'/></wave></waves></map>");
    board.loadLevel(9, kGameModeNormal);
    EXPECT_EQ(accounts.money[ScoreCounter::kSilver], 0);
    EXPECT_EQ(board.getInitialLives(), 0);
    EXPECT_EQ(board.getStarThreshold(1), 5);
    const auto& waves = WaveGenerator::shared().getWaves();
    // A wave whose count reads as 0 stays in the list as an empty wave, so the waves after it keep
    // their index.
    ASSERT_EQ(waves.size(), 3u);
    EXPECT_TRUE(waves[0].empty());
    // The count of 3 is good, so three creeps remain; the bad delay and score become 0 for each of
    // them, though each attribute is logged once.
    EXPECT_EQ(waves[1].delays, (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(waves[1].scores, (std::vector<unsigned>{0, 0, 0}));
    ASSERT_EQ(layer.places.size(), 1u);
    EXPECT_EQ(layer.places[0].position, engine::Vec2(0, 5));
    // The radius falls back to 1 and not to 0 like x, the same radius the second place of level 0
    // has.
    EXPECT_EQ(layer.places[0].radius, 1);
    const char* const expected[] = {
        "[ini/maps/map9.xml] /map at byte 1: startscore \"-2147483649\" is out of range 0..100000000, read as 0",
        "[ini/maps/map9.xml] /map at byte 1: healths \"-2147483649\" is out of range 0..1000000, read as 0",
        "[ini/maps/map9.xml] /map/towerplaces/p at byte 86: x \"1e999\" is out of range -100000.00..100000.00, read as 0.00",
        "[ini/maps/map9.xml] /map/towerplaces/p at byte 86: radius \"-1\" is out of range 0.00..1000.00, read as 1.00",
        "[ini/maps/map9.xml] /map/waves/wave at byte 140: count \"-2147483649\" is out of range 0..1000, read as 0",
        "[ini/maps/map9.xml] /map/waves/wave at byte 180: delay \"1e999\" is out of range 0.00..3600.00, read as 0.00",
        "[ini/maps/map9.xml] /map/waves/wave at byte 180: score \"-7\" is out of range 0.00..1000000.00, read as 0.00",
    };
    for (const char* line : expected) EXPECT_TRUE(logged(line)) << line;
    EXPECT_EQ(waves[2].scores, std::vector<unsigned>{0});
    // The creep element inside the wave is named by its own path, and its one bad score makes one
    // line.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("/map/waves/wave/c ") != std::string::npos; }),
              1);
}

TEST_F(GameBoardTest, AWaveHoldsAThousandCreepsAtMost) {
    engine::FileUtils::getInstance().createDirectory(folder + "ini/waves");
    // Two creeps in the template times a count of 900 make 1800. The count alone is within its
    // range of 0 to 1000, so the limit has to be applied to the creeps as they are added; 800 of
    // them are dropped.
    std::ofstream(folder + "ini/waves/pair.xml") << "<t><c name='creep' delay='1'/><c name='creep' delay='1'/></t>";
    writeLevel(10, "<map><routes/><towerplaces/><waves><wave template='ini/waves/pair.xml' count='900'/></waves></map>");
    board.loadLevel(10, kGameModeNormal);
    ASSERT_EQ(WaveGenerator::shared().getWaves().size(), 1u);
    EXPECT_EQ(WaveGenerator::shared().getWaves()[0].size(), 1000u);
    EXPECT_TRUE(logged("[ini/maps/map10.xml] /map/waves/wave at byte 36: the wave holds 1000 creeps at most, "
                       "the rest are dropped"));
}

// Without a section for the mode, the parameters are read from the root element itself, and a rate
// that is given nowhere is 1.
TEST_F(GameBoardTest, RootCarriesTheParamsWithoutAModeSection) {
    writeLevel(7, "<map startscore='30' healths='4' star1='1' star2='2' star3='3' exclude='x'><routes/>"
                  "<towerplaces/><waves/><units_hard><u name='guard'/></units_hard></map>");
    board.loadLevel(7, kGameModeNormal);
    EXPECT_EQ(accounts.money[ScoreCounter::kSilver], 30);
    EXPECT_EQ(board.getInitialLives(), 4);
    EXPECT_EQ(board.getStarThreshold(2), 2);
    EXPECT_EQ(WaveGenerator::shared().getRate(), 1.0f);
    EXPECT_TRUE(called("excludeTower x"));
    EXPECT_TRUE(board.getUnits().empty());  // units_hard is never read in normal mode
    // An empty waves element counts as found; the line is for a missing one.
    EXPECT_FALSE(logged("wavesXml Node not found"));
    board.clear();
    // The same file in hard mode: there is no units section to win over units_hard, so its guard
    // is created.
    board.loadLevel(7, kGameModeHard);
    EXPECT_EQ(board.getUnits().size(), 1u);
}

TEST_F(GameBoardTest, RandomRouteChoosesAmongRoutesOfTheLayer) {
    // Earth has the routes 0 and 2, sky has route 1. The index is taken as it is when that route
    // belongs to the layer; otherwise it is reduced modulo the number of the layer's routes and
    // picks among those.
    board.setCreepsRoutes({routeOf(kUnitLayerEarth, 0), routeOf(kUnitLayerSky, 1), routeOf(kUnitLayerEarth, 2)});
    const struct {
        UnitLayer layer;
        int index;
        RouteSubType lane;
        float x;
        float y;
    } cases[] = {
        {kUnitLayerEarth, 1, kRouteMain, 2, 0},   // route 1 is sky: candidates 0 and 2, 1 % 2 picks 2
        {kUnitLayerEarth, 0, kRouteLeft, 0, 1},   // the indexed route itself
        {kUnitLayerEarth, 2, kRouteRight, 2, 2},
        {kUnitLayerSky, 0, kRouteMain, 1, 0},     // the only sky route
        {kUnitLayerEarth, 7, kRouteMain, 2, 0},   // beyond the list: 7 % 2
        {kUnitLayerEarth, -1, kRouteMain, 2, 0},  // unsigned: 0xffffffff % 2
    };
    for (const auto& c : cases) {
        const RoutePoints lane = board.getRandomRoute(c.layer, c.index, c.lane);
        ASSERT_EQ(lane.size(), 1u);
        EXPECT_EQ(lane[0].position, engine::Vec2(c.x, c.y)) << c.index;
    }
    // Any of the three lanes may come back, so only the bound of their y values is checked.
    const RoutePoints random = board.getRandomRoute(kUnitLayerSky, 0, kRouteRandom);
    ASSERT_EQ(random.size(), 1u);
    EXPECT_LE(random[0].position.y, 2);
    // Without a route of the layer the answer is empty; a route of another layer is not lent.
    EXPECT_TRUE(board.getRandomRoute(kUnitLayerSea, 0, kRouteMain).empty());
}

TEST_F(GameBoardTest, CreepWithoutARouteOfItsLayerIsNotCreated) {
    board.setCreepsRoutes({routeOf(kUnitLayerEarth, 0)});
    // The flyer belongs to the sky, and the only route is on earth.
    board.createCreep("flyer", kRouteMain, 0, 5, 1);
    EXPECT_TRUE(board.getUnits().empty());
    EXPECT_TRUE(logged("no route of layer [sky] for unit [flyer]"));
    board.createCreep("ghost", kRouteMain, 0, 5, 1);
    EXPECT_TRUE(board.getUnits().empty());

    board.createCreep("creep", kRouteLeft, 0, 5, 1.5f);
    ASSERT_EQ(board.getUnits().size(), 1u);
    const Unit& creep = *board.getUnits()[0];
    // The cast gives null unless the unit was created as this very class, which plain Unit
    // pointers do not show.
    EXPECT_NE(dynamic_cast<const UnitWithFadeEffects*>(&creep), nullptr);
    EXPECT_EQ(creep.getCost(), 5u);
    EXPECT_EQ(creep.getHealth(), 150);  // default health 100 x rate 1.5
    EXPECT_EQ(creep.getStateId(), MachineUnit::kStateMove);
    EXPECT_NEAR(creep.getPositionX(), 0, 2);  // the left lane's only point (0, 1), jittered
    EXPECT_NEAR(creep.getPositionY(), 1, 2);
    EXPECT_TRUE(called("onCreateUnit creep"));
    EXPECT_TRUE(called("addObject creep"));
}

// A level that draws only the main lane sends every lane's creeps along it; a route without
// points creates no creep at all, which would otherwise stand off the field for ever.
TEST_F(GameBoardTest, AnEmptyLaneFallsBackToTheMainLane) {
    TripleRoute mainOnly;
    mainOnly.main = {RoutePoint({5, 0}), RoutePoint({50, 0})};
    // A route without any points, and on earth like the first, since that is the layer the log
    // line below names.
    TripleRoute bare;
    board.setCreepsRoutes({mainOnly, bare});
    for (RouteSubType lane : {kRouteMain, kRouteLeft, kRouteRight, kRouteRandom}) {
        EXPECT_EQ(xs(board.getRandomRoute(kUnitLayerEarth, 0, lane)), (std::vector<float>{5, 50})) << lane;
    }
    board.createCreep("creep", kRouteLeft, 0, 5, 1);
    ASSERT_EQ(board.getUnits().size(), 1u);
    EXPECT_NEAR(board.getUnits()[0]->getPositionX(), 5, 2);
    // Index 1 is a route of the right layer, so it is chosen although it is bare. The creep is
    // then refused, not moved to route 0.
    board.createCreep("creep", kRouteRight, 1, 5, 1);
    EXPECT_EQ(board.getUnits().size(), 1u);
    EXPECT_TRUE(logged("route [1] of layer [earth] has no points for unit [creep]"));
}

// A creep of no health would die in its first frame and pay its cost with no tower built: a
// wave without health rate, or a unit file without health, creates no creep.
TEST_F(GameBoardTest, ACreepWithoutHealthIsNotCreated) {
    board.setCreepsRoutes({routeOf(kUnitLayerEarth, 0)});
    struct Case {
        const char* name;
        float rate;
        size_t created;
    } cases[] = {{"creep", 0, 0}, {"nohealth", 1, 0}, {"creep", 0.5f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " x " + toStr(c.rate));
        // Lines of the case before would be counted along with this one's.
        lines.clear();
        board.clear();
        // Clearing has dropped the routes as well, and without one the creep would be refused for
        // another reason.
        board.setCreepsRoutes({routeOf(kUnitLayerEarth, 0)});
        board.createCreep(c.name, kRouteMain, 0, 5, c.rate);
        // Creates the creep a second time through the overload that is given its points, so both
        // ways in are held to the same rule. A rate of 0.5 gives health, and both creeps appear.
        board.createCreep(c.name, RoutePoints{RoutePoint({0, 0})}, {0, 0}, 5, c.rate);
        EXPECT_EQ(board.getUnits().size(), 2 * c.created);
        // Two such creeps of one wave are told in one line.
        const std::string line = "unit [" + std::string(c.name) + "] of wave [0] has no health; not created";
        EXPECT_EQ(std::count(lines.begin(), lines.end(), line), c.created == 0 ? 1 : 0);
    }
}

TEST_F(GameBoardTest, PointOnRouteMeasuresTheMainLaneSegments) {
    TripleRoute route;
    // An L of two segments: (50, 3) lies 3 above the first, and (98, 50) lies 2 beside the second.
    route.main = {RoutePoint({0, 0}), RoutePoint({100, 0}), RoutePoint({100, 100})};
    float distance = 0;
    EXPECT_TRUE(checkPointOnRoute({50, 3}, route, 4, &distance));
    EXPECT_EQ(distance, 3);
    EXPECT_FALSE(checkPointOnRoute({50, 4}, route, 4, nullptr));  // the exact distance is not inside
    EXPECT_TRUE(checkPointOnRoute({98, 50}, route, 4, &distance));
    EXPECT_EQ(distance, 2);
    TripleRoute single;
    single.main = {RoutePoint({0, 0})};
    // One point makes no segment, so even a position right on it is not on the route, and the
    // distance keeps its huge starting value.
    EXPECT_FALSE(checkPointOnRoute({0, 0}, single, 10, &distance));
    EXPECT_EQ(distance, 2e36f);

    route.layer = kUnitLayerSky;
    board.setCreepsRoutes({routeOf(kUnitLayerEarth, 0), route});
    EXPECT_TRUE(board.checkPointOnRoute({50, 1}, 2, kUnitLayerSky, nullptr));
    EXPECT_TRUE(board.checkPointOnRoute({50, 1}, 2, kUnitLayerAny, nullptr));
    // The sky route that passes close by is not asked, and the earth route has a single point and
    // so no segment.
    EXPECT_FALSE(board.checkPointOnRoute({50, 1}, 2, kUnitLayerEarth, nullptr));
}

TEST_F(GameBoardTest, DynamicPointsFollowTheRouteUnit) {
    RoutePoint point({5, 5});
    point.setDynamic(true);
    // With no route unit on the board, the point answers with its own position.
    EXPECT_EQ(point.getDynamic(), engine::Vec2(5, 5));
    EXPECT_FALSE(point.isDynamic());  // no route unit: the point turns static

    auto leader = Unit::create("ini/units", "guard.xml");
    ASSERT_TRUE(leader);
    // This parameter is what makes the board take the unit as its route unit when it is added.
    leader->getParamCollection()["routeunit"] = "yes";
    leader->setPosition({30, 40});
    board.addUnit(leader);
    EXPECT_EQ(board.getRouteUnit(), leader.get());
    // The lookup above has turned the point static, so it must be made dynamic again before it can
    // follow the leader.
    point.setDynamic(true);
    EXPECT_EQ(point.getDynamic(), engine::Vec2(30, 40));
    leader->setPosition({31, 41});
    // The position is read from the leader at each call and not kept from the first, so the point
    // moves along.
    EXPECT_EQ(point.getDynamic(), engine::Vec2(31, 41));
}

TEST_F(GameBoardTest, AnnouncementMarksRoutesOffersTheIconAndPauses) {
    board.loadLevel(0, kGameModeNormal);
    board.startGame();
    board.update(1);
    EXPECT_TRUE(called("startGame"));
    EXPECT_TRUE(called("onStartGame"));
    EXPECT_TRUE(called("createRoutesMarkers 3 earth"));
    // The announced wave goes by earth, so the sky route gets no marker.
    EXPECT_FALSE(called("createRoutesMarkers 2 sky"));
    EXPECT_TRUE(called("createIconForWave 3 wave0 earth 0.00"));
    // The generator waits for the player once the icon stands, and until then the game does not
    // count as started.
    EXPECT_FALSE(WaveGenerator::shared().isRunning());
    EXPECT_FALSE(board.isGameStarted());
}

// A wave that no icon offers cannot be called: it comes by itself once its delay has run out,
// counted from the pause. A wave whose icon stands waits for the player.
TEST_F(GameBoardTest, AWaveThatNoIconOffersComesByItselfAfterItsDelay) {
    struct Case {
        const char* wave;
        bool skyRoute;
        bool iconsShown;
        const char* icon;  // the icon the layer is asked for, or empty
        bool comesBySelf;
    } cases[] = {
        {"<wave/>", true, true, "", true},  // no creeps
        {"<wave name='creep' count='1'/>", true, true, "createIconForWave 1 wave0 earth 2.50", false},
        {"<wave name='creep' count='1'/>", true, false, "createIconForWave 1 wave0 earth 2.50", true},  // no pictures
        // Route 0 is earth: the icon goes where the flyers go, the sky route.
        {"<wave name='flyer' count='1'/>", true, true, "createIconForWave 1 wave0 sky 2.50", false},
        {"<wave name='flyer' count='1'/>", false, true, "", true},  // no sky route at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.wave) + (c.skyRoute ? " sky route" : "") + (c.iconsShown ? "" : " no pictures"));
        layer.calls.clear();
        // When false, the layer still records the request but puts up no icon, so the player has
        // nothing to call the wave with.
        layer.iconsShown = c.iconsShown;
        std::vector<TripleRoute> routes = {routeOf(kUnitLayerEarth, 0)};
        if (c.skyRoute) routes.push_back(routeOf(kUnitLayerSky, 10));
        board.setCreepsRoutes(routes);
        pugi::xml_document doc;
        doc.load_string(c.wave);
        WaveInfo wave;
        wave.load(doc.first_child());
        // This also pauses the shared generator, so a case begins with a pause even if the one
        // before ended with the generator running.
        board.onPredelayWave(wave, 2.5f);
        std::vector<bool> running;
        for (int second = 0; second < 3; ++second) {
            // After 1 s and 2 s the delay of 2.5 s is not yet over; the third second passes it,
            // and only a wave without an icon starts then.
            WaveGenerator::shared().update(1);
            running.push_back(WaveGenerator::shared().isRunning());
        }
        EXPECT_EQ(running, (std::vector<bool>{false, false, c.comesBySelf}));
        std::vector<std::string> icons;
        for (const std::string& call : layer.calls) {
            if (call.rfind("createIconForWave", 0) == 0) icons.push_back(call);
        }
        // The table uses an empty text for no request at all, which is a different case from a
        // request the layer cannot show.
        EXPECT_EQ(icons, *c.icon ? std::vector<std::string>{c.icon} : std::vector<std::string>{});
    }
}

// Five waves: the replay is counted at the third (index 2 >= 5 / 2), and only there.
TEST_F(GameBoardTest, ReplayIsCountedOncePerBattle) {
    std::string waves;
    for (int i = 0; i < 5; ++i) waves += "<wave name='creep' count='1'/>";
    writeLevel(3, "<map><routes><r><main><p/></main></r></routes><towerplaces/><waves>" + waves + "</waves></map>");
    board.loadLevel(3, kGameModeNormal);
    board.startGame();
    std::vector<size_t> replaysAtStart;
    for (int frame = 0; frame < 60; ++frame) {
        // Stands in for the player, who would call each announced wave; without it the generator
        // would stay paused.
        if (!WaveGenerator::shared().isRunning()) WaveGenerator::shared().resume();
        const size_t startedBefore = WaveGenerator::shared().getWaveIndex();
        board.update(0.5f);
        // A changed index means that a wave started in this update, so each entry holds the number
        // of replays known just after that start.
        if (WaveGenerator::shared().getWaveIndex() != startedBefore) replaysAtStart.push_back(accounts.replays.size());
    }
    // The first two waves start with no replay counted. The third brings it to one, and the last
    // two leave it there.
    EXPECT_EQ(replaysAtStart, (std::vector<size_t>{0, 0, 1, 1, 1}));
    EXPECT_EQ(accounts.replays, (std::vector<std::string>{"3 normal"}));
    EXPECT_TRUE(board.isAllWavesReleased());
    // The waves give their creeps no health, so the board creates none of them.
    EXPECT_EQ(board.getUnits().size() + board.getDyingUnits().size(), 0u);
}

TEST_F(GameBoardTest, ClearForgetsTheLevel) {
    board.loadLevel(0, kGameModeNormal);
    board.clear();
    EXPECT_EQ(board.getCurrentLevelIndex(), -1);
    EXPECT_TRUE(board.getCreepsRoutes().empty());
    EXPECT_TRUE(board.getUnits().empty());
    // Back to 1, where level 0 had set 15.
    EXPECT_EQ(board.getStarThreshold(3), 1);
    // The generator is shared and outlasts the level, so the board has to empty it as well.
    EXPECT_TRUE(WaveGenerator::shared().getWaves().empty());
}

}  // namespace
