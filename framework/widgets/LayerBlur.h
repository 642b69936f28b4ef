// A mix-in that shows its node blurred: the picture is captured once into an offscreen surface and blurred one pass more each frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {
class Renderer;
struct AffineTransform;
}

class LayerBlur {
public:
    // An offscreen picture of the design resolution drawn with the "shaders/bloor" program.
    class Surface {
    public:
        virtual ~Surface() = default;
        // Renders what is queued, clears to transparent black and draws `drawPlain` into the picture.
        virtual void capture(const std::function<void()>& drawPlain) = 0;
        // Draws the picture through the blur program into itself once more.
        virtual void blurPass() = 0;
        // Draws the picture on screen.
        virtual void draw() = 0;
    };
    using SurfaceFactory = std::function<std::unique_ptr<Surface>()>;

    static constexpr int kPassLimit = 10;

    virtual ~LayerBlur() = default;
    bool init() { return true; }

    bool getIsUseBlur() const { return m_useBlur; }
    // On: a new surface from the installed factory (none while no factory is installed); off: the surface goes.
    void setIsUseBlur(bool on);
    // Blurred while the mixing class says so, else the plain visit with the pass count reset.
    void visitWithBlur(engine::Renderer* renderer, const engine::AffineTransform& transform, uint32_t flags);
    int getPassCount() const { return m_passCount; }

    // Installs what makes surfaces (the render-texture backend); empty removes it.
    static void setSurfaceFactory(SurfaceFactory factory);

protected:
    virtual bool isBlurNow() const = 0;
    virtual void visitPlain(engine::Renderer* renderer, const engine::AffineTransform& transform, uint32_t flags) = 0;

private:
    std::unique_ptr<Surface> m_surface;
    int m_passCount = 0;
    bool m_useBlur = false;
};
