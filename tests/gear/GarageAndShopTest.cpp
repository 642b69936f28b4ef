/*
 * Checks buying with gems: unit levels through Garage, item packs and item levels through
 * ItemShopStock. The fixture writes a small price database with deliberate gaps and sets the
 * balance to 1000, and each test compares the result of a purchase with the gems and levels left
 * behind. A missing price means different things in the two places: a free level in the garage,
 * but an item not for sale in the shop. Some tests restart in the middle to see what was saved.
 */
#include "framework/loader/xmlLoader.h"
#include "gear/Garage.h"
#include "gear/ItemShopStock.h"
#include "storage/DataBase.h"
#include "tests/gear/GearFixture.h"

namespace {

// The cannon's level 3 has no price (free); the firebomb has no pack prices and no levels; the
// icebomb's pack of ten is missing.
constexpr const char* kDatabase = R"(<database>
    <upgrade_cost><scorp>50 100 200 400</scorp><cannon>10 20</cannon><tesla>1 2 3 4</tesla><mortar>1 2 3 4</mortar>
      <freeze>1 2 3 4</freeze><bonusitem_dynamit>1 2 3 4</bonusitem_dynamit><bonusitem_landmine>1 2 3 4</bonusitem_landmine></upgrade_cost>
    <bonusitem_lighting><maxlevel>3</maxlevel><cost>10 100 200</cost><cost5>45</cost5><cost10>80</cost10></bonusitem_lighting>
    <bonusitem_firerain><cost>20 100</cost><cost5>90</cost5><cost10>170</cost10></bonusitem_firerain>
    <bonusitem_icebomb><maxlevel>5</maxlevel><cost>12 110 220 330 440</cost><cost5>54</cost5></bonusitem_icebomb>
</database>)";

// Each test starts from the same prices and 1000 gems, so the balances expected below are 1000
// less what was bought.
class GarageAndShopTest : public GearFixture {
protected:
    void SetUp() override {
        GearFixture::SetUp();
        writeFile("ini/database.xml", kDatabase);
        ScoreCounter::shared().setMoney(ScoreCounter::kGems, 1000, true);
    }
};

}  // namespace

TEST_F(GarageAndShopTest, TrainBuysOnlyTheNextLevelOfAValidSlot) {
    // The rows build on one another, and gems is the balance after the call. Slot 0 pays 50, 100,
    // 200 and 400, which takes 1000 to 250, and slot 1 then pays 10. Refused rows leave the
    // balance alone: slots outside 0 to 6, level 0, a level skipped or already owned, and level 5
    // above the top.
    const struct {
        int slot;
        int level;
        Garage::Result result;
        int gems;
    } cases[] = {
        {-1, 1, Garage::Result::kRefused, 1000}, {7, 1, Garage::Result::kRefused, 1000}, {0, 0, Garage::Result::kRefused, 1000},
        {0, 2, Garage::Result::kRefused, 1000},  {0, 1, Garage::Result::kDone, 950},     {0, 1, Garage::Result::kRefused, 950},
        {0, 2, Garage::Result::kDone, 850},      {0, 3, Garage::Result::kDone, 650},     {0, 4, Garage::Result::kDone, 250},
        {0, 5, Garage::Result::kRefused, 250},   {1, 1, Garage::Result::kDone, 240},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " level " << c.level);
        EXPECT_EQ(Garage::train(c.slot, c.level), c.result);
        EXPECT_EQ(gems(), c.gems);
    }
    EXPECT_EQ(Garage::level("scorp"), 4);
    restart();
    EXPECT_EQ(Garage::level("scorp"), 4);
    EXPECT_EQ(gems(), 240);
    ScoreCounter::shared().setMoney(ScoreCounter::kGems, 0, true);
    // The level is the right one to buy and costs just 1 gem, so this is the lack of gems and not
    // a refusal; the level must stay at 0.
    EXPECT_EQ(Garage::train(2, 1), Garage::Result::kNoGems);
    EXPECT_EQ(Garage::level("tesla"), 0);
}

