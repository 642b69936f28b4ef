/*
 * Keeps two offscreen pictures and blurs by drawing one into the other. capture fills the front
 * one, each blurPass draws front into back and swaps them, and draw shows the front, so the front
 * holds the newest result. A picture whose texture or sprite could not be made stays partly empty,
 * and the drawing methods check for that.
 */
#include "framework/widgets/BlurSurface.h"

#include <cmath>
#include <utility>

#include "engine/core/AffineTransform.h"
#include "framework/resources/CustomShadersCache.h"

LayerBlur::SurfaceFactory BlurSurface::factory(engine::Renderer& renderer, const engine::Size& size) {
    // The renderer is held by reference and must outlive the factory and its surfaces; the size is
    // copied.
    return [&renderer, size] { return std::make_unique<BlurSurface>(renderer, size); };
}

BlurSurface::BlurSurface(engine::Renderer& renderer, const engine::Size& size)
    : m_renderer(renderer), m_front(makePicture(size)), m_back(makePicture(size)) {}

BlurSurface::Picture BlurSurface::makePicture(const engine::Size& size) const {
    Picture picture;
    picture.texture = engine::RenderTexture::create(int(std::lround(size.width)), int(std::lround(size.height)));
    if (!picture.texture) return picture;
    picture.sprite = engine::Sprite::createWithTexture(picture.texture->getTexture());
    if (!picture.sprite) return picture;
    // GL keeps the texture's bottom row first.
    picture.sprite->setFlippedY(true);
    picture.sprite->setPosition(size.width / 2, size.height / 2);
    if (IntrusivePtr<engine::GLProgram> program = CustomShadersCache::shared().program(kProgram))
        picture.sprite->setGLProgram(program.get());
    return picture;
}

void BlurSurface::drawPicture(const Picture& picture) const {
    if (picture.sprite) picture.sprite->visit(&m_renderer, engine::AffineTransform::IDENTITY, engine::Node::FLAGS_TRANSFORM_DIRTY);
}

void BlurSurface::capture(const std::function<void()>& drawPlain) {
    // With no texture to capture into, the node is drawn straight to the current target.
    if (!m_front.texture) {
        drawPlain();
        return;
    }
    m_front.texture->begin(m_renderer, true);
    drawPlain();
    m_front.texture->end(m_renderer);
}

void BlurSurface::blurPass() {
    if (!m_front.texture || !m_back.texture) return;
    m_back.texture->begin(m_renderer, true);
    drawPicture(m_front);
    m_back.texture->end(m_renderer);
    // Texture and sprite change places together, so each sprite still shows its own texture.
    std::swap(m_front, m_back);
}

void BlurSurface::draw() { drawPicture(m_front); }
