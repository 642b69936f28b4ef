/*
 * Draws the demo's pictures into RGBA buffers and computes its sound sample by sample. build makes
 * the folder and then runs the four builders, stopping at the first that fails. The atlas goes
 * only into the texture and frame caches, while the spark, the font and the click become files
 * whose paths are kept in members. Those paths are therefore of use only after build has
 * succeeded.
 */
#include "demo/DemoAssets.h"

#include <SDL2/SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/text/FontCache.h"
#include "engine/text/Label.h"

namespace demo {

namespace {

using engine::PixelImage;

// Side of an atlas cell in pixels. The panel's border test at 12 and the bar's offset of 64 below
// are worked out for 32, so they change with it.
constexpr int CELL = 32;
// Cells sit this far apart, so that filtering at a cell's edge never reads its neighbour.
constexpr int STRIDE = CELL + 2;

// Paints a picture pixel by pixel: `shade` answers the colour at a pixel centre given in
// coordinates relative to the cell's centre, 0 alpha for none.
void paint(PixelImage& image, int left, int top, int width, int height,
           const std::function<uint32_t(float x, float y)>& shade) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The half pixel makes the coordinates symmetric: across a width of 32 they run from
            // -15.5 to 15.5.
            uint32_t c = shade(float(x) + 0.5f - float(width) / 2, float(y) + 0.5f - float(height) / 2);
            uint8_t* p = image.rgba.data() + (size_t(top + y) * size_t(image.width) + size_t(left + x)) * 4;
            // Colours are 0xRRGGBBAA; taking them apart by shifts gives the byte order R, G, B, A
            // on any processor.
            p[0] = uint8_t(c >> 24), p[1] = uint8_t(c >> 16), p[2] = uint8_t(c >> 8), p[3] = uint8_t(c);
        }
}

// Zero bytes are transparent, so the gaps between the atlas cells stay empty.
PixelImage blank(int width, int height) { return {width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4, 0)}; }

// The colour with its alpha set from a soft edge: 1 inside `distance` < 0, 0 outside.
uint32_t edge(uint32_t rgb, float distance) {
    // The edge is one pixel wide: a distance of -0.5 gives alpha 255, 0 gives 127 and 0.5 gives 0.
    // The alpha passed in with the colour is dropped.
    float alpha = std::clamp(0.5f - distance, 0.f, 1.f);
    return (rgb & 0xffffff00u) | uint32_t(alpha * 255);
}

// Writes the low byte first whatever the processor's own order: 22050 (0x5622) in two bytes goes
// out as 0x22, 0x56.
void writeLittleEndian(std::ostream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(char((value >> (8 * i)) & 0xff));
}

}  // namespace

bool DemoAssets::build(const std::string& folder) {
    std::error_code error;
    // A folder that already exists is no error, so a later start writes over the files of an
    // earlier one.
    std::filesystem::create_directories(folder, error);
    if (error) {
        engine::log("demo: cannot make the asset folder %s: %s", folder.c_str(), error.message().c_str());
        return false;
    }
    // Set before the builders run, since three of them make their file paths from it.
    m_folder = folder;
    return buildAtlas() && buildSpark() && buildBitmapFont() && buildClickSound();
}

