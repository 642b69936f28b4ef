/*
 * Checks the gear tables that GearsBase reads from its parameter file: lookups by level, the
 * values it falls back to without data, and the price of more inventory places.
 */
#include "tests/gear/GearFixture.h"

namespace {

class GearsBaseTest : public GearFixture {};

}  // namespace

TEST_F(GearsBaseTest, LookupsOutsideTheLevelsKeepToTheTable) {
    const GearsBase& base = GearsBase::shared();
    // Levels below 1 read the first row and levels above 5 the last, so -7 costs 100 and 1 << 30
    // costs 500.
    const struct {
        int level;
        int upgrade;
        float damage;
    } cases[] = {{-7, 100, 0.1f}, {0, 100, 0.1f}, {1, 100, 0.1f}, {3, 300, 0.3f}, {5, 500, 0.5f}, {6, 500, 0.5f}, {1 << 30, 500, 0.5f}};
    for (const auto& c : cases) {
        EXPECT_EQ(base.costUpgrade(c.level), c.upgrade) << c.level;
        EXPECT_FLOAT_EQ(base.damage(c.level), c.damage) << c.level;
    }
    EXPECT_EQ(base.costSell(2), 20);
    EXPECT_FLOAT_EQ(base.power("nothing", 1), 0.f);
}

TEST_F(GearsBaseTest, MissingFileGivesEmptyTablesAndNeutralBases) {
    writeFile(GearsBase::kPath, "");
    const GearsBase& base = GearsBase::shared();
    EXPECT_EQ(base.maxLevel(), 0u);
    EXPECT_EQ(base.costUpgrade(1), 0);
    EXPECT_FLOAT_EQ(base.crit(3), 0.f);
    EXPECT_FLOAT_EQ(base.baseDamage(), 1.f);
    EXPECT_EQ(InventoryGear::shared().capacity(), 0u);
    EXPECT_EQ(logged("GearsBase: ini/gearparams.xml is missing"), 1);
}

TEST_F(GearsBaseTest, ExpansionCostGrowsWithTheRootOfTheAddedPlaces) {
    writeFile(GearsBase::kPath, R"(<gear maxlevel="1" inventorycapacity="20" inventoryexpand="5"/>)");
    const GearsBase& base = GearsBase::shared();
    // Each price is 305 times the root of the places beyond the first 20: at 30 places, 305 *
    // 3.162 gives 964. With none added the factor is 1, hence 305.
    const int expected[] = {305, 682, 964, 1181, 1364};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(base.costExpandInventory(20 + 5 * i), expected[i]);
    EXPECT_EQ(base.costExpandInventory(), 305);
}
