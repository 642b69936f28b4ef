// A GL view with a live GL context behind it: the scissor it is given in design points is
// applied to GL in frame pixels.
#pragma once

#include "engine/render/GLView.h"

namespace engine {

class ContextGLView : public GLView {
public:
    void setScissorInPoints(float x, float y, float w, float h) override;
    void setScissorEnabled(bool enabled) override;
    // The frame-pixel rectangle (origin bottom-left) of a design-point rectangle.
    Rect pointsToPixels(const Rect& points) const;
};

}  // namespace engine
