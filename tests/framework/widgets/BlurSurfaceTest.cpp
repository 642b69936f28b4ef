// The blur drawn for real, offscreen: a picture half white and half black, captured into a
// render texture and blurred pass by pass with the game's blur program, shows grey across the
// edge where the plain picture has none, and keeps its colours away from the edge.
#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/render/FrameCapture.h"
#include "engine/scene/LayerColor.h"
#include "framework/widgets/BlurSurface.h"
#include "tests/support/GlobalStateReset.h"
#include "tests/support/RenderTestSupport.h"

namespace {

constexpr int kWidth = 1366, kHeight = 768;

class BlurredNode : public engine::Node, public LayerBlur {
public:
    static IntrusivePtr<BlurredNode> create() { return make_intrusive<BlurredNode>(); }
    using engine::Node::init;
    void visit(engine::Renderer* renderer, const engine::AffineTransform& transform, uint32_t flags) override {
        visitWithBlur(renderer, transform, flags);
    }

protected:
    bool isBlurNow() const override { return true; }
    void visitPlain(engine::Renderer* renderer, const engine::AffineTransform& transform, uint32_t flags) override {
        engine::Node::visit(renderer, transform, flags);
    }
};

class BlurSurfaceTest : public engine::test::RenderTest {
protected:
    void SetUp() override {
        m_width = kWidth;
        m_height = kHeight;
        RenderTest::SetUp();
        engine::FileUtils::getInstance().setResourceRoots({BRAKMOOR_DATA_DIR});
        LayerBlur::setSurfaceFactory(BlurSurface::factory(m_renderer, engine::Size(kWidth, kHeight)));
        node = BlurredNode::create();
        node->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), kWidth, kHeight).get());
        node->addChild(engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), kWidth / 2, kHeight).get());
    }
    void TearDown() override {
        node.reset();
        LayerBlur::setSurfaceFactory(nullptr);
        RenderTest::TearDown();
    }
    // The red channel along the middle row, after `frames` frames.
    std::vector<int> middleRow(int frames) {
        engine::PixelImage picture;
        for (int frame = 0; frame < frames; ++frame) picture = renderFrame(node.get());
        std::vector<int> row;
        if (picture.width != kWidth) return row;
        for (int x = 0; x < kWidth; ++x) row.push_back(picture.rgba[(size_t(kHeight / 2) * kWidth + x) * 4]);
        return row;
    }

    IntrusivePtr<BlurredNode> node;
    GlobalStateReset m_globalState;
};

TEST_F(BlurSurfaceTest, BlurPassesSoftenAnEdgeAndKeepTheColoursAwayFromIt) {
    const int edge = kWidth / 2;
    const std::vector<int> plain = middleRow(1);
    ASSERT_EQ(plain.size(), size_t(kWidth));
    EXPECT_EQ(plain[edge - 2], 255);
    EXPECT_EQ(plain[edge + 1], 0);

    node->setIsUseBlur(true);
    const std::vector<int> blurred = middleRow(LayerBlur::kPassLimit + 1);
    ASSERT_EQ(blurred.size(), size_t(kWidth));
    EXPECT_EQ(node->getPassCount(), LayerBlur::kPassLimit + 1);
    EXPECT_GT(blurred[200], 245);
    EXPECT_LT(blurred[kWidth - 200], 10);
    for (int x : {edge - 3, edge - 1, edge + 1, edge + 3}) {
        EXPECT_GT(blurred[x], 20) << x;
        EXPECT_LT(blurred[x], 235) << x;
    }
    // Brighter on the white side than on the black side.
    EXPECT_GT(blurred[edge - 3], blurred[edge + 3]);
}

}  // namespace
