/*
 * Gives each rendering test a fresh director, an open GL window, a view and a ready renderer, then
 * turns a node tree into pixels and compares those with a stored PNG. SetUp() has to succeed
 * before renderFrame() can draw, and the image it returns is what matchesGolden() takes. The
 * comparison either rewrites the golden picture or counts the pixels that differ and leaves
 * pictures of a failure on disk.
 */
#include "tests/support/RenderTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace engine::test {

void RenderTest::SetUp() {
    Director::getInstance().reset();
    GLWindow::Options options;
    options.width = m_width;
    options.height = m_height;
    options.resizable = false;
    options.vsync = false;
    ASSERT_TRUE(m_window.open(options));
    Size frame = m_window.getDrawableSize();
    m_view.setFrameSize(frame);
    m_view.setDesignResolutionSize(frame.width, frame.height, ResolutionPolicy::SHOW_ALL);
    // GL calls need a current context, so this comes after the window has opened.
    ASSERT_TRUE(m_renderer.initGL());
}

void RenderTest::TearDown() { Director::getInstance().reset(); }

PixelImage RenderTest::renderFrame(Node* root) {
    m_renderer.drawScene(root, m_view);
    return FrameCapture::readFrame(m_width, m_height);
}

::testing::AssertionResult matchesGolden(const PixelImage& actual, const std::string& name, int tolerance) {
    namespace fs = std::filesystem;
    fs::path golden = fs::path(BRAKMOOR_GOLDEN_DIR) / (name + ".png");
    // Just the exact value "1" switches to rewriting; an empty value or "true" still compares.
    if (const char* update = std::getenv("BRAKMOOR_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        FrameCapture::savePNG(actual, golden.string());
        return ::testing::AssertionSuccess() << "golden picture rewritten";
    }
    PixelImage expected = FrameCapture::loadPNG(golden.string());
    int worst = 0;
    size_t differing = 0;
    PixelImage diff = actual;
    // The loop below reads both pictures with one index, so it needs equal sizes. Otherwise both
    // counters stay 0 and no diff picture is written.
    bool sameSize = expected.width == actual.width && expected.height == actual.height;
    if (sameSize) {
        for (size_t i = 0; i < actual.rgba.size(); i += 4) {
            int delta = 0;
            // The largest difference of the four channels decides: (10, 20, 30, 255) against (12,
            // 20, 25, 255) gives 5, which fails at the default tolerance of 3.
            for (size_t c = 0; c < 4; ++c) delta = std::max(delta, std::abs(int(actual.rgba[i + c]) - int(expected.rgba[i + c])));
            worst = std::max(worst, delta);
            if (delta > tolerance) ++differing;
            // The diff shows failing pixels red on a dimmed copy of the actual picture.
            uint8_t dim = uint8_t(actual.rgba[i] / 4);
            diff.rgba[i] = delta > tolerance ? 255 : dim;
            diff.rgba[i + 1] = delta > tolerance ? 0 : dim;
            diff.rgba[i + 2] = delta > tolerance ? 0 : dim;
            diff.rgba[i + 3] = 255;
        }
        if (differing == 0) return ::testing::AssertionSuccess();
    }
    fs::create_directories("golden-failures");
    FrameCapture::savePNG(actual, "golden-failures/" + name + "-actual.png");
    if (sameSize) FrameCapture::savePNG(diff, "golden-failures/" + name + "-diff.png");
    return ::testing::AssertionFailure() << name << ": " << (sameSize ? "" : "size differs or golden missing; ")
                                         << differing << " pixels differ, worst channel delta " << worst
                                         << "; see " << fs::absolute("golden-failures").string();
}

}  // namespace engine::test
