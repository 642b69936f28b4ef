/*
 * Keeps the scale and the centred viewport in step with the frame and design sizes, and maps frame
 * pixels back to design points.
 */
#include "engine/render/GLView.h"

#include <algorithm>

namespace engine {

void GLView::setFrameSize(const Size& pixels) {
    m_frameSize = pixels;
    updateViewport();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    if (width <= 0 || height <= 0) return;
    m_designSize = Size(width, height);
    updateViewport();
}

void GLView::updateViewport() {
    // The smaller ratio fits both axes: a 1366×768 design in a 2732×2000 frame gives scale 2 and
    // viewport origin (0, 232).
    m_scale = std::min(m_frameSize.width / m_designSize.width, m_frameSize.height / m_designSize.height);
    float w = m_designSize.width * m_scale, h = m_designSize.height * m_scale;
    m_viewport = Rect((m_frameSize.width - w) / 2, (m_frameSize.height - h) / 2, w, h);
}

Vec2 GLView::frameToDesign(const Vec2& pixel) const {
    // A zero frame size makes the scale 0, which cannot be divided by.
    if (m_scale <= 0) return Vec2::ZERO;
    float x = (pixel.x - m_viewport.origin.x) / m_scale;
    float y = (m_frameSize.height - pixel.y - m_viewport.origin.y) / m_scale;
    return {x, y};
}

}  // namespace engine
