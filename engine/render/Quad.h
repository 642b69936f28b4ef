// The textured, coloured quad the renderer draws, and how nodes build one from a rectangle,
// a transform and a region of a texture.
#pragma once

#include <cstdint>

#include "engine/core/AffineTransform.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace engine {

// One corner as the GPU reads it, 16 bytes: position in design points, texture coordinate
// normalised to 0..65535 (v = 0 at the top row), colour. Small vertices are what the driver
// copies and fetches least of.
struct QuadVertex {
    float x = 0, y = 0;
    uint16_t u = 0, v = 0;
    Color4B color;
};
static_assert(sizeof(QuadVertex) == 16, "the renderer's attribute layout expects 16-byte vertices");

// A texture coordinate (0..1; outside, and NaN, are clamped, as the textures clamp at their
// edges) in the vertex's normalised 16 bits. Inline: every corner of every quad packs two.
inline uint16_t packTexCoord(float coordinate) {
    // Written so that NaN ends at 0 too and the compiler needs no branch; adding a half
    // before truncating rounds to the nearest step.
    float clamped = coordinate > 0 ? coordinate : 0.f;
    clamped = clamped < 1 ? clamped : 1.f;
    return uint16_t(clamped * 65535.f + 0.5f);
}

struct Quad {
    QuadVertex bl, br, tl, tr;
};

// Texture coordinates of the four corners of the drawn rectangle.
struct QuadUV {
    Vec2 bl, br, tl, tr;
};

// The vertex colour of a tint and opacity. Premultiplied textures need the colour scaled
// by the opacity, so that one blend function (one, one − source alpha) fades them.
Color4B quadColor(const Color3B& color, uint8_t opacity, bool premultipliedAlpha);

// The corners of a region of a texture given in pixels (origin top-left). A rotated region
// is stored in the texture turned a quarter clockwise and takes rect.height × rect.width pixels.
QuadUV quadUV(const Rect& pixelRect, const Size& texturePixels, bool rotated);

// The same corners mirrored: flipX swaps left and right, flipY top and bottom.
QuadUV flippedUV(const QuadUV& uv, bool flipX, bool flipY);
// The texture coordinate at a normalised point (0..1 on both axes, origin bottom-left) of
// the rectangle the corners cover; works for rotated regions too.
Vec2 interpolateUV(const QuadUV& uv, const Vec2& point);

// The quad covering `local` (node space) mapped through `transform`.
Quad makeQuad(const AffineTransform& transform, const Rect& local, const QuadUV& uv, const Color4B& color);

// A triangle drawn as a quad whose last two corners coincide, so it batches with quads.
// Points are in node space, texture coordinates already resolved.
Quad makeTriangle(const AffineTransform& transform, const Vec2 (&points)[3], const Vec2 (&uv)[3], const Color4B& color);

}  // namespace engine
