/*
 * Checks how Panel builds a stretched frame out of nine numbered images. The fixture fills a map
 * with solid sprite frames and points the global image lookup at it, so a panel finds its pieces
 * by folder and number. A test that needs a gap changes the map before it creates the panel, and
 * the results are read back as positions, scales and child counts.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "framework/resources/ImageLookup.h"
#include "framework/widgets/Panel.h"
#include "tests/support/GlobalStateReset.h"

namespace {

IntrusivePtr<engine::SpriteFrame> solidFrame(int width, int height) {
    auto texture = make_intrusive<engine::Texture2D>();
    // Four bytes per pixel, so a 20 x 20 corner takes 1600.
    texture->initWithPixels(std::vector<uint8_t>(size_t(width * height * 4), 255), width, height, true);
    return engine::SpriteFrame::createWithTexture(texture);
}

// Corner pieces 20 x 20, edges and centre 10 x 10, in the folder "frame/".
class PanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogSink([](const std::string&) {});
        for (int i = 1; i <= 9; ++i) {
            const bool corner = i == 1 || i == 3 || i == 7 || i == 9;
            frames["frame/" + std::to_string(i) + ".png"] = corner ? solidFrame(20, 20) : solidFrame(10, 10);
        }
        // The lambda holds this and hands out raw pointers to frames the map owns, so TearDown has
        // to remove it before the fixture goes away.
        setImageFrameLookup([this](const std::string& name) -> engine::SpriteFrame* {
            auto it = frames.find(name);
            return it != frames.end() ? it->second.get() : nullptr;
        });
    }
    void TearDown() override { setImageFrameLookup(nullptr); }
    std::map<std::string, IntrusivePtr<engine::SpriteFrame>> frames;
    GlobalStateReset globalState;
};

TEST_F(PanelTest, PiecesSitAtTheirPlacesAndTheMiddleOnesStretch) {
    auto panel = Panel::create("frame/", engine::Size(300, 200));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getChildrenCount(), 9u);
    struct Place { int piece; engine::Vec2 anchor, position; };
    const Place places[] = {
        {1, {0, 1}, {0, 200}}, {2, {0.5f, 1}, {150, 200}}, {3, {1, 1}, {300, 200}},
        {4, {0, 0.5f}, {0, 100}}, {5, {0.5f, 0.5f}, {150, 100}}, {6, {1, 0.5f}, {300, 100}},
        {7, {0, 0}, {0, 0}}, {8, {0.5f, 0}, {150, 0}}, {9, {1, 0}, {300, 0}},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.piece);
        engine::Sprite* piece = panel->getPiece(p.piece);
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->getAnchorPoint(), p.anchor);
        EXPECT_EQ(piece->getPosition(), p.position);
    }
    // The corners take 20 at each end: 300 - 40 = 260 is left for a piece 10 wide, hence 26. In
    // height 200 - 40 = 160 gives 16.
    for (int i : {2, 5, 8}) EXPECT_FLOAT_EQ(panel->getPiece(i)->getScaleX(), 26) << i;
    for (int i : {4, 5, 6}) EXPECT_FLOAT_EQ(panel->getPiece(i)->getScaleY(), 16) << i;
    EXPECT_FLOAT_EQ(panel->getPiece(1)->getScaleX(), 1);
}

TEST_F(PanelTest, ResizingRebuildsAndEmptyFolderOrSizeShowsNothing) {
    auto panel = Panel::create("frame/", engine::Size(300, 200));
    panel->setContentSize(engine::Size(140, 200));
    EXPECT_EQ(panel->getChildrenCount(), 9u);
    // 140 - 40 = 100, filled by a piece 10 wide.
    EXPECT_FLOAT_EQ(panel->getPiece(2)->getScaleX(), 10);
    panel->setContentSize(engine::Size(0, 0));
    EXPECT_EQ(panel->getChildrenCount(), 0u);
    EXPECT_FALSE(panel->getPiece(5));
    EXPECT_EQ(Panel::create("", engine::Size(300, 200))->getChildrenCount(), 0u);
}

TEST_F(PanelTest, AMissingPieceLeavesItsSlotEmpty) {
    frames.erase("frame/5.png");
    auto panel = Panel::create("frame/", engine::Size(300, 200));
    EXPECT_EQ(panel->getChildrenCount(), 8u);
    EXPECT_FALSE(panel->getPiece(5));
    EXPECT_FLOAT_EQ(panel->getPiece(2)->getScaleX(), 26);
    // Without the centre piece, piece 4 keeps scale 1 instead of 16, while piece 2 still stretches
    // in width.
    EXPECT_FLOAT_EQ(panel->getPiece(4)->getScaleY(), 1);
}

}  // namespace
