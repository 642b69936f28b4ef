/*
 * Checks the tower catalogue, read from ini/towers.xml and from unit files per tower and level
 * such as ini/units/towers/still1.xml. The first supplies names, prices and unlock levels; the
 * unit files supply damage, radius and shot rate, which are scaled for display against the largest
 * values over all towers. UserData takes part with the garage level that can lower a price and the
 * upgrade level that opens a tower. Tests that need other input change the files before the
 * catalogue is read again.
 */
#include <cmath>

#include "EconomyFixture.h"
#include "battle/mlTowersInfo.h"
#include "storage/UserData.h"

namespace {

class TowersInfoTest : public EconomyFixture {
protected:
    // The lines the catalogue wrote (the language tables may add their own).
    std::vector<std::string> towerLines() const {
        std::vector<std::string> lines;
        for (const std::string& line : m_log) {
            // Matches the start of a line only, so lines that begin with a bracketed file name,
            // such as those about damaged numbers, are left out.
            if (line.rfind("tower", 0) == 0) lines.push_back(line);
        }
        return lines;
    }
};

// A tower unit file with the figures the display values are read from.
std::string towerXml(const std::string& rootAttributes, float delay, int volume, float charging, float damage) {
    // rootAttributes is pasted in as raw XML, so callers pass maxlevel and radius with their
    // quotes.
    return "<unit " + rootAttributes + "><machine_unit><params><state_readyfire delay=\"" + std::to_string(delay) +
           "\" charge_volume=\"" + std::to_string(volume) + "\"/><state_charging duration=\"" +
           std::to_string(charging) + "\"/></params></machine_unit><effects><positive damage=\"" +
           std::to_string(damage) + "\"/></effects></unit>";
}

}  // namespace

TEST_F(TowersInfoTest, CatalogueKeepsNamedTowersInFileOrderWithTheirValues) {
    const mlTowersInfo& towers = mlTowersInfo::shared();
    std::vector<std::string> names;
    towers.fetch(names);
    EXPECT_EQ(names, (std::vector<std::string>{"archer", "cannon", "ghost"}));

    const mlTowersInfo::towerInfo* archer = towers.info("archer");
    ASSERT_NE(archer, nullptr);
    EXPECT_EQ(archer->costs, (std::vector<int>{100, 150, 200}));
    EXPECT_EQ(archer->costsLab, (std::vector<int>{10, 20}));
    EXPECT_FLOAT_EQ(archer->sellRate, 0.5f);
    EXPECT_EQ(archer->index, 0);
    EXPECT_EQ(towers.info("ghost")->index, 3);  // the nameless element still takes its position
    EXPECT_EQ(towers.get_desc("archer"), "archer_desc");
    EXPECT_EQ(towers.get_dmg_forlab("archer"), 3);
    EXPECT_EQ(towers.get_rng_forlab("archer"), 4);
    EXPECT_EQ(towers.get_spd_forlab("archer"), 5);
    EXPECT_EQ(towers.get_crit_add("archer"), 0);
    EXPECT_TRUE(towers.isAvailabledForBuild("archer"));
    // Its minlevel of 2 has not been reached.
    EXPECT_FALSE(towers.isAvailabledForBuild("cannon"));
    EXPECT_EQ(towers.info("cannon")->minlevel, 2);
}

TEST_F(TowersInfoTest, UnknownNamesAnswerZeroEmptyAndFalse) {
    const mlTowersInfo& towers = mlTowersInfo::shared();
    EXPECT_EQ(towers.info("nobody"), nullptr);
    EXPECT_FALSE(towers.isAvailabledForBuild("nobody"));
    EXPECT_EQ(towers.get_desc("nobody"), "");
    // Zero marks an unknown tower; a known tower at a level without a price answers 9999999 or 999
    // instead. The float getters need a loop of their own because a braced list has a single
    // element type.
    for (int value : {towers.getCost("nobody", 1), towers.getCostLab("nobody", 1), towers.getSellCost("nobody", 1),
                      towers.get_dmg_forlab("nobody"), towers.get_rng_forlab("nobody"), towers.get_spd_forlab("nobody"),
                      towers.get_dmg_add("nobody"), towers.get_spd_add("nobody"), towers.get_rng_add("nobody"),
                      towers.get_crit_add("nobody"), towers.get_critvalue_add("nobody")}) {
        EXPECT_EQ(value, 0);
    }
    for (float value : {towers.get_dmg("nobody", 1), towers.get_rng("nobody", 1), towers.get_spd("nobody", 1),
                        towers.radiusInPixels("nobody", 1)}) {
        EXPECT_EQ(value, 0);
    }
}

