/*
 * Checks the order in which LayerBlur captures, blurs and draws a node, with no real rendering. A
 * fake surface and a LayerBlur subclass append words to the shared g_calls, and the tests compare
 * that list with the sequence they expect. The fixture empties the list and installs the surface
 * factory before each test, then removes the factory afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AffineTransform.h"
#include "framework/widgets/LayerBlur.h"

namespace {

std::vector<std::string> g_calls;

class RecordingSurface : public LayerBlur::Surface {
public:
    // Running drawPlain here puts "plain" between "capture" and "draw"; without it a blurred frame
    // would not log the node's own drawing.
    void capture(const std::function<void()>& drawPlain) override {
        g_calls.push_back("capture");
        drawPlain();
    }
    void blurPass() override { g_calls.push_back("blur"); }
    void draw() override { g_calls.push_back("draw"); }
};

class Blurred : public LayerBlur {
public:
    bool blurNow = true;

protected:
    bool isBlurNow() const override { return blurNow; }
    void visitPlain(engine::Renderer*, const engine::AffineTransform&, uint32_t) override { g_calls.push_back("plain"); }
};

class LayerBlurTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        LayerBlur::setSurfaceFactory([] { return std::make_unique<RecordingSurface>(); });
    }
    void TearDown() override { LayerBlur::setSurfaceFactory(nullptr); }
    void frames(Blurred& layer, int count) {
        for (int i = 0; i < count; ++i) layer.visitWithBlur(nullptr, engine::AffineTransform::IDENTITY, 0);
    }
};

TEST_F(LayerBlurTest, CapturesOnceThenBlursOnePassMorePerFrameUpToTheLimit) {
    Blurred layer;
    layer.setIsUseBlur(true);
    // The capture frame takes the first place in the count. With a limit of 4, six frames would
    // give one capture, three blur passes and two frames that only draw.
    frames(layer, LayerBlur::kPassLimit + 2);
    std::vector<std::string> expected = {"capture", "plain", "draw"};
    for (int pass = 1; pass < LayerBlur::kPassLimit; ++pass) expected.insert(expected.end(), {"blur", "draw"});
    expected.insert(expected.end(), {"draw", "draw"});
    EXPECT_EQ(g_calls, expected);
}

TEST_F(LayerBlurTest, WhenBlurIsNotWantedTheNodeIsVisitedPlainlyAndTheCountRestarts) {
    Blurred layer;
    layer.setIsUseBlur(true);
    frames(layer, 3);
    layer.blurNow = false;
    // One frame without blur drops the count to 0, so the next blurred frame has to capture again
    // instead of going on from the old picture.
    frames(layer, 1);
    EXPECT_EQ(layer.getPassCount(), 0);
    layer.blurNow = true;
    g_calls.clear();
    frames(layer, 1);
    EXPECT_EQ(g_calls, std::vector<std::string>({"capture", "plain", "draw"}));
    layer.setIsUseBlur(false);
    g_calls.clear();
    frames(layer, 1);
    EXPECT_EQ(g_calls, std::vector<std::string>({"plain"}));
}

TEST_F(LayerBlurTest, WithoutASurfaceBackendBlurIsOnButTheNodeDrawsPlainly) {
    LayerBlur::setSurfaceFactory(nullptr);
    Blurred layer;
    layer.setIsUseBlur(true);
    EXPECT_TRUE(layer.getIsUseBlur());
    frames(layer, 2);
    EXPECT_EQ(g_calls, std::vector<std::string>({"plain", "plain"}));
}

}  // namespace
