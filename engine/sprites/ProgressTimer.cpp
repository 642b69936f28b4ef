/*
 * Draws the part of a sprite's picture that a percentage selects. The shape is worked out in the
 * unit square, as a bar rectangle or a radial outline, and draw() maps the same points both to
 * texture coordinates and to local positions, so the picture is cropped and not squeezed. The
 * sprite serves as the source of frame, colour, flips and blend, while position and transform are
 * the timer's own. visit() brings the content size up to date before passing control to
 * Node::visit().
 */
#include "engine/sprites/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Quad.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {
Vec2 clampUnit(const Vec2& v) { return {std::clamp(v.x, 0.f, 1.f), std::clamp(v.y, 0.f, 1.f)}; }

constexpr float TWO_PI = 2 * std::numbers::pi_v<float>;

// Clockwise angle from twelve o'clock of `point` seen from `centre`, in 0..2π.
float clockAngle(const Vec2& centre, const Vec2& point) {
    // With x given first, the angle is zero straight up and grows clockwise: a point directly to
    // the right gives π/2.
    float angle = std::atan2(point.x - centre.x, point.y - centre.y);
    return angle < 0 ? angle + TWO_PI : angle;
}

// Where the ray from `centre` (inside the unit square) at the clockwise angle leaves the square.
Vec2 squareExit(const Vec2& centre, float angle) {
    Vec2 d(std::sin(angle), std::cos(angle));
    // Keeps the nearest of the edges the ray is heading for. The 1e-6 limits leave out edges it
    // runs almost parallel to, which would divide by about zero. From (0.5, 0.5) at π/2 the
    // direction is (1, 0), t is 0.5 and the exit is (1, 0.5).
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1 - centre.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -centre.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1 - centre.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -centre.y / d.y);
    return clampUnit(centre + d * t);
}
}  // namespace

bool ProgressTimer::init(Sprite* sprite) {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setSprite(sprite);
    return true;
}

// A null sprite is allowed: the content size becomes zero and draw() queues nothing.
void ProgressTimer::setSprite(Sprite* sprite) {
    m_sprite = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float percentage) { m_percentage = std::clamp(percentage, 0.f, 100.f); }

void ProgressTimer::setMidpoint(const Vec2& midpoint) { m_midpoint = clampUnit(midpoint); }

void ProgressTimer::setBarChangeRate(const Vec2& rate) { m_barChangeRate = clampUnit(rate); }

Rect ProgressTimer::getBarRect() const {
    float alpha = m_percentage / 100.f;
    // Each axis runs from full length at rate 0 to alpha at rate 1. At 25 percent with rate (1, 0)
    // the size is (0.25, 1), and a midpoint x of 0.5 puts the origin at 0.75 * 0.5 = 0.375.
    Size size(1 - m_barChangeRate.x + m_barChangeRate.x * alpha, 1 - m_barChangeRate.y + m_barChangeRate.y * alpha);
    Vec2 origin(m_midpoint.x * (1 - size.width), m_midpoint.y * (1 - size.height));
    // Swaps the free space on the two sides: with a width of 0.25, an origin x of 0 becomes 0.75.
    if (m_reverseDirection) origin = Vec2(1 - size.width, 1 - size.height) - origin;
    return {origin, size};
}

void ProgressTimer::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    // The sprite's picture may have changed since it was set.
    if (m_sprite && m_sprite->getContentSize() != m_contentSize) setContentSize(m_sprite->getContentSize());
    Node::visit(renderer, parentTransform, parentFlags);
}

}  // namespace engine

namespace engine {

std::vector<Vec2> ProgressTimer::getRadialOutline() const {
    // Worked out clockwise; a reverse sweep is the mirror image of a clockwise one.
    auto mirror = [this](Vec2 p) { return m_reverseDirection ? Vec2(1 - p.x, p.y) : p; };
    // Mirroring twice gives the point back, so the sweep is computed around the mirrored centre
    // and each computed point is mirrored again on its way out.
    Vec2 centre = mirror(m_midpoint);
    float sweep = m_percentage / 100.f * TWO_PI;
    std::vector<Vec2> outline{m_midpoint, mirror(Vec2(centre.x, 1))};
    if (sweep <= 0) return outline;
    for (Vec2 corner : {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)}) {
        float angle = clockAngle(centre, corner);
        // The corners are listed clockwise, so they are added in sweep order. Angle 0 is a corner
        // straight above the centre, which the twelve o'clock point already covers.
        if (angle > 0 && angle < sweep) outline.push_back(mirror(corner));
    }
    // A full sweep closes exactly on the starting point, free of rounding in sine and cosine. Half
    // a sweep around the middle gives the centre, (0.5, 1), (1, 1), (1, 0) and (0.5, 0).
    outline.push_back(mirror(sweep >= TWO_PI ? Vec2(centre.x, 1) : squareExit(centre, sweep)));
    return outline;
}

void ProgressTimer::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    Texture2D* texture = m_sprite ? m_sprite->getTexture() : nullptr;
    if (!renderer || !texture || m_contentSize.width <= 0 || m_contentSize.height <= 0) return;
    const SpriteFrame* frame = m_sprite->getSpriteFrame();
    Size pixels(float(texture->getPixelsWide()), float(texture->getPixelsHigh()));
    QuadUV uv = flippedUV(quadUV(frame->getRect(), pixels, frame->isRotated()), m_sprite->isFlippedX(),
                          m_sprite->isFlippedY());
    // The sprite's and the timer's opacities multiply: 128 and 128 give 64.
    Color4B color = quadColor(m_sprite->getDisplayedColor(), uint8_t(m_sprite->getDisplayedOpacity() * getDisplayedOpacity() / 255),
                              texture->hasPremultipliedAlpha());
    auto local = [this](const Vec2& p) { return Vec2(p.x * m_contentSize.width, p.y * m_contentSize.height); };
    std::vector<Quad> quads;
    if (m_type == Type::BAR) {
        Rect bar = getBarRect();
        if (bar.size.width <= 0 || bar.size.height <= 0) return;
        Vec2 lo = bar.origin, hi(bar.getMaxX(), bar.getMaxY());
        QuadUV part{interpolateUV(uv, lo), interpolateUV(uv, {hi.x, lo.y}), interpolateUV(uv, {lo.x, hi.y}),
                    interpolateUV(uv, hi)};
        quads.push_back(makeQuad(transform, Rect(local(lo), Size(local(hi) - local(lo))), part, color));
    } else {
        std::vector<Vec2> outline = getRadialOutline();
        // Each triangle joins the midpoint to two neighbouring edge points, so the two-point
        // outline of 0 percent yields none.
        for (size_t i = 2; i < outline.size(); ++i) {
            const Vec2 points[3] = {local(outline[0]), local(outline[i - 1]), local(outline[i])};
            const Vec2 coords[3] = {interpolateUV(uv, outline[0]), interpolateUV(uv, outline[i - 1]),
                                    interpolateUV(uv, outline[i])};
            quads.push_back(makeTriangle(transform, points, coords, color));
        }
    }
    renderer->addNodeQuads(*this, texture, m_sprite->getBlendFunc(), quads.data(), quads.size());
}

}  // namespace engine