TEST_F(TowersInfoTest, PricesFollowTheListsAndTheGarageCostMultiplier) {
    struct Case {
        const char* name;
        int level;
        int garageLevel;
        int cost;
        int sell;
        int lab;
    };
    // The sell value is the sell rate times the sum of the list prices up to that level: archer 2
    // gives (100 + 150) * 0.5 = 125. Level 4 finds nothing beyond the three listed prices and
    // stays at 450 * 0.5 = 225. Garage level 1 cuts archer's cost to 80 percent, 100 to 80 and 200
    // to 160, but leaves its sell and lab prices alone.
    const Case cases[] = {
        {"archer", 1, 0, 100, 50, 10},      {"archer", 2, 0, 150, 125, 20},
        {"archer", 4, 0, 9999999, 225, 999}, {"archer", 0, 0, 9999999, 0, 999},
        {"archer", 1, 1, 80, 50, 10},        {"archer", 3, 1, 160, 225, 999},
        {"archer", 1, 5, 100, 50, 10},  // no multiplier row for that garage level
        {"cannon", 2, 0, 120, 120, 999},     {"ghost", 1, 0, 50, 0, 999},
    };
    const mlTowersInfo& towers = mlTowersInfo::shared();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " level " << c.level << " garage " << c.garageLevel);
        // The stored level carries over from case to case, so it is written each time, 0 included.
        UserData::shared().write(std::string("GarageUnitLevel") + c.name, c.garageLevel);
        EXPECT_EQ(towers.getCost(c.name, c.level), c.cost);
        EXPECT_EQ(towers.getSellCost(c.name, c.level), c.sell);
        EXPECT_EQ(towers.getCostLab(c.name, c.level), c.lab);
    }
}

TEST_F(TowersInfoTest, DisplayScalesRunUpToTenAgainstTheMaximaOverAllTowers) {
    // The scale is value / maximum * 9 + 1, so archer 1 with radius 100 gets 100 / 200 * 9 + 1 =
    // 5.5. A level without figures gets 0, below the 1 at which the scale starts.
    struct Case {
        const char* name;
        int level;
        float damage;
        float radius;
        float speed;
    };
    // Maxima: 50 damage per second (cannon 2), radius 200 (cannon 1), 1 shot a second (archer 2).
    // archer 3 has no file and cannon 3 lies beyond cannon's maxlevel: neither counts.
    const Case cases[] = {
        {"archer", 1, 10.f / 50 * 9 + 1, 100.f / 200 * 9 + 1, 0.5f * 9 + 1},
        {"archer", 2, 40.f / 50 * 9 + 1, 150.f / 200 * 9 + 1, 10},
        {"archer", 3, 0, 0, 0},
        {"cannon", 1, 30.f / 50 * 9 + 1, 10, 0.25f * 9 + 1},
        {"cannon", 2, 10, 180.f / 200 * 9 + 1, 0.25f * 9 + 1},
        {"cannon", 3, 0, 0, 0},
        {"ghost", 1, 0, 0, 0},
    };
    const mlTowersInfo& towers = mlTowersInfo::shared();
    EXPECT_FLOAT_EQ(towers.getMaxDamagePerSecond(), 50);
    EXPECT_FLOAT_EQ(towers.getMaxRadius(), 200);
    EXPECT_FLOAT_EQ(towers.getMaxSpeed(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " level " << c.level);
        EXPECT_FLOAT_EQ(towers.get_dmg(c.name, c.level), c.damage);
        EXPECT_FLOAT_EQ(towers.get_rng(c.name, c.level), c.radius);
        EXPECT_FLOAT_EQ(towers.get_spd(c.name, c.level), c.speed);
    }
    // In pixels the radius comes back unscaled.
    EXPECT_FLOAT_EQ(towers.radiusInPixels("archer", 1), 100);
    EXPECT_FLOAT_EQ(towers.radiusInPixels("cannon", 2), 180);
    EXPECT_FLOAT_EQ(towers.radiusInPixels("archer", 3), 0);
}

