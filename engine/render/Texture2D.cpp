/*
 * Holds RGBA pixels for the renderer to upload. Both ways in end at initWithPixels(), which checks
 * the byte count and takes over the buffer; initWithImage() first multiplies colour by alpha in
 * its own copy. The destructor deletes the GL name while its context lives.
 */
#include "engine/render/Texture2D.h"

#include <GLES2/gl2.h>

#include "engine/core/Log.h"
#include "engine/render/Image.h"

namespace engine {

namespace {

void premultiply(std::vector<uint8_t>& rgba) {
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned alpha = rgba[i + 3];
        // Adding 127 rounds to the nearest value: 150 at alpha 129 is 19,477 / 255 = 76, where
        // plain division gives 75.
        for (size_t c = 0; c < 3; ++c) rgba[i + c] = static_cast<uint8_t>((rgba[i + c] * alpha + 127) / 255);
    }
}

}  // namespace

Texture2D::~Texture2D() {
    // A name from a lost context died with it; getName() is 0 then.
    GLuint name = getName();
    if (name != 0 && GLContext::isCurrent()) glDeleteTextures(1, &name);
}

bool Texture2D::initWithImage(const Image* image) {
    if (!image || image->isEmpty()) {
        log("Texture2D: no picture to make a texture from");
        return false;
    }
    std::vector<uint8_t> pixels = image->getData();
    premultiply(pixels);
    return initWithPixels(std::move(pixels), image->getWidth(), image->getHeight(), true);
}

bool Texture2D::initWithPixels(std::vector<uint8_t> rgba, int width, int height, bool premultipliedAlpha) {
    // Checked before anything is stored, so a refused buffer leaves the texture as it was.
    if (!Image::isRgbaSize(rgba.size(), width, height)) {
        log("Texture2D: %zu bytes do not make a %dx%d RGBA texture", rgba.size(), width, height);
        return false;
    }
    m_pixels = std::move(rgba);
    m_width = width;
    m_height = height;
    m_premultipliedAlpha = premultipliedAlpha;
    return true;
}

}  // namespace engine
