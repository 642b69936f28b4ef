// An SDL window with a current OpenGL ES 2.0 context (RGBA8, depth 24, stencil 8). Under
// SDL_VIDEODRIVER=offscreen the same context comes from Mesa through EGL, with no display.
#pragma once

#include <string>

#include "engine/core/Size.h"

struct SDL_Window;

namespace engine {

class GLWindow {
public:
    struct Options {
        std::string title = "Brakmoor";
        int width = 1366, height = 768;
        bool resizable = true;
        bool fullScreen = false;
        bool vsync = true;
    };

    GLWindow() = default;
    GLWindow(const GLWindow&) = delete;
    GLWindow& operator=(const GLWindow&) = delete;
    ~GLWindow() { close(); }

    // Logs and returns false when no window or context can be made.
    bool open(const Options& options);
    void close();
    bool isOpen() const { return m_context != nullptr; }

    // The size of the drawable area in pixels.
    Size getDrawableSize() const;
    // Shows the frame drawn; offscreen, makes sure it is drawn at all.
    void swapBuffers();
    void setFullScreen(bool fullScreen);
    bool isFullScreen() const { return m_fullScreen; }
    // Whether buffer swaps wait for the display; when not, the frame loop caps the rate itself.
    bool hasVsync() const { return m_vsync; }
    SDL_Window* getSDLWindow() const { return m_window; }
    uint32_t getWindowID() const;

private:
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_fullScreen = false;
    bool m_vsync = false;
    bool m_offscreen = false;
};

}  // namespace engine
