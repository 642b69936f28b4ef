// A layer filled with one colour: a solid rectangle of its content size, tinted by its
// colour and faded by its displayed opacity.
#pragma once

#include "engine/render/BlendFunc.h"
#include "engine/scene/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    // Full visible size.
    static IntrusivePtr<LayerColor> create(const Color4B& color) { return make_intrusive<LayerColor>(color); }
    static IntrusivePtr<LayerColor> create(const Color4B& color, float width, float height) {
        return make_intrusive<LayerColor>(color, width, height);
    }
    using Layer::init;
    bool init(const Color4B& color);
    bool init(const Color4B& color, float width, float height);

    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;
    const char* typeName() const override { return "LayerColor"; }

private:
    BlendFunc m_blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
