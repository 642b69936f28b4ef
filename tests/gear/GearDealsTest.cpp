/*
 * Checks selling, upgrading and expanding against the fixture's small tables, pairing results with
 * the gem count to show that refused deals move no gems. Each test starts with 1000 gems, three
 * places, and prices of 100 a level for an upgrade and 10 a level for a sale.
 */
#include "gear/GearDeals.h"
#include "tests/gear/GearFixture.h"

namespace {

class GearDealsTest : public GearFixture {
protected:
    void SetUp() override {
        GearFixture::SetUp();
        ScoreCounter::shared().setMoney(ScoreCounter::kGems, 1000, true);
    }
};

}  // namespace

TEST_F(GearDealsTest, SellingPaysOnlyForAnItemThatIsGone) {
    InventoryGear& inventory = InventoryGear::shared();
    const IntrusivePtr<GearItem> attached = inventory.add("power", 3);
    const IntrusivePtr<GearItem> loose = inventory.add("rate", 2);
    TowerEquipment::shared().add("cannon", attached);
    EXPECT_FALSE(GearDeals::sell(attached));
    EXPECT_EQ(gems(), 1000);
    // Item 77 was created without being added to the inventory, so there is nothing to take out
    // and nothing is paid.
    EXPECT_FALSE(GearDeals::sell(GearItem::create(77, "power", 1)));
    EXPECT_EQ(gems(), 1000);
    EXPECT_TRUE(GearDeals::sell(loose));
    // A level 2 item pays 2 * 10, so 1000 becomes 1020.
    EXPECT_EQ(gems(), 1020);
    // One save keeps the sale and the pay.
    restart();
    EXPECT_EQ(gems(), 1020);
    EXPECT_EQ(ids(), (std::vector<int>{1}));
}

// Equal items share a place: the two power items take one, rate and crit one each, which fills all
// three. Raising one of the pair would split it and need a fourth place, while crit keeps its own.
TEST_F(GearDealsTest, UpgradingOneOfAGroupInAFullInventoryAsksForMorePlaces) {
    InventoryGear& inventory = InventoryGear::shared();
    const IntrusivePtr<GearItem> paired = inventory.add("power", 1);
    inventory.add("power", 1);
    inventory.add("rate", 1);
    const IntrusivePtr<GearItem> alone = inventory.add("crit", 1);
    ASSERT_FALSE(inventory.isFreeSpace());

    EXPECT_EQ(GearDeals::upgrade(paired), GearDeals::Result::kNoPlace);
    EXPECT_EQ(paired->getLevel(), 1);
    EXPECT_EQ(gems(), 1000);
    EXPECT_EQ(GearDeals::upgrade(alone), GearDeals::Result::kDone);
    EXPECT_EQ(gems(), 900);
    EXPECT_LE(inventory.reservedSpace(), static_cast<int>(inventory.capacity()));

    EXPECT_EQ(GearDeals::expandInventory(), GearDeals::Result::kDone);
    EXPECT_EQ(inventory.capacity(), 5u);
    EXPECT_EQ(gems(), 598);
    EXPECT_EQ(GearDeals::upgrade(paired), GearDeals::Result::kDone);
    EXPECT_EQ(inventory.reservedSpace(), 4);
}

TEST_F(GearDealsTest, UpgradeStopsAtTheTopLevelAndWithoutGems) {
    InventoryGear& inventory = InventoryGear::shared();
    EXPECT_EQ(GearDeals::upgrade(inventory.add("power", 5)), GearDeals::Result::kTopLevel);
    ScoreCounter::shared().setMoney(ScoreCounter::kGems, 99, true);
    const IntrusivePtr<GearItem> item = inventory.add("rate", 1);
    EXPECT_EQ(GearDeals::upgrade(item), GearDeals::Result::kNoGems);
    EXPECT_EQ(item->getLevel(), 1);
    // The gems are still 99 here, so kNotOwned also shows that ownership is tested before the
    // price.
    EXPECT_EQ(GearDeals::upgrade(GearItem::create(50, "rate", 1)), GearDeals::Result::kNotOwned);
}
