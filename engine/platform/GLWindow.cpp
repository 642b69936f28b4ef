/*
 * Opens and closes an SDL window together with its OpenGL ES context and presents the frames drawn
 * in it. Opening runs in a fixed order: driver libraries are pinned, SDL video starts, context
 * attributes are requested, then window and context are created and made current before GLContext
 * is told. The swap interval and video driver found on the way set the flags that hasVsync and
 * swapBuffers use later.
 */
#include "engine/platform/GLWindow.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/GLContext.h"

namespace engine {

namespace {

// Must run before SDL_CreateWindow, since SDL uses these attributes when it creates the window and
// the context.
void requestContextAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

bool GLWindow::open(const Options& options) {
    // Opening again replaces the current window and context; on a closed object this does nothing.
    close();
    GLContext::pinDriverLibraries();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("GLWindow: cannot start SDL video: %s", SDL_GetError());
        return false;
    }
    requestContextAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width, options.height, flags);
    if (m_window) m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        // Logged before close(), whose SDL calls could replace the error text.
        log("GLWindow: cannot create an OpenGL ES 2.0 window: %s", SDL_GetError());
        close();
        return false;
    }
    SDL_GL_MakeCurrent(m_window, m_context);
    // Vsync counts as on only if it was asked for and SDL accepted the interval (0 means success);
    // otherwise the interval is set to 0 so that swaps do not wait.
    m_vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!m_vsync) SDL_GL_SetSwapInterval(0);
    m_fullScreen = options.fullScreen;
    const char* driver = SDL_GetCurrentVideoDriver();
    m_offscreen = driver && std::strcmp(driver, "offscreen") == 0;
    GLContext::markCreated();
    return true;
}

void GLWindow::close() {
    if (!m_window && !m_context) return;
    // The context goes before the window it was created for.
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    m_context = nullptr;
    m_window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Size GLWindow::getDrawableSize() const {
    if (!m_window) return {};
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return Size(float(w), float(h));
}

// Offscreen the context draws into a pbuffer, whose swap does nothing: without the flush the
// driver would keep queueing every frame's commands, growing without bound and never drawing.
void GLWindow::swapBuffers() {
    if (!m_window) return;
    SDL_GL_SwapWindow(m_window);
    if (m_offscreen) glFlush();
}

void GLWindow::setFullScreen(bool fullScreen) {
    if (!m_window || fullScreen == m_fullScreen) return;
    // The flag changes only when SDL reports success, so a failed switch can be tried again.
    if (SDL_SetWindowFullscreen(m_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) m_fullScreen = fullScreen;
}

uint32_t GLWindow::getWindowID() const { return m_window ? SDL_GetWindowID(m_window) : 0; }

}  // namespace engine
