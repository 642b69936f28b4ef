/*
 * Looks up unit records by name through the shared mlUnitInfo and compares layer, type and radius
 * with expected values. One test covers records built on templates and a name without a file, the
 * other a template chain that runs in a circle.
 */
#include <gtest/gtest.h>

#include "UnitTestSupport.h"
#include "battle/mlUnitInfo.h"

namespace {

using mlUnitInfoTest = UnitFixture;

TEST_F(mlUnitInfoTest, TemplateValuesReplaceTheUnitsOwn) {
    const struct {
        const char* name;
        UnitLayer layer;
        UnitType type;
        float radius;
    } cases[] = {
        {"info_child", kUnitLayerSky, kUnitTypeCreep, 30},  // the template's radius and layer win
        {"info_base", kUnitLayerSky, kUnitTypeCreep, 30},
        {"guard", kUnitLayerEarth, kUnitTypeDesant, 40},
        {"flyer", kUnitLayerSky, kUnitTypeCreep, 0},
        {"nothing", kUnitLayerEarth, kUnitTypeOther, 0},  // no file: the all-zero record
    };
    for (const auto& c : cases) {
        const mlUnitInfo::Info& info = mlUnitInfo::shared().info(c.name);
        EXPECT_EQ(info.layer, c.layer) << c.name;
        EXPECT_EQ(info.type, c.type) << c.name;
        EXPECT_EQ(info.radius, c.radius) << c.name;
    }
}

TEST_F(mlUnitInfoTest, ATemplateCycleStopsAtTheLoadersDepthLimitWithOneLine) {
    // The lookup still has to return a usable record: the layer and radius are checked although
    // the chain was cut off.
    const mlUnitInfo::Info& info = mlUnitInfo::shared().info("cycle_a");
    EXPECT_EQ(info.layer, kUnitLayerSea);
    EXPECT_EQ(info.radius, 5);
    const std::string line = "mlUnitInfo: template chain of [ini/units/cycle_a.xml] deeper than " +
                             std::to_string(xmlLoader::kMaxTemplateDepth) +
                             "; taken as a cycle and not followed further";
    // Whole lines are compared, and exactly one may match, so a warning repeated at each level of
    // the chain would fail here.
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(), line), 1);
}

}  // namespace
