#include <algorithm>
#include <cmath>

#include "BoardFixture.h"
#include "battle/EventCreateUnit.h"
#include "battle/mlEffect.h"

namespace {

class SpawnTest : public BoardFixture {
protected:
    std::vector<IntrusivePtr<Unit>> unitsNamed(const std::string& name) const {
        std::vector<IntrusivePtr<Unit>> found;
        for (const auto& unit : board->getUnits()) {
            if (unit->getName() == name) found.push_back(unit);
        }
        return found;
    }
    static float angleOf(const engine::Vec2& offset) { return std::atan2(offset.y, offset.x) * 180 / 3.14159265f; }
};

TEST_F(SpawnTest, CreepOnARouteStartsAtThePositionAndWalksOn) {
    board->createCreep("walker", line(100, 900), {300, 230}, 12, 2);
    ASSERT_EQ(board->getUnits().size(), 1u);
    const IntrusivePtr<Unit> creep = board->getUnits().front();
    EXPECT_EQ(creep->getPosition(), engine::Vec2(300, 230));
    EXPECT_EQ(creep->getCost(), 12u);
    EXPECT_EQ(creep->getHealth(), 120);
    EXPECT_EQ(creep->getStateId(), MachineUnit::kStateMove);
    EXPECT_EQ(layer.count("onCreateUnit walker"), 1u);
    // From there it heads for the first point the route still holds.
    const engine::Vec2 next = creep->getMover().getRoute().front().position;
    const float before = creep->getPosition().distance(next);
    startWaves();
    step(30);
    EXPECT_LT(creep->getPosition().distance(next), before - 20);
    // A name without a unit file creates nothing.
    board->createCreep("nosuchcreep", line(100, 900), {300, 230}, 12, 2);
    EXPECT_EQ(board->getUnits().size(), 1u);
}

TEST_F(SpawnTest, DyingSplitterBreaksIntoThreeCreepsOnACircleAroundIt) {
    board->createCreep("splitter", line(100, 900), {300, 200}, 12, 2);
    const IntrusivePtr<Unit> splitter = board->getUnits().front();
    startWaves();
    step(10);
    const engine::Vec2 centre = splitter->getPosition();
    splitter->setCurrentHealth(0);
    step();
    const std::vector<IntrusivePtr<Unit>> parts = unitsNamed("walker");
    ASSERT_EQ(parts.size(), 3u);
    std::vector<float> angles;
    for (const auto& part : parts) {
        const engine::Vec2 offset = part->getPosition() - centre;
        EXPECT_NEAR(offset.length(), 40, 2);
        EXPECT_EQ(part->getCost(), 12u);
        EXPECT_EQ(part->getHealth(), 120);
        EXPECT_EQ(part->getMover().getRoute().size(), splitter->getMover().getRoute().size());
        angles.push_back(angleOf(offset));
    }
    for (size_t index = 1; index < angles.size(); ++index) {
        const float gap = std::fmod(angles[index] - angles[index - 1] + 720, 360.0f);
        EXPECT_NEAR(gap, 120, 4);
    }
    EXPECT_FALSE(board->checkWaveFinished());
}

// Killed in the frame it reaches its route's end, a splitter leaves its parts no route: none is
// made, and the battle is not held open by creeps that can never leave.
TEST_F(SpawnTest, SplitterKilledAtItsRouteEndBreaksIntoNothing) {
    board->createCreep("splitter", line(100, 110), {100, 200}, 12, 1);
    const IntrusivePtr<Unit> splitter = board->getUnits().front();
    startWaves();
    // The frame whose step (half a unit) reaches the last point is the frame it dies in.
    const RoutePoints& route = splitter->getMover().getRoute();
    for (int frame = 0; frame < 200 && !splitter->isDying(); ++frame) {
        if (route.size() == 1 && route.front().position.distance(splitter->getPosition()) < 0.5f) {
            splitter->setCurrentHealth(0);
        }
        step();
    }
    EXPECT_TRUE(dying(splitter.get()));
    EXPECT_TRUE(unitsNamed("walker").empty());
    EXPECT_TRUE(board->getUnits().empty());
}

TEST_F(SpawnTest, CreateUnitEventAppendsNamesAndNeedsAUnit) {
    const IntrusivePtr<EventCreateUnit> event = EventCreateUnit::create();
    event->setParam("units", "walker,medic");
    event->setParam("units", "walker");
    event->setParam("radius", "25");
    EXPECT_EQ(event->getUnits(), (std::vector<std::string>{"walker", "medic", "walker"}));
    EXPECT_EQ(event->getParam("units"), "");
    event->execute(nullptr);
    EXPECT_TRUE(board->getUnits().empty());
    // Without names nothing is created.
    const IntrusivePtr<Unit> parent = walking("walker", line(100, 900));
    EventCreateUnit::create()->execute(parent.get());
    EXPECT_EQ(board->getUnits().size(), 1u);
}

// A damaged spawn radius would put the new creeps far off the field, out of every tower's
// reach, and hold the battle open for ever: it reads as 0 with a line naming where it is written.
TEST_F(SpawnTest, DamagedSpawnRadiusIsNamedAndReadAsZero) {
    const struct {
        const char* radius;
        float expected;
        bool told;
    } cases[] = {{"25", 25, false}, {"4294967296", 0, true}, {"-5", 0, true}, {"1e999", 0, true}, {"", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radius);
        pugi::xml_document doc;
        doc.load_string((std::string("<createunit units='walker' radius='") + c.radius + "'/>").c_str());
        logLines.clear();
        const auto event = xmlLoader::load_event(doc.document_element());
        auto* create = dynamic_cast<EventCreateUnit*>(event.get());
        ASSERT_TRUE(create);
        EXPECT_EQ(create->getRadius(), c.expected);
        const bool told = std::any_of(logLines.begin(), logLines.end(), [](const std::string& line) {
            return line.find("/createunit: radius") != std::string::npos;
        });
        EXPECT_EQ(told, c.told);
    }
}

// Level 7's route runs along y = 200 from x = 20 to 620.
class BonusItemTest : public SpawnTest {
protected:
    void SetUp() override {
        SpawnTest::SetUp();
        board->loadLevel(7, kGameModeNormal);
        recorded().clear();
    }
    const mlEffect::Positive& positive(const IntrusivePtr<Unit>& unit) const { return unit->getEffect()->positive; }
};

TEST_F(BonusItemTest, ItemFarFromEveryRouteOfItsLayerIsRefused) {
    EXPECT_FALSE(board->createBonusItem({300, 280}, "bonusitem_single"));
    EXPECT_TRUE(board->getUnits().empty());
    EXPECT_TRUE(recorded().empty());
}

TEST_F(BonusItemTest, SingleItemDropsAtTheTappedPointWithTheDatabaseStrength) {
    EXPECT_TRUE(board->createBonusItem({300, 230}, "bonusitem_single"));
    const std::vector<IntrusivePtr<Unit>> items = unitsNamed("bonusitem_single");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->getPosition(), engine::Vec2(300, 230));
    EXPECT_EQ(recorded(), (std::vector<std::string>{"single created"}));
    EXPECT_EQ(items[0]->getRadius(), 40);
    EXPECT_EQ(positive(items[0]).damage, 10);
    EXPECT_EQ(positive(items[0]).iceRate, 20);
    EXPECT_EQ(positive(items[0]).iceTime, 0.5f);
    EXPECT_EQ(positive(items[0]).fireRate, 0) << "a column the table lacks leaves the file's value";
}