bool DemoAssets::buildAtlas() {
    // Four shapes in a row, a panel with a border for nine-slice stretching, and a bar.
    PixelImage atlas = blank(5 * STRIDE, 2 * STRIDE);
    // A radius of 14 in a half cell of 16 leaves two pixels for the soft edge.
    const float r = CELL / 2.f - 2;
    paint(atlas, 0, 0, CELL, CELL, [r](float x, float y) { return edge(0xf28c28ff, std::hypot(x, y) - r); });
    // The larger of the two distances gives a square; its edge lies 12 from the centre.
    paint(atlas, STRIDE, 0, CELL, CELL, [r](float x, float y) { return edge(0x2ab3a6ff, std::max(std::abs(x), std::abs(y)) - r + 2); });
    // The sum of the two distances gives a diamond whose corners lie 14 from the centre.
    paint(atlas, 2 * STRIDE, 0, CELL, CELL, [r](float x, float y) { return edge(0x9b59d0ff, (std::abs(x) + std::abs(y)) - r); });
    // A band around radius 9.8 with half its width 4.2, so the ring runs from 5.6 to 14.
    paint(atlas, 3 * STRIDE, 0, CELL, CELL, [r](float x, float y) { return edge(0xe8d44dff, std::abs(std::hypot(x, y) - r * 0.7f) - r * 0.3f); });
    paint(atlas, 4 * STRIDE, 0, CELL, CELL, [](float x, float y) {
        float border = std::max(std::abs(x), std::abs(y));
        // Pixel centres from 12.5 to 15.5 pass, which makes a border four pixels wide around a
        // slightly transparent middle.
        return border > 12 ? 0xd8dee9ffu : 0x3b4252e0u;
    });
    paint(atlas, 0, STRIDE, 4 * CELL, CELL / 2, [](float x, float) {
        // x runs from -63.5 to 63.5, so green climbs from 120 to 247 and never wraps past 255.
        uint8_t g = uint8_t(120 + (x + 64) * 1.0f);
        return (0x30u << 24) | (uint32_t(g) << 16) | (0x60u << 8) | 0xffu;
    });
    IntrusivePtr<engine::Image> image = engine::Image::create();
    if (!image->initWithRawData(atlas.rgba, atlas.width, atlas.height)) return false;
    engine::Texture2D* texture = engine::Director::getInstance().getTextureCache()->addImage(image, "demo/atlas");
    if (!texture) return false;
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    // Cell i gets the name SHAPE_FRAMES[i], so the painting order above has to match that array.
    for (int i = 0; i < 4; ++i)
        frames.addSpriteFrame(engine::SpriteFrame::createWithTexture(texture, engine::Rect(float(i * STRIDE), 0, CELL, CELL)),
                              SHAPE_FRAMES[i]);
    frames.addSpriteFrame(engine::SpriteFrame::createWithTexture(texture, engine::Rect(4 * STRIDE, 0, CELL, CELL)), PANEL_FRAME);
    frames.addSpriteFrame(engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, STRIDE, 4 * CELL, CELL / 2)), BAR_FRAME);
    return true;
}

bool DemoAssets::buildSpark() {
    PixelImage spark = blank(32, 32);
    paint(spark, 0, 0, 32, 32, [](float x, float y) {
        // Only the alpha varies, and squaring it draws the light towards the centre: halfway out,
        // at 8, it is 0.25 * 255, or 63, and from 16 on it is 0.
        float falloff = std::clamp(1 - std::hypot(x, y) / 16, 0.f, 1.f);
        return 0xffffff00u | uint32_t(falloff * falloff * 255);
    });
    m_sparkFile = m_folder + "/spark.png";
    return engine::FrameCapture::savePNG(spark, m_sparkFile);
}