TEST_F(TowersInfoTest, ZeroShotTimesAndZeroMaximaGiveFiniteScalesAndNameTheFile) {
    struct Case {
        const char* name;
        std::string stillTower;   // level 1 of "still": no charging, no fire delay
        std::string otherTower;   // level 1 of "quick", empty for none
        float stillDamage, stillRadius, stillSpeed;
        std::vector<std::string> lines;
    };
    // Beside a working tower the maxima are above 0, so a shot rate of 0 gives 0 * 9 + 1 = 1 for
    // damage and speed. Alone, the maxima themselves are 0; dividing would be 0 / 0, which is not
    // a finite number, so the plain 0 is returned and each scale logs a line.
    const Case cases[] = {
        {"beside a working tower", towerXml("maxlevel=\"1\" radius=\"50\"", 0, 3, 0, 20),
         towerXml("maxlevel=\"1\" radius=\"100\"", 1, 1, 1, 10), 1, 50.f / 100 * 9 + 1, 1,
         {"tower file ini/units/towers/still1.xml: no charging and no fire delay, shot rate read as 0"}},
        {"alone", towerXml("maxlevel=\"1\"", 0, 0, 0, 20), "", 0, 0, 0,
         {"tower file ini/units/towers/still1.xml: no charging and no fire delay, shot rate read as 0",
          "towers: every damage per second is 0, its scale is left unscaled",
          "towers: every radius is 0, its scale is left unscaled",
          "towers: every shot rate is 0, its scale is left unscaled"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useFixtureFiles(false);
        // Without this, quick1.xml from the first case would still count in the second.
        std::filesystem::remove_all(m_dir / "ini");
        writeFile("ini/towers.xml", "<towers><tower name=\"still\"/><tower name=\"quick\"/></towers>");
        writeFile("ini/units/towers/still1.xml", c.stillTower);
        if (!c.otherTower.empty()) writeFile("ini/units/towers/quick1.xml", c.otherTower);
        // The log is emptied before the catalogue is read again, so that it holds the tower lines
        // of this load alone.
        m_log.clear();
        mlTowersInfo::reset();
        const mlTowersInfo& towers = mlTowersInfo::shared();
        EXPECT_FLOAT_EQ(towers.get_dmg("still", 1), c.stillDamage);
        EXPECT_FLOAT_EQ(towers.get_rng("still", 1), c.stillRadius);
        EXPECT_FLOAT_EQ(towers.get_spd("still", 1), c.stillSpeed);
        EXPECT_TRUE(std::isfinite(towers.radiusInPixels("still", 1)));
        EXPECT_EQ(towerLines(), c.lines);
    }
}

TEST_F(TowersInfoTest, DamagedNumbersReadAsDefaultsWithOneLineEach) {
    useFixtureFiles(false);
    std::filesystem::remove_all(m_dir / "ini");
    // "-2147483649" wraps to 2147483647: a tower no one could ever unlock or pay for.
    writeFile("ini/towers.xml",
              "<towers>\n"
              "<tower name=\"archer\"><cost value=\"100,-2147483649,200\"/><costlab value=\"-5\"/>"
              "<sell value=\"1e999\"/><minlevel value=\"-2147483649\"/></tower>\n"
              "<tower name=\"cannon\"><minlevel value=\"1e999\"/></tower>\n"  // reads as 1 without the check
              "</towers>");
    writeFile("ini/units/towers/archer1.xml", towerXml("maxlevel=\"1\" radius=\"1e999\"", 1, 1, 1, 10));
    m_log.clear();
    mlTowersInfo::reset();
    const mlTowersInfo& towers = mlTowersInfo::shared();
    const mlTowersInfo::towerInfo* archer = towers.info("archer");
    ASSERT_NE(archer, nullptr);
    // The fallback depends on the field. A bad minlevel reads as 0, which opens the tower from the
    // start; a bad price reads as 9999999 and a bad lab price as 999, as for a level without a
    // price. Only the bad entry of a list is replaced, its neighbours stay.
    EXPECT_EQ(archer->minlevel, 0);
    EXPECT_EQ(towers.info("cannon")->minlevel, 0);
    EXPECT_EQ(UserData::shared().tower_upgradeLevel("archer"), 1);
    EXPECT_EQ(archer->costs, (std::vector<int>{100, 9999999, 200}));
    EXPECT_EQ(archer->costsLab, std::vector<int>{999});
    EXPECT_EQ(archer->sellRate, 0);
    EXPECT_FLOAT_EQ(towers.radiusInPixels("archer", 1), 0);
    // The byte is the offset of the tag's name from the start of the file: 9 bytes of first line
    // and 21 of tower tag put the bracket of cost at 30 and its name at 31. Any edit to the XML
    // text before a tag shifts its number.
    const std::vector<std::string> lines{
        "[ini/towers.xml] /towers/tower/cost at byte 31: price \"-2147483649\" is out of range 0..100000000, read as 9999999",
        "[ini/towers.xml] /towers/tower/costlab at byte 66: price \"-5\" is out of range 0..100000000, read as 999",
        "[ini/towers.xml] /towers/tower/sell at byte 87: value \"1e999\" is out of range 0.00..1.00, read as 0.00",
        "[ini/towers.xml] /towers/tower/minlevel at byte 108: value \"-2147483649\" is out of range 0..1000, read as 0",
        "[ini/units/towers/archer1.xml] /unit at byte 1: radius \"1e999\" is out of range 0.00..1000000.00, read as 0.00",
    };
    for (const std::string& line : lines) EXPECT_TRUE(logged(line)) << line;
}

TEST_F(TowersInfoTest, AMissingCatalogueIsEmptyWithOneLine) {
    useFixtureFiles(false);
    const mlTowersInfo& towers = mlTowersInfo::shared();
    // The old entry proves that fetch replaces the content of the list instead of appending to it.
    std::vector<std::string> names{"stale"};
    towers.fetch(names);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(towers.getCost("archer", 1), 0);
    EXPECT_EQ(towerLines(), std::vector<std::string>{"towers: cannot read ini/towers.xml, the catalogue is empty"});
}

TEST_F(TowersInfoTest, PassedLevelsOpenTowersAndAResetReadsTheCatalogueAgain) {
    UserData& data = UserData::shared();
    // Stored before this test takes the catalogue, so that opening the available towers meets a
    // level above 1.
    data.tower_upgradeLevel("ghost", 3);
    mlTowersInfo& towers = mlTowersInfo::shared();
    EXPECT_EQ(data.tower_upgradeLevel("archer"), 1);
    EXPECT_EQ(data.tower_upgradeLevel("ghost"), 3);  // never lowered
    EXPECT_EQ(data.tower_upgradeLevel("cannon"), 0);
    data.level_setCountPassed(2);
    // Two passed levels now meet cannon's minlevel of 2, and its upgrade level goes from 0 to 1.
    towers.checkAvailabledTowers();
    EXPECT_EQ(data.tower_upgradeLevel("cannon"), 1);

    writeFile("ini/towers.xml", "<towers><tower name=\"cannon\"/></towers>");
    // The new file has to be in place before the clear. The reference taken earlier is used again
    // below, so the catalogue must be refreshed within the same object.
    data.clear();
    std::vector<std::string> names;
    towers.fetch(names);
    EXPECT_EQ(names, std::vector<std::string>{"cannon"});
    EXPECT_EQ(data.tower_upgradeLevel("cannon"), 1);  // its minlevel is now 0, reached with no passed level
}
