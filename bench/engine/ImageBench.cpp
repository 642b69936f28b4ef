// Atlas loading: decoding a 2048×2048 PNG atlas and reading a frame list of 500 pictures.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/FrameListReader.h"
#include "engine/sprites/SpriteFrameCache.h"

using namespace engine;

namespace {

// Measures the two halves of loading an atlas: turning PNG bytes into pixels and then a texture,
// and turning frame list text into parsed frames and then a filled cache. The inputs are generated
// in memory, so no file access is timed. Each is built on first use and kept for the whole run,
// and the benchmarks fetch it before their loops start.
constexpr int ATLAS_SIDE = 2048;
constexpr int FRAME_COUNT = 500;

// An atlas-like picture: 64-pixel cells of shaded shapes on transparent ground, with some
// per-pixel grain so it compresses like drawn art rather than flat colour.
const std::vector<uint8_t>& atlasPng() {
    static const std::vector<uint8_t> png = [] {
        std::vector<uint8_t> pixels(size_t(ATLAS_SIDE) * ATLAS_SIDE * 4);
        // A fixed start and wrapping unsigned arithmetic give the same picture on every run, so
        // timings compare.
        uint32_t grain = 12345;
        for (int y = 0; y < ATLAS_SIDE; ++y) {
            for (int x = 0; x < ATLAS_SIDE; ++x) {
                grain = grain * 1103515245u + 12345u;
                // Offsets from the cell's centre run from -32 to 31. Pixel 32 gives 0, inside the
                // circle of radius 28; the corner gives 1024 + 1024 = 2048, over 784, so outside.
                const int cx = x % 64 - 32, cy = y % 64 - 32;
                const bool inside = cx * cx + cy * cy < 28 * 28;
                uint8_t* p = &pixels[(size_t(y) * ATLAS_SIDE + size_t(x)) * 4];
                // The cast wraps on purpose-free arithmetic: at x = 2047 the shade is 255, and a
                // grain of 15 makes 270, stored as 14.
                p[0] = uint8_t(x / 8 + (grain >> 28));
                p[1] = uint8_t(y / 8 + (grain >> 29));
                p[2] = uint8_t((x + y) / 16);
                // Only alpha is cleared outside the circle; the colour and its grain stay in the
                // transparent pixels.
                p[3] = inside ? 255 : 0;
            }
        }
        IntrusivePtr<Image> image = Image::create();
        image->initWithRawData(std::move(pixels), ATLAS_SIDE, ATLAS_SIDE);
        return image->encodePng();
    }();
    return png;
}

const std::string& frameListText() {
    static const std::string text = [] {
        std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                          "<key>frames</key>\n<dict>\n";
        for (int i = 0; i < FRAME_COUNT; ++i) {
            // Cells go 32 to a row, which fills the 2048-pixel width. Frame 499 lands at x = 19 *
            // 64 = 1216, y = 15 * 64 = 960, still inside the atlas.
            const int x = (i % 32) * 64, y = (i / 32) * 64;
            out += "<key>unit_" + std::to_string(i) + ".png</key>\n<dict>\n"
                   "<key>frame</key><string>{{" + std::to_string(x) + "," + std::to_string(y) + "},{60,58}}</string>\n"
                   "<key>offset</key><string>{1,-2}</string>\n"
                   "<key>rotated</key>" + std::string(i % 3 == 0 ? "<true/>" : "<false/>") + "\n"
                   "<key>sourceSize</key><string>{64,64}</string>\n</dict>\n";
        }
        out += "</dict>\n<key>metadata</key>\n<dict><key>textureFileName</key><string>units.png</string></dict>\n"
               "</dict>\n</plist>\n";
        return out;
    }();
    return text;
}

void BM_DecodeAtlasPng2048(benchmark::State& state) {
    const std::vector<uint8_t>& png = atlasPng();
    for (auto _ : state) {
        // A new image per pass, so its creation and release are timed with the decoding.
        IntrusivePtr<Image> image = Image::create();
        bool ok = image->initWithImageData(png.data(), png.size());
        benchmark::DoNotOptimize(ok);
    }
    state.counters["png_bytes"] = double(png.size());
}
BENCHMARK(BM_DecodeAtlasPng2048)->Unit(benchmark::kMillisecond);

// Decoding plus what the texture cache adds: the copy and the premultiplication.
void BM_AtlasPngToTexture2048(benchmark::State& state) {
    const std::vector<uint8_t>& png = atlasPng();
    for (auto _ : state) {
        IntrusivePtr<Image> image = Image::create();
        image->initWithImageData(png.data(), png.size());
        IntrusivePtr<Texture2D> texture = make_intrusive<Texture2D>();
        bool ok = texture->initWithImage(image);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_AtlasPngToTexture2048)->Unit(benchmark::kMillisecond);

void BM_ParseFrameList500(benchmark::State& state) {
    const std::string& text = frameListText();
    for (auto _ : state) {
        auto list = FrameListReader::parse(text, "units.plist");
        benchmark::DoNotOptimize(list);
    }
    state.counters["list_bytes"] = double(text.size());
}
BENCHMARK(BM_ParseFrameList500)->Unit(benchmark::kMicrosecond);

// Parsing and filling a private frame cache, as the image manager does per atlas.
void BM_FrameCacheFromList500(benchmark::State& state) {
    const std::string& text = frameListText();
    IntrusivePtr<Texture2D> texture = make_intrusive<Texture2D>();
    // One pixel is enough to stand for the atlas here, and it is made before the loop so that its
    // cost stays out of the figure.
    texture->initWithPixels(std::vector<uint8_t>(4), 1, 1, true);
    for (auto _ : state) {
        // An empty cache per pass keeps names from the last one from changing the work; its
        // destruction is timed too.
        SpriteFrameCache cache;
        bool ok = cache.addSpriteFramesWithFileContent(text, texture);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_FrameCacheFromList500)->Unit(benchmark::kMicrosecond);

}  // namespace