TEST_F(BonusItemTest, ItemOfNoUnitsIsAcceptedAndDropsNothing) {
    EXPECT_TRUE(board->createBonusItem({300, 230}, "bonusitem_none"));
    EXPECT_TRUE(board->getUnits().empty());
}

TEST_F(BonusItemTest, SeveralItemsAppearOneIntervalApartOnAFlattenedCircleAtTheCappedLevel) {
    accounts.ints["GarageUnitLevelbonusitem_mine"] = 7;
    const engine::Vec2 tap(300, 220);
    EXPECT_TRUE(board->createBonusItem(tap, "bonusitem_mine"));
    EXPECT_EQ(unitsNamed("bonusitem_mine").size(), 1u);
    // The others come on the battle's steps, 0.5 s (30 steps) apart, counted from the step after.
    step(30);
    EXPECT_EQ(unitsNamed("bonusitem_mine").size(), 1u);
    step(2);
    EXPECT_EQ(unitsNamed("bonusitem_mine").size(), 2u);
    step(28);
    EXPECT_EQ(unitsNamed("bonusitem_mine").size(), 2u);
    step(2);
    const std::vector<IntrusivePtr<Unit>> items = unitsNamed("bonusitem_mine");
    ASSERT_EQ(items.size(), 3u);
    // Level 7 is capped to the last row: spread 45, damage 30, radius 70, fire 4 for 2 s.
    for (const auto& item : items) {
        const engine::Vec2 offset = item->getPosition() - tap;
        EXPECT_NEAR(std::hypot(offset.x, offset.y * 1.5f), 45, 0.01);
        EXPECT_EQ(item->getRadius(), 70);
        EXPECT_EQ(positive(item).damage, 30);
        EXPECT_EQ(positive(item).iceRate, 60);
        EXPECT_EQ(positive(item).fireRate, 4);
        EXPECT_EQ(positive(item).fireTime, 2);
    }
    EXPECT_NE(items[0]->getPosition(), items[1]->getPosition());
    EXPECT_NE(items[1]->getPosition(), items[2]->getPosition());
    EXPECT_EQ(xmlLoader::macros::parse("##bonusitem_mine_radiusforcreate##"), toStr(45.0f));
}

}  // namespace
