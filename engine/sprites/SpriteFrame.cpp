/*
 * Builds frames by letting the shorter factories fill in defaults and pass on to the fullest one,
 * which hands its five values to the new frame. Cloning takes the same path, so a copy is set up
 * just as a new frame is.
 */
#include "engine/sprites/SpriteFrame.h"

#include "engine/core/Log.h"

namespace engine {

IntrusivePtr<SpriteFrame> SpriteFrame::createWithTexture(Texture2D* texture) {
    // Without a texture the frame's init logs and fails.
    Rect whole = texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO;
    return createWithTexture(texture, whole);
}

IntrusivePtr<SpriteFrame> SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

IntrusivePtr<SpriteFrame> SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                                         const Vec2& offset, const Size& originalSize) {
    return make_intrusive<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
    if (!texture) {
        log("SpriteFrame: a frame needs a texture");
        return false;
    }
    m_texture = texture;
    m_rect = rect;
    m_rotated = rotated;
    m_offset = offset;
    m_originalSize = originalSize;
    // Counting up instead of resetting means that running init again on a live frame also changes
    // its version.
    ++m_version;
    return true;
}

IntrusivePtr<SpriteFrame> SpriteFrame::clone() const {
    // The copy shares the texture but counts its own versions instead of carrying on from the
    // source's.
    return createWithTexture(m_texture, m_rect, m_rotated, m_offset, m_originalSize);
}

}  // namespace engine
