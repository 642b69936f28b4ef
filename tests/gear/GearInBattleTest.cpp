#include "battle/BattleClock.h"
#include "battle/GameBoard.h"
#include "battle/TowerPlace.h"
#include "battle/WaveGenerator.h"
#include "battle/mlEffect.h"
#include "battle/mlUnitInfo.h"
#include "battle/BattleTypes.h"
#include "gear/ItemShopStock.h"
#include "tests/gear/GearFixture.h"
#include "tests/support/BattleFakes.h"

namespace {

// The game's own level 1, towers, database and gear tables, with the test's save folder first.
class GearInBattleTest : public GearFixture {
protected:
    void SetUp() override {
        GearFixture::SetUp();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setResourceRoots({BRAKMOOR_DATA_DIR});
        xmlLoader::clearDocumentCache();
        bookBattleTypes();
        TowerGearSource::install(&TowerEquipment::shared());
    }
    void TearDown() override {
        WaveGenerator::reset();
        mlUnitInfo::reset();
        GearFixture::TearDown();
    }

    struct Built {
        float damage;
        float radius;
        float crit;
    };
    // A cannon built on the first place of level 1 as the player would.
    static Built buildCannon() {
        RecordingLayer layer;
        GameBoard board(layer);
        board.loadLevel(0, kGameModeNormal);
        IntrusivePtr<TowerPlace> place = TowerPlace::create(layer.places.at(0));
        layer.selectedPlace = place.get();
        ScoreCounter::shared().setMoney(ScoreCounter::kSilver, 1000, false);
        EXPECT_TRUE(board.createTower("cannon"));
        const IntrusivePtr<Unit>& tower = board.getUnits().back();
        const mlEffect::Positive& hit = tower->getEffect()->positive;
        Built built{hit.damage, tower->getRadius(), hit.crit};
        board.clear();
        return built;
    }
};

}  // namespace

TEST_F(GearInBattleTest, AttachedGearAndTheGarageLevelChangeTheBuiltTowersDamage) {
    const Built plain = buildCannon();
    ASSERT_GT(plain.damage, 0.f);

    // The game's garage: level 2 of the cannon multiplies its damage by 1.2.
    UserData::shared().write("GarageUnitLevelcannon", 2);
    const Built garage = buildCannon();
    EXPECT_FLOAT_EQ(garage.damage, plain.damage * 1.2f);

    // The game's gear: power level 3 adds 0.3 to the factor, radius level 5 adds 0.2.
    InventoryGear& inventory = InventoryGear::shared();
    TowerEquipment::shared().add("cannon", inventory.add("power", 3));
    TowerEquipment::shared().add("cannon", inventory.add("radius", 5));
    TowerEquipment::shared().add("cannon", inventory.add("crit", 1));
    const Built geared = buildCannon();
    EXPECT_FLOAT_EQ(geared.damage, plain.damage * 1.2f * 1.3f);
    EXPECT_NEAR(geared.radius, garage.radius * 1.2f, 1e-3f);
    EXPECT_FLOAT_EQ(geared.crit, plain.crit + 0.03f);
    // Another tower type keeps its own gear (none).
    EXPECT_FLOAT_EQ(TowerEquipment::shared().getDamage("scorp"), 1.f);
}

namespace {

// Level 1's field: units outside it cannot be aimed at.
class FieldLayer : public RecordingLayer {
public:
    engine::Size getGameArea() const override { return {2048, 1536}; }
};

}  // namespace

// Each item the shop sells: bought with gems, dropped on level 1's road among walking grunts,
// it hurts them with its own element (the lightning shocks, the fire ones leave them burning).
TEST_F(GearInBattleTest, EveryShopItemBoughtAndDroppedOnTheRoadHurtsTheCreepsAroundIt) {
    struct Case {
        const char* item;
        float mlEffect::Positive::*element;
    };
    const Case cases[] = {{"bonusitem_lighting", &mlEffect::Positive::electroRate},
                          {"bonusitem_firerain", &mlEffect::Positive::fireRate},
                          {"bonusitem_firebomb", &mlEffect::Positive::fireRate}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ScoreCounter::shared().setMoney(ScoreCounter::kGems, 1000, false);
        const int stock = UserData::shared().bonusitem_count(c.item);
        ASSERT_EQ(ItemShopStock::buy(c.item, 5), ItemShopStock::Result::kDone);
        EXPECT_EQ(UserData::shared().bonusitem_count(c.item), stock + 5);

        FieldLayer layer;
        GameBoard board(layer);
        board.loadLevel(0, kGameModeNormal);
        board.onStartWave(WaveInfo());
        const RoutePoints route = board.getRandomRoute(kUnitLayerEarth, 0, kRouteMain);
        ASSERT_GE(route.size(), 3u);
        const engine::Vec2 spot = route[route.size() / 2].position;
        for (int creep = 0; creep < 3; ++creep) board.createCreep("grunt", route, spot, 0, 1);
        const std::vector<IntrusivePtr<Unit>> grunts = board.getUnits();
        ASSERT_TRUE(board.createBonusItem(spot, c.item));

        bool elemental = false;
        for (const IntrusivePtr<Unit>& unit : board.getUnits())
            if (unit->getName() == c.item) elemental = unit->getEffect()->positive.*c.element > 0;
        EXPECT_TRUE(elemental) << "the item carries its element";
        for (int frame = 0; frame < 3 * 60; ++frame) board.advance(BattleClock::kStep);
        for (const IntrusivePtr<Unit>& grunt : grunts) EXPECT_LT(grunt->getCurrentHealth(), grunt->getHealth());
        board.clear();
    }
}
