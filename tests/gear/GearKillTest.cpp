/*
 * Kills a process in the middle of random gear trading and checks that the save it leaves is
 * consistent. In each round the parent forks, lets the child trade for 5 to 45 ms, kills it and
 * reloads the same save folder. The save is carried from round to round, so prices are recorded
 * once at the start and the pay is compared with the starting gems.
 */
#include <csignal>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "gear/GearDeals.h"
#include "tests/gear/GearFixture.h"

namespace {

constexpr int kRounds = 25;
constexpr int kKinds = 5;
constexpr int kItemsPerKind = 6;
// Sales stop there, so attaching and detaching go on in every round.
constexpr size_t kFewestItems = 12;
constexpr int kStartGems = 100;
const char* const kTowers[] = {"scorp", "cannon", "tesla"};

class GearKillTest : public GearFixture {
protected:
    [[noreturn]] static void tradeForever();
};

// Attaches, detaches and sells gear at random until it is killed; every step saves.
void GearKillTest::tradeForever() {
    // Drops the state copied from the parent by fork and starts from the save on disk.
    restart();
    // The child inherits the parent's random state; its own pid gives it a different sequence.
    srand48(::getpid());
    InventoryGear& inventory = InventoryGear::shared();
    TowerEquipment& equipment = TowerEquipment::shared();
    for (;;) {
        const InventoryGear::Items items = inventory.items();
        // The list is never empty, as sales stop at kFewestItems, so the remainder is defined.
        const IntrusivePtr<GearItem> item = items[static_cast<size_t>(lrand48()) % items.size()];
        const char* tower = kTowers[lrand48() % 3];
        if (item->isEquipped()) {
            equipment.remove(item->getHolder(), item);
        } else if (lrand48() % 8 == 0 && items.size() > kFewestItems) {
            GearDeals::sell(item);
        } else {
            equipment.add(tower, item);
        }
    }
}

}  // namespace

TEST_F(GearKillTest, EveryStartAfterAKillFindsEachItemInOnePlaceAndThePayOfWhatWasSold) {
    // Stored before the inventory is first used. The 30 items form ten groups of equal kind and
    // level, which fit in 20 places.
    store(InventoryGear::kCapacityKey, "20");
    InventoryGear& inventory = InventoryGear::shared();
    std::map<int, int> priceOf;
    for (int kind = 0; kind < kKinds; ++kind) {
        for (int i = 0; i < kItemsPerKind; ++i) {
            const IntrusivePtr<GearItem> item = inventory.add(GearItem::kKinds[kind].name, 1 + i % 2);
            priceOf[item->getID()] = GearsBase::shared().costSell(item->getLevel());
        }
    }
    ScoreCounter::shared().setMoney(ScoreCounter::kGems, kStartGems, true);
    srand48(::getpid());
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) tradeForever();
        ::usleep(static_cast<useconds_t>(5000 + lrand48() % 40000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The child must have died by the signal; an exit of its own would mean that trading
        // stopped.
        ASSERT_TRUE(WIFSIGNALED(status));

        // Cleared before the reload, so only messages of this load are counted.
        logLines.clear();
        restart();
        // The save was whole: nothing had to be mended on loading.
        EXPECT_EQ(logged("TowerEquipment:"), 0) << logLines.front();
        EXPECT_EQ(logged("InventoryGear:"), 0) << logLines.front();
        int pay = 0;
        std::set<int> present;
        for (const IntrusivePtr<GearItem>& item : InventoryGear::shared().items()) present.insert(item->getID());
        // An id missing from the inventory counts as sold. With one level 1 and one level 2 item
        // gone, the pay is 10 + 20 and the gems must be 130.
        for (const auto& [id, price] : priceOf) pay += present.count(id) == 0 ? price : 0;
        for (int id : present) EXPECT_EQ(priceOf.count(id), 1u) << "id " << id << " was never given out";
        EXPECT_EQ(gems(), kStartGems + pay);
        for (const IntrusivePtr<GearItem>& item : InventoryGear::shared().items()) {
            int lists = 0;
            for (const char* tower : kTowers) {
                TowerEquipment::Items attached;
                TowerEquipment::shared().getEquipment(tower, attached);
                lists += static_cast<int>(std::count(attached.begin(), attached.end(), item));
            }
            // Loading gives one object per item, so pointers are compared: an attached item is in
            // exactly one tower's list, a loose one in none.
            EXPECT_EQ(lists, item->isEquipped() ? 1 : 0) << "id " << item->getID();
        }
    }
}
