// The view onto the frame: frame size in pixels, the design resolution the game lays out
// in, the show-all mapping between them, and the scissor state.
#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace engine {

enum class ResolutionPolicy { SHOW_ALL };

class GLView {
public:
    virtual ~GLView() = default;

    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return m_frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return m_designSize; }
    // With show-all the whole design area is visible: size = design size, origin (0,0).
    Size getVisibleSize() const { return m_designSize; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    // Pixels per design point and the letter-box offset of the design area in the frame.
    float getScale() const { return m_scale; }
    const Rect& getViewPortRect() const { return m_viewport; }
    // Frame pixels (origin top-left) to design points (origin bottom-left).
    Vec2 frameToDesign(const Vec2& pixel) const;

    virtual void setScissorInPoints(float x, float y, float w, float h) { m_scissorRect = Rect(x, y, w, h); }
    const Rect& getScissorRect() const { return m_scissorRect; }
    virtual void setScissorEnabled(bool enabled) { m_scissorEnabled = enabled; }
    bool isScissorEnabled() const { return m_scissorEnabled; }

private:
    void updateViewport();

    Size m_frameSize{1366, 768};
    Size m_designSize{1366, 768};
    float m_scale = 1;
    Rect m_viewport{0, 0, 1366, 768};
    Rect m_scissorRect;
    bool m_scissorEnabled = false;
};

}  // namespace engine
