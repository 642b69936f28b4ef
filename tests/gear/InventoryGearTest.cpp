/*
 * Checks how InventoryGear keeps gear items, their ids and the capacity, both in memory and across
 * a reload of the save. Several cases write raw text under the storage keys, call restart() and
 * then read InventoryGear::shared() again, so the loading code runs on input that the game itself
 * would not write. The others go through add, remove and TowerEquipment and look at the places
 * taken.
 */
#include <limits>

#include "tests/gear/GearFixture.h"

namespace {

class InventoryGearTest : public GearFixture {};

// Builds one stored record; the end mark separates it from the next, so records can be joined with
// a plain +.
std::string piece(const std::string& fields) { return fields + InventoryGear::kItemEnd; }

}  // namespace

TEST_F(InventoryGearTest, EmptyStoreGivesDefaultPlacesAndIdsKeepRisingAfterASale) {
    InventoryGear& inventory = InventoryGear::shared();
    EXPECT_EQ(inventory.capacity(), 3u);
    EXPECT_EQ(inventory.add("power", 1)->getID(), 1);
    const IntrusivePtr<GearItem> second = inventory.add("rate", 1);
    EXPECT_TRUE(inventory.remove(second));
    restart();
    // Id 2 was sold and the highest one left is 1, yet the next is 3: the last id given out is
    // stored apart from the items, so a sold id does not come back.
    EXPECT_EQ(InventoryGear::shared().add("radius", 1)->getID(), 3);
    EXPECT_EQ(saved(InventoryGear::kDataKey), "1 power 1 0 none 0 0 0 0}3 radius 1 0 none 0 0 0 0}");
}

TEST_F(InventoryGearTest, EqualItemsShareOnePlaceAndAttachedOnesTakeNone) {
    InventoryGear& inventory = InventoryGear::shared();
    for (int i = 0; i < 3; ++i) inventory.add("power", 2);
    inventory.add("power", 1);
    // Four items make two groups, power 2 and power 1, and a place is counted per group.
    EXPECT_EQ(inventory.reservedSpace(), 2);
    EXPECT_TRUE(inventory.hasPlaceFor("power", 2));
    TowerEquipment::shared().add("cannon", inventory.get(1));
    // One of the three power 2 items is now on the tower, but the other two still hold the group's
    // place.
    EXPECT_EQ(inventory.reservedSpace(), 2);
    InventoryGear::Groups groups;
    inventory.group(groups);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].size(), 2u);
    EXPECT_EQ(groups[1].front()->getLevel(), 1);
}

