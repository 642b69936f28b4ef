/*
 * Records scissor changes in the base view first, then repeats them to GL when a context is
 * current, with rectangles converted from design points to frame pixels.
 */
#include "engine/render/ContextGLView.h"

#include <GLES2/gl2.h>

#include <cmath>

#include "engine/render/GLContext.h"

namespace engine {

// With scale 2 and a viewport origin of (0, 232), the point rectangle (10, 20, 30, 40) becomes
// (20, 272, 60, 80).
Rect ContextGLView::pointsToPixels(const Rect& points) const {
    const Rect& viewport = getViewPortRect();
    float scale = getScale();
    return Rect(viewport.origin.x + points.origin.x * scale, viewport.origin.y + points.origin.y * scale,
                points.size.width * scale, points.size.height * scale);
}

void ContextGLView::setScissorInPoints(float x, float y, float w, float h) {
    GLView::setScissorInPoints(x, y, w, h);
    if (!GLContext::isCurrent()) return;
    Rect pixels = pointsToPixels(Rect(x, y, w, h));
    glScissor(GLint(std::floor(pixels.origin.x)), GLint(std::floor(pixels.origin.y)),
              GLsizei(std::ceil(pixels.size.width)), GLsizei(std::ceil(pixels.size.height)));
}

void ContextGLView::setScissorEnabled(bool enabled) {
    GLView::setScissorEnabled(enabled);
    if (!GLContext::isCurrent()) return;
    if (enabled)
        glEnable(GL_SCISSOR_TEST);
    else
        glDisable(GL_SCISSOR_TEST);
}

}  // namespace engine
