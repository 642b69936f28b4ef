/*
 * Steps a blurred node through its frames: m_passCount picks between capturing, blurring further
 * and just showing the surface.
 */
#include "framework/widgets/LayerBlur.h"

namespace {

LayerBlur::SurfaceFactory& surfaceFactory() {
    // Built on first use, so a factory can be installed during static initialisation.
    static LayerBlur::SurfaceFactory factory;
    return factory;
}

}  // namespace

void LayerBlur::setSurfaceFactory(SurfaceFactory factory) { surfaceFactory() = std::move(factory); }

void LayerBlur::setIsUseBlur(bool on) {
    m_useBlur = on;
    m_surface = on && surfaceFactory() ? surfaceFactory()() : nullptr;
}

void LayerBlur::visitWithBlur(engine::Renderer* renderer, const engine::AffineTransform& transform, uint32_t flags) {
    if (!m_surface || !isBlurNow()) {
        m_passCount = 0;
        visitPlain(renderer, transform, flags);
        return;
    }
    // Count 0 captures, counts 1 to 9 add a pass each, and from 10 on the finished picture is only
    // redrawn.
    if (m_passCount == 0) {
        m_surface->capture([&] { visitPlain(renderer, transform, flags); });
    } else if (m_passCount < kPassLimit) {
        m_surface->blurPass();
    }
    m_surface->draw();
    ++m_passCount;
}
