/*
 * Lays the database tables over the numbers a unit file gave and checks which fields change.
 * applyAsTower and applyAsCreep replace values, applyUpgrades multiplies them by the factors of
 * the player's garage level, and what a table lacks stays as it was. The file's values are built
 * by hand, then a table is applied to them, then any upgrades.
 */
#include "EconomyFixture.h"
#include "battle/ParamsFromBase.h"
#include "storage/UserData.h"

namespace {

using ParamsFromBaseTest = EconomyFixture;

// Level 1 of the fixture's archer as its unit file gives it.
ParamsFromBase archerFile() {
    // These are also the values expected wherever a table has no say, such as damage 10, delay 0.5
    // and 2 charges for a level without a row.
    ParamsFromBase params;
    params.fireDelay = 0.5f;
    params.chargeVolume = 2;
    params.chargingDuration = 1;
    params.radius = 100;
    params.damage = 10;
    params.iceRate = 4;
    return params;
}

}  // namespace

TEST_F(ParamsFromBaseTest, TheTowersTableOverridesTheFileColumnByColumn) {
    struct Case {
        const char* name;
        int level;
        float damage;
        float fireDelay;
        int chargeVolume;
    };
    const Case cases[] = {
        {"archer", 1, 15, 0.3f, 3},
        {"archer", 2, 25, 0.2f, 4},
        {"archer", 3, 10, 0.5f, 2},  // no row for the level
        {"cannon", 1, 10, 0.5f, 2},  // no table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " level " << c.level);
        // applyAsTower writes into the object, so a reused one would carry the last row into the
        // next case.
        ParamsFromBase params = archerFile();
        params.applyAsTower(c.name, c.level);
        EXPECT_FLOAT_EQ(params.damage, c.damage);
        EXPECT_FLOAT_EQ(params.fireDelay, c.fireDelay);
        EXPECT_EQ(params.chargeVolume, c.chargeVolume);
        EXPECT_FLOAT_EQ(params.chargingDuration, 1);  // a column the table lacks
        EXPECT_FLOAT_EQ(params.radius, 100);
    }
    // Missing rows, tables and columns are normal and leave no line in the log.
    EXPECT_TRUE(m_log.empty());
}

// A creep's own column holds, in row 0, the number of the row with its values; the stats are then
// read from that row of the other columns. Goblin thus gets health 55 over 5, while troll, which
// is not in the table, keeps 5.
TEST_F(ParamsFromBaseTest, TheCreepsTableNamesTheRowOfEachCreep) {
    struct Case {
        const char* name;
        int fileLifecost;
        float health;
        float armor;
        float velocity;
        int lifecost;
    };
    const Case cases[] = {
        {"goblin", 1, 55, 3, 60, 2},
        {"goblin", 0, 55, 3, 60, 0},  // a creep that takes no lives keeps taking none
        {"troll", 1, 5, 1, 30, 1},    // not in the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " lifecost " << c.fileLifecost);
        ParamsFromBase params;
        params.health = 5;
        params.armor = 1;
        params.electroResist = 0.25f;
        params.velocity = 30;
        params.lifecost = c.fileLifecost;
        params.applyAsCreep(c.name);
        EXPECT_FLOAT_EQ(params.health, c.health);
        EXPECT_FLOAT_EQ(params.armor, c.armor);
        EXPECT_FLOAT_EQ(params.electroResist, 0.25f);
        EXPECT_FLOAT_EQ(params.velocity, c.velocity);
        EXPECT_EQ(params.lifecost, c.lifecost);
    }
}

TEST_F(ParamsFromBaseTest, GarageUpgradesMultiplyAtThePlayersGarageLevel) {
    struct Case {
        int garageLevel;
        float damage;
        float fireDelay;
        float charging;
    };
    // Level 1 multiplies damage by 1.5 (10 to 15) and both times by 0.5; levels 0 and 2 leave the
    // file's values.
    const Case cases[] = {{0, 10, 0.5f, 1}, {1, 15, 0.25f, 0.5f}, {2, 10, 0.5f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.garageLevel);
        UserData::shared().write("GarageUnitLevelarcher", c.garageLevel);
        ParamsFromBase params = archerFile();
        params.applyUpgrades("archer");
        EXPECT_FLOAT_EQ(params.damage, c.damage);
        EXPECT_FLOAT_EQ(params.fireDelay, c.fireDelay);
        EXPECT_FLOAT_EQ(params.chargingDuration, c.charging);
        EXPECT_FLOAT_EQ(params.radius, 100);  // no "radius" column
        EXPECT_FLOAT_EQ(params.iceRate, 4);   // no "iceRate" column
    }
}

// A damaged cell leaves the number the unit file gave, names the database, and never reaches
// an integer it cannot fit (4294967296 charges were converted to an int unchecked).
TEST_F(ParamsFromBaseTest, DamagedCellsLeaveTheFileValues) {
    // 1e999 exceeds a float, 4294967296 is 2^32 and exceeds an int, abc is no number, and -1 is no
    // delay. The upgrade column has a good row 0 and a bad row 1.
    writeFile("ini/database.xml",
              "<database><archer><damage>1e999</damage><fightdelay>-1</fightdelay>"
              "<charge_volume>4294967296</charge_volume><charging>abc</charging></archer>"
              "<creeps><goblin></goblin><orc>-2147483649</orc><health>55</health></creeps>"
              "<upgrade_archer><damage>1 1e999</damage></upgrade_archer></database>");
    ParamsFromBase tower = archerFile();
    tower.applyAsTower("archer", 1);
    // Garage level 1 selects row 1, the damaged factor, so damage has to stay 10 through both
    // calls.
    UserData::shared().write("GarageUnitLevelarcher", 1);
    tower.applyUpgrades("archer");
    const ParamsFromBase file = archerFile();
    EXPECT_FLOAT_EQ(tower.damage, file.damage);
    EXPECT_FLOAT_EQ(tower.fireDelay, file.fireDelay);
    EXPECT_EQ(tower.chargeVolume, file.chargeVolume);
    EXPECT_FLOAT_EQ(tower.chargingDuration, file.chargingDuration);
    // Goblin's cell is empty and orc's lies below the int range, so neither leads to the row with
    // health 55.
    for (const char* creep : {"goblin", "orc"}) {
        ParamsFromBase params;
        params.health = 5;
        params.applyAsCreep(creep);
        EXPECT_FLOAT_EQ(params.health, 5) << creep;
    }
    for (const char* cell : {"archer column damage row 0", "archer column fightdelay row 0",
                             "archer column charge_volume row 0", "archer column charging row 0",
                             "creeps column goblin row 0: no row number", "creeps column orc row 0",
                             "upgrade_archer column damage row 1"}) {
        EXPECT_TRUE(logged(std::string("[ini/database.xml] table ") + cell)) << cell;
    }
}
