/*
 * Opens a window without resizing or vsync, hands the director a view on it and draws the
 * director's running scene into an image. open() must have returned true before picture() is
 * called, because picture() takes the view back from the director and reads a frame of the size
 * that open() stored. The caller also has to make a scene the running one.
 */
#include "tests/support/ScreenWindow.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/render/ContextGLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine::test {

bool ScreenWindow::open(int width, int height) {
    GLWindow::Options options;
    options.width = width;
    options.height = height;
    options.resizable = false;
    options.vsync = false;
    if (!m_window.open(options)) return false;
    auto view = std::make_unique<ContextGLView>();
    view->setFrameSize(m_window.getDrawableSize());
    view->setDesignResolutionSize(float(width), float(height), ResolutionPolicy::SHOW_ALL);
    // The director owns the view from here on, so the window keeps no pointer of its own.
    Director::getInstance().setOpenGLView(std::move(view));
    m_width = width;
    m_height = height;
    return m_renderer.initGL();
}

PixelImage ScreenWindow::picture(const std::string& name, const char* folderVariable) {
    Director& director = Director::getInstance();
    m_renderer.drawScene(director.getRunningScene(), *director.getOpenGLView());
    PixelImage image = FrameCapture::readFrame(m_width, m_height);
    // An empty variable counts as unset: the image is still returned, but nothing is written.
    if (const char* folder = std::getenv(folderVariable); folder && *folder) {
        std::filesystem::create_directories(folder);
        FrameCapture::savePNG(image, std::string(folder) + "/" + name + ".png");
    }
    return image;
}

}  // namespace engine::test
