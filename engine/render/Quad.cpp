/*
 * Builds the four vertices of a textured quad from a local rectangle, its texture coordinates and
 * one colour. Corners go bottom-left, bottom-right, top-left, top-right, and positions are
 * transformed here, so the vertices come out ready placed.
 */
#include "engine/render/Quad.h"

#include <utility>

namespace engine {

namespace {

inline QuadVertex corner(const Vec2& position, const Vec2& texCoord, const Color4B& color) {
    return {position.x, position.y, packTexCoord(texCoord.x), packTexCoord(texCoord.y), color};
}

}  // namespace

Color4B quadColor(const Color3B& color, uint8_t opacity, bool premultipliedAlpha) {
    if (!premultipliedAlpha) return Color4B(color, opacity);
    // Adding 127 rounds to nearest: 100 at opacity 130 gives 13127 / 255 = 51, where plain
    // division would give 50.
    auto scale = [opacity](uint8_t c) { return uint8_t((c * opacity + 127) / 255); };
    return Color4B(scale(color.r), scale(color.g), scale(color.b), opacity);
}

QuadUV quadUV(const Rect& pixelRect, const Size& texturePixels, bool rotated) {
    if (texturePixels.width <= 0 || texturePixels.height <= 0) return {};
    // A rotated picture lies a quarter turn clockwise in the texture, so its sides change places:
    // 30×40 at (10, 20) in a 100×200 texture spans u 0.1 to 0.5 and v 0.1 to 0.25.
    float w = rotated ? pixelRect.size.height : pixelRect.size.width;
    float h = rotated ? pixelRect.size.width : pixelRect.size.height;
    float left = pixelRect.origin.x / texturePixels.width;
    float right = (pixelRect.origin.x + w) / texturePixels.width;
    float top = pixelRect.origin.y / texturePixels.height;
    float bottom = (pixelRect.origin.y + h) / texturePixels.height;
    if (rotated) return {{left, top}, {left, bottom}, {right, top}, {right, bottom}};
    return {{left, bottom}, {right, bottom}, {left, top}, {right, top}};
}

// Swaps whole corners instead of recomputing coordinates, so it works on rotated quads too.
QuadUV flippedUV(const QuadUV& uv, bool flipX, bool flipY) {
    QuadUV out = uv;
    if (flipX) {
        std::swap(out.bl, out.br);
        std::swap(out.tl, out.tr);
    }
    if (flipY) {
        std::swap(out.bl, out.tl);
        std::swap(out.br, out.tr);
    }
    return out;
}

// Blends along x on both edges, then along y: (0, 0) gives bl and (1, 1) gives tr. Points outside
// that range are not clamped.
Vec2 interpolateUV(const QuadUV& uv, const Vec2& point) {
    Vec2 bottom = uv.bl + (uv.br - uv.bl) * point.x;
    Vec2 top = uv.tl + (uv.tr - uv.tl) * point.x;
    return bottom + (top - bottom) * point.y;
}

Quad makeTriangle(const AffineTransform& transform, const Vec2 (&points)[3], const Vec2 (&uv)[3], const Color4B& color) {
    auto at = [&](int i) { return corner(transform.apply(points[i]), uv[i], color); };
    // The third point is repeated to fill the fourth vertex; a triangle that uses both copies has
    // no area.
    return {at(0), at(1), at(2), at(2)};
}

Quad makeQuad(const AffineTransform& transform, const Rect& local, const QuadUV& uv, const Color4B& color) {
    float x0 = local.origin.x, y0 = local.origin.y;
    float x1 = x0 + local.size.width, y1 = y0 + local.size.height;
    auto at = [&](float x, float y, const Vec2& texCoord) { return corner(transform.apply(Vec2(x, y)), texCoord, color); };
    return {at(x0, y0, uv.bl), at(x1, y0, uv.br), at(x0, y1, uv.tl), at(x1, y1, uv.tr)};
}

}  // namespace engine
