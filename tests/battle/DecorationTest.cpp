/*
 * Builds decorations from level elements, taps them through injected input and checks the silver,
 * notices and counters that follow. A tap is given in world coordinates and has to pass through
 * the map's pan and zoom before it meets a decoration's box. The fixture installs its accounts and
 * notices globally and runs a real scene, because decorations reach the outside through these. The
 * remaining tests cover reading: names, drawing order, actions, numbers out of range and tags that
 * build nothing, with the log lines as evidence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "MapObjectFixture.h"
#include "battle/BattleNotices.h"
#include "battle/Decoration.h"
#include "engine/input/InputInjector.h"
#include "engine/scene/Scene.h"
#include "tests/support/BattleFakes.h"

namespace {

// Writes every notice as one line, e.g. "money 25 0 at 300,250".
class RecordingNotices : public BattleNotices {
public:
    bool tutorialEvent(const std::string& name) override {
        lines.push_back("tutorial " + name);
        return false;
    }
    void achievement(const std::string& name, int count) override {
        lines.push_back("achievement " + name + " " + std::to_string(count));
    }
    // The casts drop the fraction of the position, which keeps the line short enough to compare as
    // text. The last argument is not recorded.
    void createAddMoneyNode(int silver, int gold, const engine::Vec2& position, bool) override {
        lines.push_back("money " + std::to_string(silver) + " " + std::to_string(gold) + " at " +
                        std::to_string(static_cast<int>(position.x)) + "," + std::to_string(static_cast<int>(position.y)));
    }
    // Keeps the notices in the order they came, so a test can check their sequence as well as
    // their content.
    std::vector<std::string> lines;
};

// A running scene with a map that is panned and zoomed, as the battle layer's main layer is:
// map point m shows at world point (-100, -50) + 2 m.
class DecorationTest : public MapObjectFixture {
protected:
    // The accounts and notices are installed before anything is built. Applying the pending scene
    // at the end makes it the running one before a test sends its first tap.
    void SetUp() override {
        MapObjectFixture::SetUp();
        BattleAccounts::install(&accounts);
        BattleNotices::install(&notices);
        scene = engine::Scene::create();
        map = engine::Node::create();
        map->setPosition(engine::Vec2(-100, -50));
        map->setScale(2);
        objects = engine::Node::create();
        map->addChild(objects.get());
        scene->addChild(map.get());
        engine::Director& director = engine::Director::getInstance();
        director.runWithScene(scene.get());
        director.applyPendingScene();
    }
    // Nodes are released while accounts and notices are still installed. Both are then
    // uninstalled, as the installed pointers refer to members that end with the fixture.
    void TearDown() override {
        objects = map = nullptr;
        scene = nullptr;
        BattleNotices::install(nullptr);
        BattleAccounts::install(nullptr);
        MapObjectFixture::TearDown();
    }

    // The decoration a level element describes, e.g. <tree x="200" y="150"/>.
    static IntrusivePtr<Decoration> build(const std::string& levelElement) {
        // XML nodes are handles into this document, which ends on return, so the decoration has to
        // read what it needs while it is being created.
        pugi::xml_document doc;
        doc.load_string(levelElement.c_str());
        return Decoration::createFromXmlNode(doc.document_element());
    }
    // A tree of 60 x 80 map points centred on map point (200, 150), on the map.
    Decoration* plantTree(int touches, int scores) {
        const IntrusivePtr<Decoration> tree = build(R"(<tree x="200" y="150"/>)");
        EXPECT_TRUE(tree);
        // Replaces the number of taps read from the template, as the next line does for the
        // silver.
        tree->setProperty("touches", std::to_string(touches));
        tree->setProperty("scores", std::to_string(scores));
        objects->addChild(tree.get());
        return tree.get();
    }
    // Map point (200, 150) gives (-100 + 400, -50 + 300) = (300, 250), the place named in the
    // money notice.
    static engine::Vec2 worldOf(const engine::Vec2& mapPoint) { return engine::Vec2(-100, -50) + mapPoint * 2; }

    FakeAccounts accounts;
    RecordingNotices notices;
    IntrusivePtr<engine::Scene> scene;
    IntrusivePtr<engine::Node> map, objects;
    engine::InputInjector input;
};

TEST_F(DecorationTest, TheLastTapPaysAndTheOthersRunTouch) {
    struct Case {
        int touches, scores, taps;
        int touchEvents;
        bool paid;
    };
    // Each tap lowers the count by one; reaching exactly 0 pays and removes the tree, any other
    // value runs "touch". With 3 touches, the taps leave 2 and 1 with a touch each, then 0 with
    // the payment and no touch. Starting at 0 or -2 the count moves away from 0, so such a tree
    // never pays.
    const Case cases[] = {
        {3, 25, 2, 2, false},
        {3, 25, 3, 2, true},
        {1, 10, 1, 0, true},
        {0, 25, 3, 3, false},   // never counts down to 0
        {-2, 25, 2, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.touches) + " touches, " + std::to_string(c.taps) + " taps");
        // All cases share one fixture, so every record is emptied first. The lumberjack count in
        // particular has to start at 0 for the notice to read 1.
        NoteEvent::notes().clear();
        notices.lines.clear();
        accounts.money.clear();
        accounts.ints.clear();
        // An unpaid tree from the case before would stand in the same place and hear these taps
        // too.
        objects->removeAllChildrenWithCleanup(true);
        plantTree(c.touches, c.scores);
        for (int i = 0; i < c.taps; ++i) input.tap(worldOf(engine::Vec2(200, 150)));
        EXPECT_EQ(notes(), std::vector<std::string>(c.touchEvents, "touch"));
        EXPECT_EQ(objects->getChildrenCount(), c.paid ? 0u : 1u);
        EXPECT_EQ(accounts.money[ScoreCounter::kSilver], c.paid ? c.scores : 0);
        EXPECT_EQ(accounts.getInt(Decoration::kLumberjackCounter, 0), c.paid ? 1 : 0);
        // Payment reports in this order: money, tutorial event, achievement. The money appears at
        // the tree's world position, not at its map position.
        const std::vector<std::string> paidNotices{"money " + std::to_string(c.scores) + " 0 at 300,250",
                                                   "tutorial decaration_activated", "achievement lumberjack 1"};
        EXPECT_EQ(notices.lines, c.paid ? paidNotices : std::vector<std::string>{});
    }
}

TEST_F(DecorationTest, OnlyTapsInsideTheBoxOnTheMapCount) {
    struct Case {
        engine::Vec2 mapPoint;
        bool counts;
    };
    // The box spans map x 170..230 and y 110..190; its border is outside.
    const Case cases[] = {
        {{200, 150}, true}, {{171, 111}, true}, {{229, 189}, true}, {{169, 150}, false},
        {{200, 191}, false}, {{170, 150}, false},
    };
    // Far more touches than there are taps, so the tree stays on the map and the pointer stays
    // valid.
    Decoration* tree = plantTree(100, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mapPoint.x) + "," + std::to_string(c.mapPoint.y));
        // Compared with the count just before the tap, which keeps each case independent of how
        // many earlier ones counted.
        const int before = tree->getTouches();
        input.tap(worldOf(c.mapPoint));
        EXPECT_EQ(tree->getTouches(), before - (c.counts ? 1 : 0));
    }
    // World (200, 150) is map (150, 100), beside the tree.
    input.tap(engine::Vec2(200, 150));
    // Three of the table's points lie inside. The last tap would also have hit if world
    // coordinates were taken for map coordinates.
    EXPECT_EQ(tree->getTouches(), 100 - 3);
}

TEST_F(DecorationTest, OnlyTheFirstTouchOfAnEventCounts) {
    Decoration* tree = plantTree(5, 5);
    const engine::Vec2 inside = worldOf(engine::Vec2(200, 150));
    const engine::Vec2 outside = worldOf(engine::Vec2(400, 400));
    // The inside finger comes second in the event and is ignored. With the order swapped below,
    // the same two places count as one tap, taking 5 to 4.
    input.touchesBegan({{1, outside}, {2, inside}});
    input.touchesEnded({{1, outside}, {2, inside}});
    EXPECT_EQ(tree->getTouches(), 5);
    input.touchesBegan({{1, inside}, {2, outside}});
    input.touchesEnded({{1, inside}, {2, outside}});
    EXPECT_EQ(tree->getTouches(), 4);
}

TEST_F(DecorationTest, InteractiveWhateverTheValueAndBuiltFromTheFirstElementOfAWrapper) {
    const IntrusivePtr<Decoration> stump = build(R"(<stump x="200" y="150"/>)");
    ASSERT_TRUE(stump);
    // Nothing is set on the stump here, so these values come from its template and show that the
    // inner element was read.
    EXPECT_EQ(stump->getTouches(), 1);
    EXPECT_EQ(stump->getScores(), 10);
    objects->addChild(stump.get());
    input.tap(worldOf(engine::Vec2(200, 150)));
    EXPECT_EQ(objects->getChildrenCount(), 0u);
    EXPECT_EQ(accounts.money[ScoreCounter::kSilver], 10);
}

TEST_F(DecorationTest, APlainDecorationIgnoresTaps) {
    const IntrusivePtr<Decoration> rock = build(R"(<rock x="200" y="150"/>)");
    ASSERT_TRUE(rock);
    // With one touch left, a single counted tap would remove the rock; its staying on the map
    // shows that the tap was ignored.
    rock->setProperty("touches", "1");
    objects->addChild(rock.get());
    input.tap(worldOf(engine::Vec2(200, 150)));
    EXPECT_EQ(rock->getTouches(), 1);
    EXPECT_EQ(objects->getChildrenCount(), 1u);
}

// Both trees hear the same tap; each removes itself, and the map is their only owner.
TEST_F(DecorationTest, DecorationsThatRemoveThemselvesInTheirTouchEndAreSafe) {
    // The returned pointers are dropped on purpose, since these trees vanish during the taps. The
    // first tap pays 7 + 8 = 15 and leaves the third tree one touch; the second tap adds 9, making
    // 24.
    plantTree(1, 7);
    plantTree(1, 8);
    plantTree(2, 9);
    input.tap(worldOf(engine::Vec2(200, 150)));
    EXPECT_EQ(objects->getChildrenCount(), 1u);
    EXPECT_EQ(accounts.money[ScoreCounter::kSilver], 15);
    EXPECT_EQ(accounts.getInt(Decoration::kLumberjackCounter, 0), 2);
    input.tap(worldOf(engine::Vec2(200, 150)));
    EXPECT_EQ(objects->getChildrenCount(), 0u);
    EXPECT_EQ(accounts.money[ScoreCounter::kSilver], 24);
    EXPECT_EQ(accounts.getInt(Decoration::kLumberjackCounter, 0), 3);
    // Nothing is left to hear a tap.
    input.tap(worldOf(engine::Vec2(200, 150)));
    EXPECT_EQ(accounts.getInt(Decoration::kLumberjackCounter, 0), 3);
}

TEST_F(DecorationTest, TheActionOfADecorationStartsWhenItJoinsTheMap) {
    const IntrusivePtr<Decoration> bird = build(R"(<rock name="bird" x="200" y="150" action="MoveBy[1,100,0]"/>)");
    ASSERT_TRUE(bird);
    ASSERT_TRUE(bird->getAction());
    EXPECT_EQ(bird->getActionDescription(), "MoveBy[1,100,0]");
    EXPECT_EQ(bird->getName(), "bird");
    // Time passes before the bird is on the map, and it must not use up any of the action.
    engine::Director::getInstance().tick(0.5f);
    EXPECT_EQ(bird->getPosition(), engine::Vec2(200, 150));
    objects->addChild(bird.get());
    // The action's first frame starts it; from then on it moves.
    engine::Director::getInstance().tick(0.1f);
    // Half of the one-second move covers 50 of the 100 units. The 0.1 s tick before it only
    // started the action and added no distance.
    engine::Director::getInstance().tick(0.5f);
    EXPECT_NEAR(bird->getPosition().x, 250, 1e-3);
    // The ticks now add up to 1.1 s, past the end of the action, and the bird stops at 300 instead
    // of overshooting to 310.
    engine::Director::getInstance().tick(0.6f);
    EXPECT_NEAR(bird->getPosition().x, 300, 1e-3);
    // The start position stays where the level put the bird, however far the action has carried
    // it.
    EXPECT_EQ(bird->getStartPosition(), engine::Vec2(200, 150));
}

TEST_F(DecorationTest, LevelAttributesGiveNameAndDrawingOrder) {
    struct Case {
        std::string element;
        std::string name;
        int z;
        // Rows that leave this out expect no log line.
        size_t logLines = 0;
    };
    // Without a z, or with z 0, the order is the negated y with its fraction dropped: 150.7 gives
    // -150. Any other z is taken as it is. A refused number counts as 0, so a refused z falls back
    // to y, and a refused y without a z gives 0.
    const Case cases[] = {
        {R"(<rock x="10" y="150"/>)", "rock", -150},
        {R"(<rock x="10" y="150.7" z="0"/>)", "rock", -150},
        {R"(<rock name="big" x="10" y="150" z="5"/>)", "big", 5},
        // Numbers off any map read as 0, with a line naming them.
        {R"(<rock x="10" y="-1e999"/>)", "rock", 0, 1},
        {R"(<rock x="10" y="1e999" z="7"/>)", "rock", 7, 1},
        {R"(<rock x="10" y="150" z="-2147483649"/>)", "rock", -150, 1},
        {R"(<rock x="1e999" y="150" z="-1e999"/>)", "rock", -150, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        logLines.clear();
        const IntrusivePtr<Decoration> rock = build(c.element);
        EXPECT_EQ(logLines.size(), c.logLines);
        ASSERT_TRUE(rock);
        EXPECT_EQ(rock->getName(), c.name);
        EXPECT_EQ(rock->getLocalZOrder(), c.z);
        EXPECT_FALSE(rock->getAction());
    }
}

TEST_F(DecorationTest, DamagedTapsAndSilverReadAsNoneWithALineEach) {
    const IntrusivePtr<Decoration> tree = build(R"(<damaged_tree x="200" y="150"/>)");
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->getTouches(), 0);
    EXPECT_EQ(tree->getScores(), 0);
    const std::string file = "[ini/maps/animations/damaged_tree.xml] /decoration: ";
    // The value is one below the smallest 32-bit integer, outside both ranges. The ranges differ:
    // touches may be negative, silver may not. The lines come in the order the two values are
    // read.
    EXPECT_EQ(logLines, (std::vector<std::string>{
                            file + "touches \"-2147483649\" is out of range -1000000..1000000, read as 0",
                            file + "scores \"-2147483649\" is out of range 0..1000000, read as 0",
                        }));
}

TEST_F(DecorationTest, TagsThatAreNotPlainNamesOrHaveNoTemplateBuildNothing) {
    // Path separators or a double dot could lead out of the template folder, so each of these is
    // refused by name, including "tree.." which has no separator.
    for (const std::string tag : {"../secret", "maps/tree", "..", "a\\b", "tree.."}) {
        SCOPED_TRACE(tag);
        logLines.clear();
        pugi::xml_document doc;
        // The element is made by hand because text such as <../secret> is not valid XML and would
        // not parse into an element.
        doc.append_child(tag.c_str());
        EXPECT_FALSE(Decoration::createFromXmlNode(doc.document_element()));
        // Checked with ASSERT because the next line reads the first entry, which does not exist in
        // an empty log.
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find("refused data name [" + tag + "]"), std::string::npos);
    }
    logLines.clear();
    // A plain name passes the name check and fails later, when its template is looked up; the log
    // line therefore gives the template's path instead of a refusal.
    EXPECT_FALSE(build("<missing/>"));
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("ini/maps/animations/missing.xml"), std::string::npos);
}

}  // namespace
