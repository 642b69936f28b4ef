// Turns a label's laid-out lines into quads: TrueType text from the shared glyph atlases,
// bitmap fonts from their page images, placed by the label's alignment inside its content
// box, with the glow, shadow and outline layers drawn under the text.
#pragma once

#include <vector>

#include "engine/core/AffineTransform.h"
#include "engine/render/Quad.h"

namespace engine {

class BMFontConfiguration;
class GlyphAtlas;
class Label;
class Renderer;
class Texture2D;

class LabelDrawer {
public:
    // Width in pixels of the halo a glow draws around TrueType glyphs of the point size.
    static int glowWidth(int pointSize);

    LabelDrawer(const Label& label, Renderer* renderer, const AffineTransform& transform);
    // Queues every layer of the label.
    void draw();

private:
    // Quads of one layer, one list per texture.
    struct Layer {
        std::vector<Texture2D*> textures;
        std::vector<std::vector<Quad>> quads;
        void add(Texture2D* texture, const Quad& quad);
    };
    // The pen start of every line: x at its left end, y at its top edge (node space).
    std::vector<Vec2> lineOrigins(float inset) const;
    void addTrueTypeLayer(GlyphAtlas& atlas, const Vec2& shift, const Color4B& color);
    void addBitmapLayer(const BMFontConfiguration& config, const Vec2& shift, const Color4B& color);
    void addTextLayers(const Vec2& shift, const Color4B& color, int outline);
    // The colour of a layer: its own colour tinted by the node, premultiplied.
    Color4B layerColor(const Color4B& color, bool tintByNode) const;
    void queue(const Layer& layer);

    const Label& m_label;
    Renderer* m_renderer;
    AffineTransform m_transform;
};

}  // namespace engine
