// Shared set-up of the rendering tests: a small offscreen GL window with a renderer and a
// view whose design size equals its frame, and golden-picture comparison.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/GLWindow.h"
#include "engine/render/ContextGLView.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Renderer.h"

namespace engine::test {

class RenderTest : public ::testing::Test {
protected:
    static constexpr int WIDTH = 64, HEIGHT = 48;

    void SetUp() override;
    void TearDown() override;
    // Renders the tree into the frame and reads it back.
    PixelImage renderFrame(Node* root);

    // A fixture that needs a larger frame sets this before RenderTest::SetUp().
    int m_width = WIDTH, m_height = HEIGHT;
    GLWindow m_window;
    ContextGLView m_view;
    Renderer m_renderer;
};

// Compares with tests/golden/<name>.png, allowing `tolerance` per channel. On a mismatch
// it writes <name>-actual.png and <name>-diff.png into golden-failures/ in the working
// folder; with BRAKMOOR_UPDATE_GOLDEN=1 it rewrites the golden picture instead.
::testing::AssertionResult matchesGolden(const PixelImage& actual, const std::string& name, int tolerance = 3);

}  // namespace engine::test
