// An offscreen window the size of the design resolution, for tests that build whole screens of
// the game and look at them: it opens the window, gives the director a view on it and readies a
// renderer; `picture` draws the running scene and, when the named environment variable holds a
// folder, writes the frame there as <name>.png for a person to look at.
#pragma once

#include <string>

#include "engine/platform/GLWindow.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Renderer.h"

namespace engine::test {

class ScreenWindow {
public:
    // False when no window or renderer could be made.
    bool open(int width, int height);
    // Draws the running scene and reads the frame back; saved into $<folderVariable>/<name>.png
    // when that variable is set.
    PixelImage picture(const std::string& name, const char* folderVariable);

private:
    GLWindow m_window;
    Renderer m_renderer;
    int m_width = 0, m_height = 0;
};

}  // namespace engine::test
