// Every level of the campaign gets its background atlas with the frame name the battle asks for.
#include <gtest/gtest.h>

#include "ToolTestSupport.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

// Islands 1, 2 and 3.
constexpr int kCampaignLevels = 18;

class LevelBackgroundTest : public tools::test::ToolTest {
protected:
    void SetUp() override {
        // Has to run first: the base SetUp resets FileUtils, so roots set before it would not
        // last.
        ToolTest::SetUp();
        engine::FileUtils::getInstance().setResourceRoots({BRAKMOOR_DATA_DIR, BRAKMOOR_CONTENT_DIR});
    }
};

TEST_F(LevelBackgroundTest, EachLevelHasAJpgNamedFrameCoveringTheScreen) {
    for (int level = 1; level <= kCampaignLevels; ++level) {
        const std::string name = "map" + std::to_string(level);
        // A fresh cache for each level, so a frame loaded from an earlier atlas can't satisfy the
        // lookup.
        engine::SpriteFrameCache cache;
        ASSERT_TRUE(cache.addSpriteFramesWithFile("atlases/" + name + ".plist")) << name;
        auto* frame = cache.getSpriteFrameByName(name + ".jpg");
        // ASSERT rather than EXPECT, because the size checks below dereference the frame; a null
        // one ends the test here.
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_GE(frame->getOriginalSize().width, 1366) << name;
        EXPECT_GE(frame->getOriginalSize().height, 768) << name;
    }
}

}  // namespace
