// An offscreen picture: a texture with a framebuffer object over it, so that the renderer can
// draw into it instead of the window. Between begin() and end() everything the renderer
// draws lands in the texture, placed by the same design-point projection as on screen; the
// texture is then drawn like any other (bottom row first, as GL keeps it: a sprite over it
// flips vertically). Without a GL context the picture stays empty and begin() and end() only
// render what was queued.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/IntrusivePtr.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Renderer;

class RenderTexture : public Ref {
public:
    // A transparent picture of width × height pixels; empty for a size below 1.
    static IntrusivePtr<RenderTexture> create(int width, int height);
    ~RenderTexture() override;
    bool init(int width, int height);

    // Renders what is queued, then sends drawing into the texture, cleared to transparent
    // black first when `clear` is set.
    void begin(Renderer& renderer, bool clear);
    // Renders what was queued since begin() into the texture, then draws into the window again.
    void end(Renderer& renderer);

    Texture2D* getTexture() const { return m_texture.get(); }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }

private:
    // The framebuffer over the texture, made in the current context at first use; 0 without GL.
    uint32_t framebuffer(Renderer& renderer);
    void releaseFramebuffer();

    IntrusivePtr<Texture2D> m_texture;
    int m_width = 0;
    int m_height = 0;
    uint32_t m_framebuffer = 0;
    uint32_t m_framebufferGeneration = 0;
    // What begin() found bound, put back by end().
    int32_t m_previousFramebuffer = 0;
    std::array<int32_t, 4> m_previousViewport{};
    bool m_drawing = false;
};

}  // namespace engine
