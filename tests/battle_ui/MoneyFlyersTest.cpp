#include "battle_ui/MoneyFlyers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudFixture.h"

namespace {

class MoneyFlyersTest : public HudFixture {};

std::vector<std::string> labelNames(const engine::Node& parent) {
    std::vector<std::string> names;
    for (const auto& child : parent.getChildren()) names.push_back(child->getName());
    return names;
}

// Each non-zero amount gets its own label, silver first and gold a second later, over the map
// or over the screen as asked, at the point where the money changed hands.
TEST_F(MoneyFlyersTest, LabelsGoWhereAskedOnePerAmount) {
    struct Case {
        int silver;
        int gold;
        bool inMap;
        std::vector<std::string> onMap;
        std::vector<std::string> onScreen;
    };
    const Case cases[] = {
        {30, 0, true, {"silver 30 after 0"}, {}},
        {-20, -5, true, {"silver -20 after 0", "gold -5 after 1"}, {}},
        {0, 7, false, {}, {"gold 7 after 0"}},
        {12, 3, false, {}, {"silver 12 after 0", "gold 3 after 1"}},
        {0, 0, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.silver) + "/" + std::to_string(c.gold) + (c.inMap ? " map" : " screen"));
        IntrusivePtr<engine::Node> map = engine::Node::create();
        IntrusivePtr<engine::Node> overlay = engine::Node::create();
        MoneyFlyers(*map, *overlay).fly(c.silver, c.gold, {40, 60}, c.inMap);
        EXPECT_EQ(labelNames(*map), c.onMap);
        EXPECT_EQ(labelNames(*overlay), c.onScreen);
        for (const engine::Node* parent : {map.get(), overlay.get()}) {
            for (const auto& label : parent->getChildren()) EXPECT_EQ(label->getPosition(), engine::Vec2(40, 60));
        }
    }
}

}  // namespace
