#include "EconomyFixture.h"
#include "battle/ParamsFromBase.h"
#include "storage/UserData.h"

namespace {

using ParamsFromBaseTest = EconomyFixture;

// Level 1 of the fixture's archer as its unit file gives it.
ParamsFromBase archerFile() {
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
        ParamsFromBase params = archerFile();
        params.applyAsTower(c.name, c.level);
        EXPECT_FLOAT_EQ(params.damage, c.damage);
        EXPECT_FLOAT_EQ(params.fireDelay, c.fireDelay);
        EXPECT_EQ(params.chargeVolume, c.chargeVolume);
        EXPECT_FLOAT_EQ(params.chargingDuration, 1);  // a column the table lacks
        EXPECT_FLOAT_EQ(params.radius, 100);
    }
    EXPECT_TRUE(m_log.empty());
}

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
