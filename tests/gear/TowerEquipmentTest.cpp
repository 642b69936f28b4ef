#include <cmath>

#include "tests/gear/GearFixture.h"

namespace {

class TowerEquipmentTest : public GearFixture {};

std::string piece(const std::string& fields) { return fields + InventoryGear::kItemEnd; }

// Every item sits in exactly one place: unattached, or in the one list its holder names.
void expectOnePlaceEach() {
    TowerEquipment& equipment = TowerEquipment::shared();
    for (const IntrusivePtr<GearItem>& item : InventoryGear::shared().items()) {
        int lists = 0;
        for (const char* tower : {"scorp", "cannon", "tesla"}) {
            TowerEquipment::Items attached;
            equipment.getEquipment(tower, attached);
            const bool listed = std::find(attached.begin(), attached.end(), item) != attached.end();
            lists += listed;
            if (listed) {
                EXPECT_EQ(item->getHolder(), tower) << item->getID();
            }
        }
        EXPECT_EQ(lists, item->isEquipped() ? 1 : 0) << item->getID();
    }
}

}  // namespace

TEST_F(TowerEquipmentTest, AttachedGearAddsItsPowerToTheBaseValue) {
    InventoryGear& inventory = InventoryGear::shared();
    TowerEquipment& equipment = TowerEquipment::shared();
    EXPECT_FLOAT_EQ(equipment.getDamage("cannon"), 1.f);
    EXPECT_FLOAT_EQ(equipment.getCrit("cannon"), 0.f);
    EXPECT_TRUE(equipment.add("cannon", inventory.add("power", 3)));
    EXPECT_TRUE(equipment.add("cannon", inventory.add("crit", 2)));
    EXPECT_FALSE(equipment.add("cannon", inventory.add("power", 1)));
    EXPECT_FLOAT_EQ(equipment.getDamage("cannon"), 1.3f);
    EXPECT_FLOAT_EQ(equipment.getCrit("cannon"), 0.02f);
    EXPECT_FLOAT_EQ(equipment.getDamage("scorp"), 1.f);
    const TowerGearPowers powers = equipment.powersOf("cannon");
    EXPECT_FLOAT_EQ(powers.damage, 1.3f);
    EXPECT_FLOAT_EQ(powers.rate, 1.f);
    EXPECT_EQ(saved(TowerEquipment::key("cannon")), "1,2");
}

TEST_F(TowerEquipmentTest, AttachingSurvivesAKillRightAfterIt) {
    TowerEquipment::shared().add("cannon", InventoryGear::shared().add("power", 1));
    // The one save of the attachment keeps the list and the holder; nothing is saved after it.
    restart();
    EXPECT_TRUE(TowerEquipment::shared().isExist("cannon", "power"));
    EXPECT_EQ(InventoryGear::shared().get(1)->getHolder(), "cannon");
    EXPECT_EQ(logged("TowerEquipment:"), 0);
}

TEST_F(TowerEquipmentTest, LoadMakesHoldersAgreeWithTheListsAndSavesOnce) {
    // 1: listed, holder lost. 2: holder without a list. 3: listed twice, the catalogue's first
    // tower wins. 4: held by a tower no longer in the catalogue. 5: a second power on one tower.
    store(InventoryGear::kDataKey, piece("1 power 1 0 none 0 0 0 0") + piece("2 rate 1 0 cannon 0 0 0 0") +
                                       piece("3 crit 1 0 tesla 0 0 0 0") + piece("4 radius 1 0 archer 0 0 0 0") +
                                       piece("5 power 2 0 cannon 0 0 0 0"));
    store(TowerEquipment::key("scorp"), "3,x");
    store(TowerEquipment::key("cannon"), "1,3,5,99");
    store(TowerEquipment::key("archer"), "4");
    restart();
    InventoryGear& inventory = InventoryGear::shared();
    EXPECT_EQ(inventory.get(1)->getHolder(), "cannon");
    EXPECT_FALSE(inventory.get(2)->isEquipped());
    EXPECT_EQ(inventory.get(3)->getHolder(), "scorp");
    EXPECT_FALSE(inventory.get(4)->isEquipped());
    EXPECT_FALSE(inventory.get(5)->isEquipped());
    expectOnePlaceEach();
    EXPECT_EQ(saved(TowerEquipment::key("cannon")), "1");
    EXPECT_EQ(saved(TowerEquipment::key("scorp")), "3");

    // What was mended is on disk: a second start has nothing to mend.
    logLines.clear();
    restart();
    expectOnePlaceEach();
    EXPECT_EQ(InventoryGear::shared().get(3)->getHolder(), "scorp");
    EXPECT_EQ(logged("TowerEquipment:"), 0);
}

TEST_F(TowerEquipmentTest, DetachingIntoAFullInventoryNeedsAGroupToJoinOrAFreePlace) {
    InventoryGear& inventory = InventoryGear::shared();
    TowerEquipment& equipment = TowerEquipment::shared();
    const IntrusivePtr<GearItem> power = inventory.add("power", 1);
    const IntrusivePtr<GearItem> rate = inventory.add("rate", 4);
    equipment.add("cannon", power);
    equipment.add("cannon", rate);
    inventory.add("power", 1);
    inventory.add("crit", 1);
    inventory.add("radius", 1);
    ASSERT_FALSE(inventory.isFreeSpace());

    EXPECT_FALSE(equipment.remove("cannon", rate));
    EXPECT_EQ(rate->getHolder(), "cannon");
    EXPECT_TRUE(equipment.remove("cannon", power));
    EXPECT_FALSE(power->isEquipped());
    EXPECT_EQ(inventory.reservedSpace(), 3);
    EXPECT_EQ(saved(TowerEquipment::key("cannon")), "2");
    expectOnePlaceEach();

    // The last item detached leaves the key as the empty string.
    inventory.capacityAdd(2);
    EXPECT_TRUE(equipment.remove("cannon", rate));
    EXPECT_EQ(saved(TowerEquipment::key("cannon")), "");
}
