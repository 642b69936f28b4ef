// A node showing one picture: a sprite frame, or a region of a texture. Its content size
// is the picture's untrimmed size, and it is anchored at its centre.
#pragma once

#include <string>

#include "engine/core/IntrusivePtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Quad.h"
#include "engine/scene/Node.h"
#include "engine/sprites/SpriteFrame.h"

namespace engine {

class Texture2D;

// Every way of giving the sprite a picture ends in a sprite frame, so getSpriteFrame()
// always describes what is shown (null for a sprite with no picture).
class Sprite : public Node {
public:
    // No picture yet; content size 0×0.
    static IntrusivePtr<Sprite> create();
    // The whole picture of the file, through the texture cache; empty when the file is
    // missing or cannot be decoded.
    static IntrusivePtr<Sprite> create(const std::string& file);
    static IntrusivePtr<Sprite> createWithSpriteFrame(SpriteFrame* frame);
    // A frame of the global frame cache; empty when absent.
    static IntrusivePtr<Sprite> createWithSpriteFrameName(const std::string& name);
    static IntrusivePtr<Sprite> createWithTexture(Texture2D* texture);
    static IntrusivePtr<Sprite> createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);

    // Shows the frame; the content size becomes its original size. Null clears the picture.
    virtual void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return m_frame.get(); }
    // Shows the whole texture of the file; a missing file logs and changes nothing.
    virtual void setTexture(const std::string& file);
    // Shows the whole texture; null clears the picture.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_frame ? m_frame->getTexture() : nullptr; }
    // Shows another region of the current texture, untrimmed.
    virtual void setTextureRect(const Rect& rect, bool rotated = false);
    // In texture pixels, as SpriteFrame describes; zero with no picture.
    const Rect& getTextureRect() const { return m_frame ? m_frame->getRect() : Rect::ZERO; }
    bool isTextureRectRotated() const { return m_frame && m_frame->isRotated(); }
    // Bottom-left corner of the trimmed picture inside the content rectangle.
    Vec2 getOffsetPosition() const;

    // Until set explicitly, follows the texture: premultiplied blending for premultiplied
    // textures (all textures loaded from files), straight alpha blending otherwise.
    void setBlendFunc(const BlendFunc& blendFunc);
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }

    // Nine-slice stretching: the centre rectangle of the picture (pixels, origin top-left).
    // The sprite's own scale then stretches only the middle; the borders keep their size
    // on screen. A rectangle without area turns it off.
    void setCenterRect(const Rect& rect) { m_centerRect = rect; }
    const Rect& getCenterRect() const { return m_centerRect; }

    // Mirrors the picture inside the content rectangle (the node's transform is unchanged).
    void setFlippedX(bool flipped) { m_flippedX = flipped; }
    void setFlippedY(bool flipped) { m_flippedY = flipped; }
    bool isFlippedX() const { return m_flippedX; }
    bool isFlippedY() const { return m_flippedY; }

    // Queues the picture's quad (the texture uploads at first draw).
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;
    const char* typeName() const override { return "Sprite"; }

private:
    // The quad of the last draw and everything it was built from. A sprite that neither moved
    // nor changed since queues it again as it is; most of a frame's sprites stand still.
    struct QuadCache {
        bool valid = false;
        AffineTransform transform;
        Color4B color;
        uint32_t frameVersion = 0;
        int texturePixelsWide = 0, texturePixelsHigh = 0;
        Size contentSize;
        bool flippedX = false, flippedY = false;
        // False when the picture has no area and there is nothing to draw.
        bool drawable = false;
        Quad quad;
    };

    void followTextureBlend();
    // Where the picture lies in node space and its texture coordinates; false when it has no area.
    bool pictureLayout(const Texture2D& texture, Rect& local, QuadUV& uv) const;
    bool quadCacheHolds(const AffineTransform& transform, const Color4B& color, const Texture2D& texture) const;
    void buildQuad(const AffineTransform& transform, const Color4B& color, const Texture2D& texture);
    // The picture as nine quads around the centre rectangle.
    void addNineSlice(Renderer* renderer, const AffineTransform& transform, const Rect& local, const QuadUV& uv) const;

    IntrusivePtr<SpriteFrame> m_frame;
    BlendFunc m_blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    bool m_blendFuncSet = false;
    Rect m_centerRect;
    bool m_flippedX = false;
    bool m_flippedY = false;
    QuadCache m_quadCache;
};

}  // namespace engine