TEST_F(InventoryGearTest, LastIdBehindTheItemsAndRepeatedIdsAreMendedOnLoad) {
    store(InventoryGear::kLastIdKey, "1");
    store(InventoryGear::kDataKey, piece("3 power 1 0 none 0 0 0 0") + piece("3 rate 1 0 none 0 0 0 0") +
                                       piece("2 crit 1 0 none 0 0 0 0"));
    restart();
    InventoryGear& inventory = InventoryGear::shared();
    // Counting resumes from the highest id found, 3, not from the stored 1, so the repeated 3
    // becomes 4 and no item is lost.
    EXPECT_EQ(ids(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(inventory.lastId(), 4);
    EXPECT_EQ(inventory.add("power", 2)->getID(), 5);
    EXPECT_EQ(logged("id 3 repeats"), 1);
    // The mended ids were saved at once.
    restart();
    EXPECT_EQ(ids(), (std::vector<int>{2, 3, 4, 5}));
}

TEST_F(InventoryGearTest, StoredCapacityStaysWithinTheDefaultAndAHundredExpansions) {
    const struct {
        const char* stored;
        unsigned expected;
    } cases[] = {{"-5", 3}, {"4294967295", 203}, {"99999999999", 203}, {"0", 3}, {"7", 7}};
    // The bounds are 3 and 203. The cases cover a negative number, the largest 32-bit value, one
    // too big for 32 bits, zero, and a value in range that is kept.
    for (const auto& c : cases) {
        store(InventoryGear::kCapacityKey, c.stored);
        restart();
        EXPECT_EQ(InventoryGear::shared().capacity(), c.expected) << c.stored;
    }
    // The last case left 7 places. A plain unsigned sum would wrap, 7 + 4294967295 = 6, so the
    // addition has to be limited before it overflows.
    EXPECT_EQ(InventoryGear::shared().capacityAdd(std::numeric_limits<unsigned>::max()), 203u);
}

TEST_F(InventoryGearTest, MoreGroupsThanPlacesLeaveOneEmptyPlaceNotBillions) {
    store(InventoryGear::kDataKey, piece("1 power 1 0 none 0 0 0 0") + piece("2 power 2 0 none 0 0 0 0") +
                                       piece("3 rate 1 0 none 0 0 0 0") + piece("4 rate 2 0 none 0 0 0 0"));
    restart();
    InventoryGear& inventory = InventoryGear::shared();
    EXPECT_EQ(inventory.reservedSpace(), 4);
    EXPECT_FALSE(inventory.isFreeSpace());
    // Four groups in three places: 3 - 4 in unsigned arithmetic would be 4294967295. One empty
    // place is reported even when there is no room.
    EXPECT_EQ(inventory.emptyPlaces(), 1);
    inventory.remove(inventory.get(4));
    inventory.remove(inventory.get(3));
    EXPECT_EQ(inventory.emptyPlaces(), 1);
    inventory.remove(inventory.get(2));
    EXPECT_EQ(inventory.emptyPlaces(), 2);
}

TEST_F(InventoryGearTest, DamagedPiecesAreDroppedAndLevelsKeptWithinTheTables) {
    // Seven pieces go: the short one, ids 0 and -4, the level too large for an int, the names with
    // other characters, and the id that is no number. Levels that parse but lie outside the table
    // are clamped instead, 99 to 5 and -3 to 1.
    store(InventoryGear::kDataKey, piece("1 power 2") + piece("0 power 1 0 none 0 0 0 0") + piece("-4 power 1 0 none 0 0 0 0") +
                                       piece("2 power 99999999999 0 none 0 0 0 0") + piece("3 power 99 0 none 0 0 0 0") +
                                       piece("4 rate -3 0 none 0 0 0 0") + piece("5 ../../x 1 0 none 0 0 0 0") +
                                       piece("6 a-b 1 0 none 0 0 0 0") + piece("7 sword 2 0 none 0 0 0 0") + " " +
                                       piece("x power 1 0 none 0 0 0 0"));
    restart();
    const InventoryGear::Items& items = InventoryGear::shared().items();
    ASSERT_EQ(items.size(), 3u);
    // A valid name outside the five kinds stays and sorts first.
    EXPECT_EQ(items[0]->getName(), "sword");
    EXPECT_EQ(items[0]->getOrder(), 0);
    EXPECT_EQ(items[1]->getID(), 3);
    EXPECT_EQ(items[1]->getLevel(), 5);
    EXPECT_EQ(items[2]->getID(), 4);
    EXPECT_EQ(items[2]->getLevel(), 1);
    EXPECT_EQ(logged("InventoryGear: dropped"), 7);
}

TEST_F(InventoryGearTest, TextFormReadsNoneAsUnattachedAndKeepsTheHolder) {
    const IntrusivePtr<GearItem> item = GearItem::deserialize("12 power 3 0 cannon 0 0 0 0");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->getHolder(), "cannon");
    EXPECT_EQ(item->serialize(), "12 power 3 0 cannon 0 0 0 0");
    EXPECT_FALSE(GearItem::deserialize("12 power 3 0 none 0 0 0 0")->isEquipped());
}

TEST_F(InventoryGearTest, ResetOfTheProgressEmptiesTheInventoryAndTheAttachments) {
    InventoryGear& inventory = InventoryGear::shared();
    TowerEquipment::shared().add("cannon", inventory.add("power", 1));
    inventory.capacityAdd(2);
    UserData::shared().clear();
    // The instance is fetched anew after the clear, and ids start again from 1 because the stored
    // last id went with the rest of the progress.
    EXPECT_TRUE(InventoryGear::shared().items().empty());
    EXPECT_EQ(InventoryGear::shared().capacity(), 3u);
    EXPECT_FALSE(TowerEquipment::shared().isExist("cannon", "power"));
    EXPECT_EQ(InventoryGear::shared().add("power", 1)->getID(), 1);
}
