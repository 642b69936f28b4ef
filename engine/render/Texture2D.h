// A picture ready for drawing: its size and its RGBA pixels, kept until the renderer
// uploads them. Pictures decoded from files are premultiplied here, at load.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/IntrusivePtr.h"
#include "engine/core/Ref.h"
#include "engine/core/Size.h"
#include "engine/render/GLContext.h"

namespace engine {

class Image;

class Texture2D : public Ref {
public:
    ~Texture2D() override;
    bool init() { return true; }
    // Copies the image's pixels and premultiplies their colour by alpha.
    bool initWithImage(const Image* image);
    // Takes width × height × 4 bytes of RGBA, premultiplied or not as the flag says.
    bool initWithPixels(std::vector<uint8_t> rgba, int width, int height, bool premultipliedAlpha);

    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    // In points; one point is one pixel.
    Size getContentSize() const { return {float(m_width), float(m_height)}; }
    bool hasPremultipliedAlpha() const { return m_premultipliedAlpha; }

    // RGBA rows from the top of the picture; empty once released after upload.
    const std::vector<uint8_t>& getPixels() const { return m_pixels; }
    void releasePixels() { std::vector<uint8_t>().swap(m_pixels); }
    // The GL texture name; 0 until a renderer uploads the pixels, and 0 again once the GL
    // context it was made in is gone (the pixels stay, so it uploads again).
    uint32_t getName() const { return m_nameGeneration == GLContext::generation() ? m_name : 0; }
    void setName(uint32_t name) {
        m_name = name;
        m_nameGeneration = GLContext::generation();
    }
    // Mutable pixels for pictures drawn into after creation (glyph atlases).
    std::vector<uint8_t>& editPixels() { return m_pixels; }

private:
    std::vector<uint8_t> m_pixels;
    int m_width = 0;
    int m_height = 0;
    bool m_premultipliedAlpha = false;
    uint32_t m_name = 0;
    uint32_t m_nameGeneration = 0;
};

}  // namespace engine
