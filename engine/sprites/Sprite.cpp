/*
 * Shows a sprite frame as one textured quad, or as nine when a centre rectangle is set. Files,
 * textures, regions and frames all pass through setSpriteFrame(), which drops the cached quad,
 * takes the content size from the frame and picks a blend to suit the texture. draw() then either
 * slices the picture afresh or reuses the cached quad as long as its inputs are unchanged. Both
 * ways get their rectangle and texture coordinates from pictureLayout(), so trimming and flipping
 * are handled in one place.
 */
#include "engine/sprites/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Quad.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace engine {

namespace {

// A plain sprite given its picture by `initWith`; empty when that fails.
template <class InitWith>
IntrusivePtr<Sprite> createSprite(InitWith initWith) {
    IntrusivePtr<Sprite> sprite = Sprite::create();
    // On failure the local pointer is dropped on return, so the caller gets either a sprite with
    // its picture or null.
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
    // Zero offset and an original size equal to the region describe an untrimmed picture, so the
    // content size becomes that of the region.
    IntrusivePtr<SpriteFrame> frame = SpriteFrame::createWithTexture(texture, rect, rotated, Vec2::ZERO, rect.size);
    return frame && initWithSpriteFrame(frame);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    m_frame = frame;
    // Another frame may reuse the address and the version of the one the quad came from.
    m_quadCache.valid = false;
    // Uses the size before trimming, so frames cut to different outlines keep the same content
    // rectangle and anchor.
    setContentSize(frame ? frame->getOriginalSize() : Size::ZERO);
    followTextureBlend();
}

void Sprite::setTexture(const std::string& file) {
    // A failed load keeps the current picture, whereas a null Texture2D pointer passed to the
    // other overload clears it.
    if (Texture2D* texture = Director::getInstance().getTextureCache()->addImage(file)) setTexture(texture);
}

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
    // The trimmed picture sits centred in the original area and is then shifted by the frame's
    // offset: 60 wide in 100 with an offset of 5 starts at 20 + 5 = 25.
    return Vec2((original.width - trimmed.width) / 2, (original.height - trimmed.height) / 2) + m_frame->getOffset();
}

void Sprite::setBlendFunc(const BlendFunc& blendFunc) {
    m_blendFunc = blendFunc;
    // From here on followTextureBlend() leaves the blend alone, so a change of picture keeps the
    // caller's choice.
    m_blendFuncSet = true;
}

void Sprite::followTextureBlend() {
    if (m_blendFuncSet) return;
    Texture2D* texture = getTexture();
    // Having no texture counts as premultiplied; the choice is made again when the next frame is
    // set.
    m_blendFunc = texture && !texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_NON_PREMULTIPLIED
                                                               : BlendFunc::ALPHA_PREMULTIPLIED;
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    Texture2D* texture = getTexture();
    if (!renderer || !texture) return;
    // Only a centre rectangle with a positive area selects the nine slices. This path returns
    // before the cache and is worked out on each draw.
    if (m_centerRect.size.width > 0 && m_centerRect.size.height > 0) {
        Rect local;
        QuadUV uv;
        if (pictureLayout(*texture, local, uv)) addNineSlice(renderer, transform, local, uv);
        return;
    }
    const Color4B color = quadColor(getDisplayedColor(), getDisplayedOpacity(), texture->hasPremultipliedAlpha());
    if (!quadCacheHolds(transform, color, *texture)) buildQuad(transform, color, *texture);
    // The blend is handed over on each draw and is not part of the cached quad, so changing it
    // needs no rebuild.
    if (m_quadCache.drawable) renderer->addNodeQuads(*this, texture, m_blendFunc, &m_quadCache.quad, 1);
}

// Needs a frame to be set. Returns false for an empty region and leaves `uv` untouched then. With
// a content width of 100, a picture 60 wide at offset 25 moves to 100 - 25 - 60 = 15 when flipped.
bool Sprite::pictureLayout(const Texture2D& texture, Rect& local, QuadUV& uv) const {
    Vec2 offset = getOffsetPosition();
    const Size& size = m_frame->getRect().size;
    // A trimmed picture mirrors its place inside the content rectangle too.
    if (m_flippedX) offset.x = m_contentSize.width - offset.x - size.width;
    if (m_flippedY) offset.y = m_contentSize.height - offset.y - size.height;
    local = Rect(offset, size);
    if (local.size.width <= 0 || local.size.height <= 0) return false;
    Size pixels(float(texture.getPixelsWide()), float(texture.getPixelsHigh()));
    uv = flippedUV(quadUV(m_frame->getRect(), pixels, m_frame->isRotated()), m_flippedX, m_flippedY);
    return true;
}

