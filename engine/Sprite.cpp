/*
 * Shows a region of a texture, always held as a sprite frame. Files, whole textures and texture
 * regions are turned into a frame and end in setSpriteFrame, which updates the content size and
 * the blend function together. The create functions build a plain sprite first and return null if
 * giving it a picture fails. Drawing reads the current frame and hands one textured region to the
 * renderer.
 */
#include "engine/Sprite.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

// A plain sprite given its picture by `initWith`; empty when that fails.
template <class InitWith>
IntrusivePtr<Sprite> createSprite(InitWith initWith) {
    IntrusivePtr<Sprite> sprite = Sprite::create();
    // On failure the local pointer releases the half-made sprite, so callers see either a sprite
    // with its picture or null.
    if (!sprite || !initWith(*sprite)) return nullptr;
    return sprite;
}

}  // namespace

IntrusivePtr<Sprite> Sprite::create() { return make_intrusive<Sprite>(); }

IntrusivePtr<Sprite> Sprite::create(const std::string& file) {
    return createSprite([&](Sprite& sprite) { return sprite.initWithFile(file); });
}

IntrusivePtr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createSprite([&](Sprite& sprite) { return sprite.initWithSpriteFrame(frame); });
}

IntrusivePtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) {
        log("Sprite: no sprite frame named %s", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

IntrusivePtr<Sprite> Sprite::createWithTexture(Texture2D* texture) {
    // Without a texture the frame logs and fails.
    Rect whole = texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO;
    return createWithTexture(texture, whole);
}

IntrusivePtr<Sprite> Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return createSprite([&](Sprite& sprite) { return sprite.initWithTexture(texture, rect, rotated); });
}

bool Sprite::init() {
    if (!Node::init()) return false;
    // Sprites are placed by their centre.
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = Director::getInstance().getTextureCache()->addImage(file);
    if (!texture) return false;
    setTexture(texture);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: no sprite frame given");
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    // The original size equals the region size and the offset is zero, so the region counts as
    // untrimmed.
    IntrusivePtr<SpriteFrame> frame = SpriteFrame::createWithTexture(texture, rect, rotated, Vec2::ZERO, rect.size);
    return frame && initWithSpriteFrame(frame);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    m_frame = frame;
    // Uses the original, untrimmed size, so layout does not shift between frames trimmed
    // differently. A null frame leaves the sprite with zero size and nothing to draw.
    setContentSize(frame ? frame->getOriginalSize() : Size::ZERO);
    followTextureBlend();
}

void Sprite::setTexture(const std::string& file) {
    // A failed load keeps the current picture.
    if (Texture2D* texture = Director::getInstance().getTextureCache()->addImage(file)) setTexture(texture);
}

// Replaces any earlier region with the whole texture; null clears the picture.
void Sprite::setTexture(Texture2D* texture) { setSpriteFrame(texture ? SpriteFrame::createWithTexture(texture) : nullptr); }

void Sprite::setTextureRect(const Rect& rect, bool rotated) {
    if (!getTexture()) {
        log("Sprite: no texture to take a region of");
        return;
    }
    setSpriteFrame(SpriteFrame::createWithTexture(getTexture(), rect, rotated, Vec2::ZERO, rect.size));
}

Vec2 Sprite::getOffsetPosition() const {
    if (!m_frame) return Vec2::ZERO;
    const Size& original = m_frame->getOriginalSize();
    const Size& trimmed = m_frame->getRect().size;
    // Finds the lower-left corner of the trimmed picture inside the original box: centre it, then
    // add the frame's offset. An original of 100 x 80 trimmed to 60 x 40 with offset (5, -3) gives
    // (20, 20) + (5, -3) = (25, 17).
    return Vec2((original.width - trimmed.width) / 2, (original.height - trimmed.height) / 2) + m_frame->getOffset();
}

void Sprite::setBlendFunc(const BlendFunc& blendFunc) {
    m_blendFunc = blendFunc;
    // From here on the explicit choice wins; later texture changes no longer alter the blend
    // function.
    m_blendFuncSet = true;
}

void Sprite::followTextureBlend() {
    if (m_blendFuncSet) return;
    Texture2D* texture = getTexture();
    // Only a texture known to lack premultiplied alpha gets the other mode; having no texture
    // counts as premultiplied.
    m_blendFunc = texture && !texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_NON_PREMULTIPLIED
                                                               : BlendFunc::ALPHA_PREMULTIPLIED;
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (!renderer || !m_frame) return;
    // The quad covers just the trimmed picture, not the full content size.
    Rect local(getOffsetPosition(), m_frame->getRect().size);
    renderer->addTextureRegion(*this, transform, m_frame->getTexture(), local, m_frame->getRect(), m_frame->isRotated(),
                               m_blendFunc);
}

}  // namespace engine
