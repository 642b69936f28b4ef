// The offscreen surface of LayerBlur on engine render textures: the node is captured into one
// texture, and each blur pass draws it through the blur program "shaders/bloor" into a second
// one, which then becomes the picture (a texture cannot be read while drawn into). The picture
// goes on screen through the same program. Without GL nothing is drawn.
#pragma once

#include <memory>

#include "engine/core/Size.h"
#include "engine/render/RenderTexture.h"
#include "engine/sprites/Sprite.h"
#include "framework/widgets/LayerBlur.h"

class BlurSurface : public LayerBlur::Surface {
public:
    static constexpr const char* kProgram = "shaders/bloor";

    // Surfaces of `size` (the design resolution) drawn by `renderer`.
    static LayerBlur::SurfaceFactory factory(engine::Renderer& renderer, const engine::Size& size);
    BlurSurface(engine::Renderer& renderer, const engine::Size& size);

    void capture(const std::function<void()>& drawPlain) override;
    void blurPass() override;
    void draw() override;

private:
    struct Picture {
        IntrusivePtr<engine::RenderTexture> texture;
        IntrusivePtr<engine::Sprite> sprite;
    };
    Picture makePicture(const engine::Size& size) const;
    void drawPicture(const Picture& picture) const;

    engine::Renderer& m_renderer;
    Picture m_front;
    Picture m_back;
};
