/*
 * Moves RGBA pictures between the GL draw buffer, memory and image files. The functions share one
 * layout, tightly packed rows with the top one first, so a captured frame can be compared directly
 * with a loaded one. Failure shows as an empty PixelImage or as false.
 */
#include "engine/render/FrameCapture.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/GLContext.h"

namespace engine {

PixelImage FrameCapture::readFrame(int width, int height) {
    PixelImage image;
    if (!GLContext::isCurrent() || width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    image.rgba.resize(size_t(width) * size_t(height) * 4);
    // Rows must arrive without padding to fit the buffer: an alignment of 8 left by other code
    // would pad rows of odd width.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL reads bottom row first.
    size_t row = size_t(width) * 4;
    // Swaps rows from the outside in: with height 5, rows 0 and 4, then 1 and 3, change places and
    // row 2 stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(image.rgba.begin() + ptrdiff_t(size_t(y) * row), image.rgba.begin() + ptrdiff_t(size_t(y + 1) * row),
                         image.rgba.begin() + ptrdiff_t(size_t(height - 1 - y) * row));
    return image;
}

bool FrameCapture::savePNG(const PixelImage& image, const std::string& path) {
    if (image.empty()) {
        log("FrameCapture: nothing to write to [%s]", path.c_str());
        return false;
    }
    // The surface borrows the picture's pixels, so the image must outlive it; freeing the surface
    // leaves the pixels alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                              image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) log("FrameCapture: cannot write [%s]: %s", path.c_str(), SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

PixelImage FrameCapture::loadPNG(const std::string& path) {
    PixelImage image;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    SDL_Surface* surface = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (!surface) {
        log("FrameCapture: cannot read picture [%s]: %s", path.c_str(), SDL_GetError());
        return image;
    }
    image.width = surface->w;
    image.height = surface->h;
    image.rgba.resize(size_t(surface->w) * size_t(surface->h) * 4);
    SDL_LockSurface(surface);
    // Copied row by row because the surface's pitch may be wider than width × 4 bytes.
    for (int y = 0; y < surface->h; ++y)
        std::memcpy(image.rgba.data() + size_t(y) * size_t(surface->w) * 4,
                    static_cast<const uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch), size_t(surface->w) * 4);
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return image;
}

}  // namespace engine