TEST_F(GarageAndShopTest, GarageBadgeCountsWhatTheGemsBuyAndMissingPricesAreFree) {
    UserData::shared().write("GarageUnitLevelcannon", 2);
    UserData::shared().write("GarageUnitLeveltesla", 4);
    EXPECT_EQ(Garage::cost("cannon", 3), 0);
    EXPECT_EQ(Garage::affordable(0), 1);   // the cannon's free level 3
    // Five can be had for 1 gem: the free cannon level and the first levels of mortar, freeze,
    // dynamit and landmine.
    EXPECT_EQ(Garage::affordable(1), 5);   // not the tesla at the top, not the scorp at 50
    EXPECT_EQ(Garage::affordable(50), 6);
    // Slot buttons read their indices from their names; bad names give none.
    EXPECT_EQ(Garage::indexIn("slot3", 4), 3);
    // The second argument is the length of the text before the number, 3 for "upg".
    EXPECT_EQ(Garage::indexIn("upg2", 3), 2);
    // In turn: empty, shorter than the prefix, no digits, not a number, too large for an int, and
    // negative.
    for (const char* bad : {"", "slo", "slot", "slotx", "slot99999999999", "slot-1"}) EXPECT_FALSE(Garage::indexIn(bad, 4)) << bad;
}

TEST_F(GarageAndShopTest, MissingPricesMeanNotForSale) {
    EXPECT_EQ(ItemShopStock::packCost("bonusitem_lighting", 5), 45);
    EXPECT_FALSE(ItemShopStock::packCost("bonusitem_firebomb", 1));
    EXPECT_FALSE(ItemShopStock::packCost("bonusitem_icebomb", 10));
    // 3 is not a pack size, so there is no price even though the item itself is sold.
    EXPECT_FALSE(ItemShopStock::packCost("bonusitem_lighting", 3));
    EXPECT_EQ(ItemShopStock::buy("bonusitem_firebomb", 1), ItemShopStock::Result::kNotForSale);
    EXPECT_EQ(ItemShopStock::buy("bonusitem_icebomb", 10), ItemShopStock::Result::kNotForSale);
    EXPECT_EQ(gems(), 1000);
    EXPECT_EQ(ItemShopStock::buy("bonusitem_icebomb", 5), ItemShopStock::Result::kDone);
    // The pack of five costs 54, and 1000 - 54 = 946.
    EXPECT_EQ(gems(), 946);
    EXPECT_EQ(UserData::shared().bonusitem_count("bonusitem_icebomb"), 5);
    // The badge counts lighting, firerain and icebomb, never the firebomb without prices.
    EXPECT_EQ(ItemShopStock::affordable(1000), 3);
    // A single lighting costs 10 and an icebomb 12; the firerain at 20 is too dear.
    EXPECT_EQ(ItemShopStock::affordable(15), 2);
}

TEST_F(GarageAndShopTest, ItemLevelsAreBoughtInTurnUpToTheLastTheShopOffers) {
    // The first number in "cost" is the price of one item and the level prices follow it: for
    // lighting 100 for level 1 and 200 for level 2. Level 3 has no price left in that list. Level
    // 2 is refused at first only because level 1 is not owned yet.
    const struct {
        const char* name;
        int level;
        ItemShopStock::Result result;
    } cases[] = {
        {"bonusitem_lighting", 2, ItemShopStock::Result::kNotForSale}, {"bonusitem_lighting", 1, ItemShopStock::Result::kDone},
        {"bonusitem_lighting", 2, ItemShopStock::Result::kDone},       {"bonusitem_lighting", 3, ItemShopStock::Result::kNotForSale},
        {"bonusitem_firerain", 1, ItemShopStock::Result::kNotForSale},  // no "maxlevel"
    };
    for (const auto& c : cases) EXPECT_EQ(ItemShopStock::buyLevel(c.name, c.level), c.result) << c.name << " " << c.level;
    // 1000 - 100 - 200; the refused rows cost nothing.
    EXPECT_EQ(gems(), 700);
    // Buying a level also updates the macro, with no call to initializeMacroses here.
    EXPECT_EQ(xmlLoader::macros::get("bonusitem_lighting_level"), "2");
}

TEST_F(GarageAndShopTest, StartingStockIsGivenOnceAndTheMacrosFollowTheLevels) {
    ItemShopStock::initializeMacroses();
    UserData::shared().write("GarageUnitLevelbonusitem_dynamit", 3);
    // The second call must pick up the level written above without handing out the stock again, or
    // the counts would be 20.
    ItemShopStock::initializeMacroses();
    for (const std::string& name : ItemShopStock::startingStock()) EXPECT_EQ(UserData::shared().bonusitem_count(name), 10) << name;
    EXPECT_EQ(xmlLoader::macros::get("bonusitem_dynamit_level"), "3");
    EXPECT_EQ(xmlLoader::macros::get("bonusitem_icebomb_level"), "0");
    restart();
    // The mark that the stock was given has to survive a restart, so the count stays at 10.
    ItemShopStock::initializeMacroses();
    EXPECT_EQ(UserData::shared().bonusitem_count("bonusitem_landmine"), 10);
}
