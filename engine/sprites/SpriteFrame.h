// One picture inside a texture: the region it occupies, whether the packer turned it, and
// where it sits in the untrimmed original.
#pragma once

#include <cstdint>

#include "engine/core/IntrusivePtr.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Units are texture pixels. `rect` has its origin at the region's top-left corner counted
// from the top-left of the texture, and the picture's own (upright) width and height. A
// rotated picture is stored turned a quarter turn clockwise, so in the texture it covers
// rect.size.height × rect.size.width from the same corner. `offset` is how far the centre
// of the trimmed picture lies from the centre of the original (x right, y up), and
// `originalSize` the size before trimming.
class SpriteFrame : public Ref {
public:
    // The whole texture.
    static IntrusivePtr<SpriteFrame> createWithTexture(Texture2D* texture);
    // An untrimmed, upright region.
    static IntrusivePtr<SpriteFrame> createWithTexture(Texture2D* texture, const Rect& rect);
    static IntrusivePtr<SpriteFrame> createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                                       const Vec2& offset, const Size& originalSize);
    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);
    IntrusivePtr<SpriteFrame> clone() const;

    Texture2D* getTexture() const { return m_texture.get(); }
    void setTexture(Texture2D* texture) { changed(m_texture, IntrusivePtr<Texture2D>(texture)); }
    const Rect& getRect() const { return m_rect; }
    void setRect(const Rect& rect) { changed(m_rect, rect); }
    bool isRotated() const { return m_rotated; }
    void setRotated(bool rotated) { changed(m_rotated, rotated); }
    const Vec2& getOffset() const { return m_offset; }
    void setOffset(const Vec2& offset) { changed(m_offset, offset); }
    const Size& getOriginalSize() const { return m_originalSize; }
    void setOriginalSize(const Size& size) { changed(m_originalSize, size); }
    // Counts the changes made to the frame, so that a sprite that kept the quad it built from
    // the frame knows when to build it again.
    uint32_t getVersion() const { return m_version; }

private:
    template <class Field>
    void changed(Field& field, const Field& value) {
        field = value;
        ++m_version;
    }

    uint32_t m_version = 0;
    IntrusivePtr<Texture2D> m_texture;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_offset;
    Size m_originalSize;
};

}  // namespace engine
