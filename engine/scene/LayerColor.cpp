/*
 * Sets up a layer from a four-channel colour and draws it as one white-textured quad, tinted by
 * the displayed colour and opacity, so cascading parents affect it too.
 */
#include "engine/scene/LayerColor.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

bool LayerColor::init(const Color4B& color) {
    Size visible = Director::getInstance().getVisibleSize();
    return init(color, visible.width, visible.height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    // Must follow Layer::init, which sets the full visible size and would overwrite this one.
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    // An empty or negative size submits nothing to the renderer.
    if (!renderer || m_contentSize.width <= 0 || m_contentSize.height <= 0) return;
    // The white texture is opaque, so premultiplying the vertex colour keeps both blends right.
    bool premultiplied = m_blendFunc.src == blend::ONE;
    Quad quad = makeQuad(transform, Rect(Vec2::ZERO, m_contentSize), {},
                         quadColor(m_displayedColor, m_displayedOpacity, premultiplied));
    renderer->addQuads(m_globalZOrder, {renderer->getWhiteTexture(), m_blendFunc, m_glProgram.get()}, &quad, 1);
}

}  // namespace engine
