#include "engine/render/GLContext.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <initializer_list>

namespace engine {

bool GLContext::isCurrent() { return SDL_GL_GetCurrentContext() != nullptr; }

void GLContext::pinDriverLibraries() {
    static bool pinned = false;
    if (pinned) return;
    pinned = true;
    // The EGL vendor library and the software rasteriser; missing ones are simply not pinned.
    for (const char* library : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "swrast_dri.so",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}

}  // namespace engine
