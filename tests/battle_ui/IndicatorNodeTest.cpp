#include "battle_ui/IndicatorNode.h"

#include <gtest/gtest.h>

#include "HudFixture.h"

namespace {

using IndicatorNodeTest = HudFixture;

TEST_F(IndicatorNodeTest, BothStripsShowTheGameAtlasSquare) {
    // Pictures of one atlas draw in one call; a bar of a texture of its own would split the
    // creeps' batch at every bar.
    addPicture("game::square.png", 1, 1);
    engine::SpriteFrame* square = engine::SpriteFrameCache::getInstance().getSpriteFrameByName("game::square.png");
    IntrusivePtr<IndicatorNode> bar = IndicatorNode::create();
    ASSERT_TRUE(bar);
    const struct {
        int z;
        engine::Color3B colour;
    } strips[] = {{0, {220, 0, 0}}, {1, {0, 192, 0}}};
    ASSERT_EQ(bar->getChildrenCount(), std::size(strips));
    for (size_t i = 0; i < std::size(strips); ++i) {
        auto* strip = dynamic_cast<engine::Sprite*>(bar->getChildren()[i]);
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->getSpriteFrame(), square) << i;
        EXPECT_EQ(strip->getLocalZOrder(), strips[i].z) << i;
        EXPECT_EQ(strip->getColor(), strips[i].colour) << i;
        EXPECT_EQ(strip->getScaleX(), IndicatorNode::kIndicatorWidth) << i;
        EXPECT_EQ(strip->getScaleY(), IndicatorNode::kIndicatorHeight) << i;
    }
}

}  // namespace
