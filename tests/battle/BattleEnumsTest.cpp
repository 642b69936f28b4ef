/*
 * Pins the text forms and numeric values of the battle enums through tables of cases. Text is
 * matched by exact case, and unknown or empty text falls back to a default instead of failing. In
 * the other direction, a value without a text form gives an empty string.
 */
#include <gtest/gtest.h>

#include "battle/BattleEnums.h"

namespace {

TEST(BattleEnumsTest, UnitLayerTextForms) {
    const struct {
        const char* text;
        UnitLayer layer;
    } cases[] = {{"earth", kUnitLayerEarth}, {"sky", kUnitLayerSky}, {"sea", kUnitLayerSea},
                 {"any", kUnitLayerAny},     {"Sky", kUnitLayerEarth}, {"", kUnitLayerEarth}};
    for (const auto& c : cases) EXPECT_EQ(strToUnitLayer(c.text), c.layer) << c.text;
    EXPECT_EQ(unitLayerToStr(kUnitLayerSea), "sea");
    EXPECT_EQ(unitLayerToStr(static_cast<UnitLayer>(4)), "");
}

TEST(BattleEnumsTest, UnitTypeTextFormsRoundTrip) {
    const struct {
        const char* text;
        UnitType type;
        int value;
    } cases[] = {{"other", kUnitTypeOther, 0},       {"base", kUnitTypeBase, 1},      {"creep", kUnitTypeCreep, 0x202},
                 {"tower", kUnitTypeTower, 0x104},   {"desant", kUnitTypeDesant, 0x108},
                 {"hero", kUnitTypeHero, 0x110},     {"bullet", kUnitTypeBullet, 0x120}};
    for (const auto& c : cases) {
        EXPECT_EQ(strToUnitType(c.text), c.type) << c.text;
        EXPECT_EQ(static_cast<int>(c.type), c.value) << c.text;
        EXPECT_EQ(unitTypeToStr(c.type), c.text);
    }
    EXPECT_EQ(strToUnitType("Creep"), kUnitTypeOther);
    // 0x200 is set in the creep value 0x202, but alone it matches no type.
    EXPECT_EQ(unitTypeToStr(static_cast<UnitType>(0x200)), "");
}

TEST(BattleEnumsTest, RouteSubTypeAndBodyTypeTextForms) {
    const struct {
        const char* text;
        // "-1" is expected as random and so is the unlisted "2", so numbers do not select a lane.
        RouteSubType subType;
    } lanes[] = {{"random", kRouteRandom}, {"-1", kRouteRandom}, {"main", kRouteMain},
                 {"left", kRouteLeft},     {"right", kRouteRight}, {"2", kRouteRandom}, {"", kRouteRandom}};
    for (const auto& c : lanes) EXPECT_EQ(strToRouteSubType(c.text), c.subType) << c.text;
    EXPECT_EQ(strToBodyType("meat"), kBodyMeat);
    EXPECT_EQ(strToBodyType("equipment"), kBodyEquipment);
    EXPECT_EQ(strToBodyType("Meat"), kBodyEquipment);
}

// The answers agree with the high bits of the values above: creep has 0x200, while tower, hero and
// bullet share 0x100. Base (1) and other (0) have neither bit and are not enemies of each other.
TEST(BattleEnumsTest, EnemiesDifferInSide) {
    EXPECT_TRUE(isEnemies(kUnitTypeCreep, kUnitTypeTower));
    EXPECT_TRUE(isEnemies(kUnitTypeBullet, kUnitTypeCreep));
    EXPECT_FALSE(isEnemies(kUnitTypeTower, kUnitTypeHero));
    EXPECT_FALSE(isEnemies(kUnitTypeCreep, kUnitTypeCreep));
    EXPECT_FALSE(isEnemies(kUnitTypeBase, kUnitTypeOther));
}

}  // namespace