// Compares what the quad was built from; a new input to buildQuad() must be added here too, or a
// stale quad would be drawn. The version tells of changes within the same frame object, while a
// swapped frame is caught by `valid`. The texture's pixel size matters because the texture
// coordinates are normalised by it.
bool Sprite::quadCacheHolds(const AffineTransform& transform, const Color4B& color, const Texture2D& texture) const {
    const QuadCache& cache = m_quadCache;
    return cache.valid && cache.transform == transform && cache.color == color &&
           cache.frameVersion == m_frame->getVersion() && cache.texturePixelsWide == texture.getPixelsWide() &&
           cache.texturePixelsHigh == texture.getPixelsHigh() && cache.contentSize == m_contentSize &&
           cache.flippedX == m_flippedX && cache.flippedY == m_flippedY;
}

void Sprite::buildQuad(const AffineTransform& transform, const Color4B& color, const Texture2D& texture) {
    QuadCache& cache = m_quadCache;
    // The inputs are stored before the layout is tried, so an undrawable picture is remembered as
    // well and not laid out again until something changes. The order of the values must match the
    // fields of QuadCache.
    cache = {true, transform, color, m_frame->getVersion(), texture.getPixelsWide(), texture.getPixelsHigh(),
             m_contentSize, m_flippedX, m_flippedY, false, {}};
    Rect local;
    QuadUV uv;
    cache.drawable = pictureLayout(texture, local, uv);
    if (cache.drawable) cache.quad = makeQuad(transform, local, uv, color);
}

namespace {

// Edges of three slices along one axis: `first` and `last` are the borders in picture
// pixels, `picture` the picture's length, `scale` the stretch. Returns normalised picture
// edges and local edges; borders shrink together when the stretched length cannot hold them.
void sliceEdges(float origin, float length, float first, float last, float picture, float scale, float (&normal)[4],
                float (&local)[4]) {
    // Dividing by the scale cancels the node's own stretch, so a border of 10 at scale 2 takes 5
    // local units and comes out as 10 again. The lower limit avoids dividing by zero.
    float absScale = std::max(std::abs(scale), 1e-6f);
    float firstLocal = first / absScale, lastLocal = last / absScale;
    // Two borders of 10 at scale 0.5 need 20 each; in a length of 20 the squeeze is 20 / 40 = 0.5,
    // leaving 10 each and a middle of zero length.
    float squeeze = firstLocal + lastLocal > length ? length / (firstLocal + lastLocal) : 1.f;
    // The picture edges ignore the squeeze, so a border short of room is shrunk and not cropped.
    normal[0] = 0, normal[1] = first / picture, normal[2] = 1 - last / picture, normal[3] = 1;
    local[0] = origin, local[1] = origin + firstLocal * squeeze;
    local[2] = origin + length - lastLocal * squeeze, local[3] = origin + length;
}

}  // namespace

void Sprite::addNineSlice(Renderer* renderer, const AffineTransform& transform, const Rect& local, const QuadUV& uv) const {
    const Size& picture = m_frame->getRect().size;
    const Rect centre = m_centerRect;
    float nx[4], lx[4], ny[4], ly[4];
    sliceEdges(local.origin.x, local.size.width, centre.origin.x, picture.width - centre.getMaxX(), picture.width,
               m_scaleX, nx, lx);
    // Picture rows count from the top; local y from the bottom.
    sliceEdges(local.origin.y, local.size.height, picture.height - centre.getMaxY(), centre.origin.y, picture.height,
               m_scaleY, ny, ly);
    Color4B color = quadColor(getDisplayedColor(), getDisplayedOpacity(), getTexture()->hasPremultipliedAlpha());
    Quad quads[9];
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Neighbouring cells share their edge values in both picture and local space, which
            // keeps the slices joined without gaps or overlap.
            QuadUV part{interpolateUV(uv, {nx[col], ny[row]}), interpolateUV(uv, {nx[col + 1], ny[row]}),
                        interpolateUV(uv, {nx[col], ny[row + 1]}), interpolateUV(uv, {nx[col + 1], ny[row + 1]})};
            Rect cell(lx[col], ly[row], lx[col + 1] - lx[col], ly[row + 1] - ly[row]);
            quads[row * 3 + col] = makeQuad(transform, cell, part, color);
        }
    renderer->addNodeQuads(*this, getTexture(), m_blendFunc, quads, 9);
}

}  // namespace engine