bool DemoAssets::buildBitmapFont() {
    // Upper-case letters, digits and a few signs of the bold face, in a warm gradient.
    const std::string characters = " ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789:!.";
    const int size = 28, pageSize = 256;
    TTF_Font* font = engine::FontCache::getInstance().getFont(engine::Label::systemFontFile("Bold"), size);
    if (!font) return false;
    PixelImage page = blank(pageSize, pageSize);
    std::ostringstream description;
    int lineHeight = TTF_FontLineSkip(font), x = 0, y = 0, rowHeight = 0;
    description << "info face=\"Demo\" size=" << size << "\ncommon lineHeight=" << lineHeight
                << " base=" << TTF_FontAscent(font) << " scaleW=" << pageSize << " scaleH=" << pageSize
                << " pages=1\npage id=0 file=\"demo_font.png\"\nchars count=" << characters.size() << "\n";
    for (char c : characters) {
        SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, Uint32(c), SDL_Color{255, 255, 255, 255});
        // Converted so that the fourth byte of a pixel is its alpha on any processor.
        // SDL_FreeSurface accepts null, so a failed render needs no branch of its own.
        SDL_Surface* glyph = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        SDL_FreeSurface(rendered);
        if (!glyph) continue;
        // Glyphs fill rows from left to right. At x 250 a glyph 12 wide would end at 262, past
        // 256, so it starts a new row one pixel below the tallest glyph of this one.
        if (x + glyph->w > pageSize) x = 0, y += rowHeight + 1, rowHeight = 0;
        for (int gy = 0; gy < glyph->h && y + gy < pageSize; ++gy)
            for (int gx = 0; gx < glyph->w; ++gx) {
                // Rows are stepped by pitch, as a surface may pad them beyond four bytes per
                // pixel.
                const uint8_t* in = static_cast<const uint8_t*>(glyph->pixels) + gy * glyph->pitch + gx * 4;
                uint8_t* out = page.rgba.data() + (size_t(y + gy) * pageSize + size_t(x + gx)) * 4;
                float t = float(gy) / float(glyph->h);
                // Runs from 255,230,90 at the top towards 255,100,10 at the bottom. The colour is
                // set even where alpha is 0, so filtering at a glyph's rim does not mix in black.
                out[0] = 255, out[1] = uint8_t(230 - 130 * t), out[2] = uint8_t(90 - 80 * t), out[3] = in[3];
            }
        // Stays 0 if the metrics call fails.
        int advance = 0;
        TTF_GlyphMetrics32(font, Uint32(c), nullptr, nullptr, nullptr, nullptr, &advance);
        description << "char id=" << int(c) << " x=" << x << " y=" << y << " width=" << glyph->w << " height=" << glyph->h
                    << " xoffset=0 yoffset=0 xadvance=" << advance << " page=0\n";
        x += glyph->w + 1;
        rowHeight = std::max(rowHeight, glyph->h);
        SDL_FreeSurface(glyph);
    }
    m_bitmapFontFile = m_folder + "/demo_font.fnt";
    std::ofstream(m_bitmapFontFile) << description.str();
    // The description names this picture without a folder, so it has to keep that name and lie
    // beside the .fnt file.
    return engine::FrameCapture::savePNG(page, m_folder + "/demo_font.png");
}

bool DemoAssets::buildClickSound() {
    // 60 ms of a falling tone that fades out, 16-bit mono.
    const uint32_t rate = 22050, samples = rate * 60 / 1000;
    m_clickSoundFile = m_folder + "/click.wav";
    std::ofstream out(m_clickSoundFile, std::ios::binary);
    out.write("RIFF", 4);
    // The size of all that follows this field: 36 header bytes and two per sample. With 1323
    // samples that is 2682.
    writeLittleEndian(out, 36 + samples * 2, 4);
    out.write("WAVEfmt ", 8);
    // PCM format: block size 16, type 1, one channel, sample rate, bytes per second, bytes per
    // sample, bits per sample.
    for (auto [value, bytes] : {std::pair{16u, 4}, {1u, 2}, {1u, 2}, {rate, 4}, {rate * 2, 4}, {2u, 2}, {16u, 2}})
        writeLittleEndian(out, value, bytes);
    out.write("data", 4);
    writeLittleEndian(out, samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i) {
        float t = float(i) / float(rate);
        // The pitch is the slope of the phase, 1400 - 16000 * t, so it falls from 1400 Hz to 440
        // Hz over the 60 ms, not to the 920 that the bracket alone suggests.
        float sample = std::sin(2 * 3.14159265f * (1400 - 8000 * t) * t) * (1 - float(i) / float(samples));
        // The peak of 9000 stays well inside 16 bits. The mask drops the sign extension: -1 goes
        // out as 0xffff.
        writeLittleEndian(out, uint32_t(int16_t(sample * 9000)) & 0xffff, 2);
    }
    // A file that could not be opened leaves the stream failed through all the writes, so this one
    // test at the end reports it.
    return bool(out);
}

}  // namespace demo
