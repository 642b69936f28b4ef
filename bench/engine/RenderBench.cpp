// CPU time per frame and draw calls per frame offscreen: tree visit, queueing, batching, GL
// submission and the wait for the frame, for colour quads, atlas sprites and labels; the
// renderer's own CPU time on the workload of the bare sprite-batcher floor; and the time to
// rasterise a glyph atlas.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "engine/platform/GLWindow.h"
#include "engine/render/ContextGLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/Label.h"

namespace {

using namespace engine;

const std::string SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// An offscreen window of the default size with a view and a renderer ready to draw.
struct OffscreenTarget {
    GLWindow window;
    ContextGLView view;
    Renderer renderer;

    bool open() {
        GLWindow::Options options;
        options.vsync = false;
        if (!window.open(options)) return false;
        view.setFrameSize(window.getDrawableSize());
        return renderer.initGL();
    }
};

// Draws the scene once per iteration; moving it makes every world transform be recomputed,
// as in a busy battle.
void runFrames(benchmark::State& state, OffscreenTarget& target, Scene* scene) {
    for (auto _ : state) {
        scene->setPositionX(scene->getPositionX() == 0 ? 1.f : 0.f);
        target.renderer.drawScene(scene, target.view);
        glFinish();
    }
    state.counters["draw_calls"] = double(target.renderer.getDrawCalls());
}

void BM_RenderQuadsOfOneTexture(benchmark::State& state) {
    OffscreenTarget target;
    if (!target.open()) {
        state.SkipWithError("no GL window");
        return;
    }
    IntrusivePtr<Scene> scene = Scene::create();
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto quad = LayerColor::create(Color4B(uint8_t(i), 128, 200, 200), 16, 16);
        quad->setPosition(float(i * 7 % 1350), float(i * 13 % 750));
        quad->setRotation(float(i % 360));
        scene->addChild(quad);
    }
    runFrames(state, target, scene);
    scene = nullptr;
    Director::getInstance().reset();
}
BENCHMARK(BM_RenderQuadsOfOneTexture)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// A 256×256 atlas of 64 frames of 32×32, each a different grey.
std::vector<IntrusivePtr<SpriteFrame>> atlasFrames() {
    std::vector<uint8_t> pixels(256 * 256 * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        size_t x = (i / 4) % 256, y = (i / 4) / 256;
        uint8_t shade = uint8_t((x / 32 + y / 32 * 8) * 4);
        pixels[i] = pixels[i + 1] = pixels[i + 2] = shade;
        pixels[i + 3] = 255;
    }
    IntrusivePtr<Texture2D> texture = make_intrusive<Texture2D>();
    texture->initWithPixels(std::move(pixels), 256, 256, true);
    std::vector<IntrusivePtr<SpriteFrame>> frames;
    for (int f = 0; f < 64; ++f)
        frames.push_back(SpriteFrame::createWithTexture(texture, Rect(float(f % 8 * 32), float(f / 8 * 32), 32, 32)));
    return frames;
}

void BM_RenderAtlasSprites(benchmark::State& state) {
    OffscreenTarget target;
    if (!target.open()) {
        state.SkipWithError("no GL window");
        return;
    }
    std::vector<IntrusivePtr<SpriteFrame>> frames = atlasFrames();
    IntrusivePtr<Scene> scene = Scene::create();
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i) {
        IntrusivePtr<Sprite> sprite = Sprite::createWithSpriteFrame(frames[size_t(i) % frames.size()]);
        sprite->setPosition(float(i * 7 % 1350), float(i * 13 % 750));
        sprite->setRotation(float(i % 360));
        sprite->setScale(0.5f);
        scene->addChild(sprite);
    }
    runFrames(state, target, scene);
    scene = nullptr;
    Director::getInstance().reset();
}
BENCHMARK(BM_RenderAtlasSprites)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The bare batcher's workload, drawn through the engine: a 2048×2048 atlas of 32×32 cells of
// 64×64 (each a disc with a soft edge, straight alpha), N sprites of those cells at the same
// pseudo-random integer places and light tints, alpha blending on a 1366×768 target.
namespace floor_workload {

constexpr int kTarget[2] = {1366, 768};
constexpr int kAtlasSide = 2048;
constexpr int kCell = 64;
constexpr int kCellsPerRow = kAtlasSide / kCell;
constexpr int kWarmUpFrames = 30;

IntrusivePtr<Texture2D> atlas() {
    std::vector<uint8_t> pixels(size_t(kAtlasSide) * kAtlasSide * 4);
    for (int y = 0; y < kAtlasSide; ++y)
        for (int x = 0; x < kAtlasSide; ++x) {
            const int cell = (y / kCell) * kCellsPerRow + x / kCell;
            const float dx = float(x % kCell) - 31.5f, dy = float(y % kCell) - 31.5f;
            const float radius = 16.0f + float(cell % 16);
            const float alpha = std::clamp(radius - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            uint8_t* p = &pixels[(size_t(y) * kAtlasSide + size_t(x)) * 4];
            p[0] = uint8_t(64 + cell * 37 % 192);
            p[1] = uint8_t(64 + cell * 91 % 192);
            p[2] = uint8_t(64 + cell * 53 % 192);
            p[3] = uint8_t(alpha * 255);
        }
    IntrusivePtr<Texture2D> texture = make_intrusive<Texture2D>();
    texture->initWithPixels(std::move(pixels), kAtlasSide, kAtlasSide, false);
    return texture;
}

// The floor's places count rows from the top; the engine's from the bottom.
IntrusivePtr<Scene> scene(Texture2D* texture, int count) {
    IntrusivePtr<Scene> scene = Scene::create();
    uint32_t seed = 12345u + uint32_t(count);
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int i = 0; i < count; ++i) {
        const float x = float(next() % uint32_t(kTarget[0] - kCell));
        const float top = float(next() % uint32_t(kTarget[1] - kCell));
        const uint32_t cell = next() % uint32_t(kCellsPerRow * kCellsPerRow);
        const uint32_t tint = (next() & 0x3f3f3fu) | 0xc0c0c0u;
        const Rect region(float(cell % kCellsPerRow * kCell), float(cell / kCellsPerRow * kCell), kCell, kCell);
        IntrusivePtr<Sprite> sprite = Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(texture, region));
        sprite->setAnchorPoint(Vec2::ZERO);
        sprite->setPosition(x, float(kTarget[1] - kCell) - top);
        sprite->setColor(Color3B(uint8_t(tint), uint8_t(tint >> 8), uint8_t(tint >> 16)));
        scene->addChild(sprite);
    }
    return scene;
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + ptrdiff_t(values.size() / 2), values.end());
    return values[values.size() / 2];
}

}  // namespace floor_workload

// The renderer's CPU time on the drawing thread per frame (clear, tree visit, quads, upload,
// draw calls), without the wait for the rasteriser: the floor's `cpu` column. Every frame
// still finishes and swaps, as the floor's do, so the driver never queues frames, but with
// the timers paused. The CPU column is the mean frame, the `cpu_ms` counter the median.
void BM_RenderLikeFloor(benchmark::State& state) {
    using namespace floor_workload;
    OffscreenTarget target;
    if (!target.open()) {
        state.SkipWithError("no GL window");
        return;
    }
    IntrusivePtr<Texture2D> texture = atlas();
    IntrusivePtr<Scene> root = scene(texture.get(), int(state.range(0)));
    auto finish = [&target] {
        glFinish();
        target.window.swapBuffers();
    };
    for (int i = 0; i < kWarmUpFrames; ++i) {
        target.renderer.drawScene(root.get(), target.view);
        finish();
    }
    std::vector<double> cpu;
    for (auto _ : state) {
        const double start = threadCpuMs();
        target.renderer.drawScene(root.get(), target.view);
        cpu.push_back(threadCpuMs() - start);
        state.PauseTiming();
        finish();
        state.ResumeTiming();
    }
    state.counters["cpu_ms"] = median(cpu);
    state.counters["draw_calls"] = double(target.renderer.getDrawCalls());
    root = nullptr;
    Director::getInstance().reset();
}
BENCHMARK(BM_RenderLikeFloor)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The engine's own share of BM_RenderLikeFloor, without GL: tree visit, quads and the plan
// of the draw calls. The floor spends about 4 ns a sprite writing its vertices.
void BM_QueueLikeFloor(benchmark::State& state) {
    using namespace floor_workload;
    IntrusivePtr<Texture2D> texture = atlas();
    IntrusivePtr<Scene> root = scene(texture.get(), int(state.range(0)));
    ContextGLView view;
    view.setFrameSize(Size(float(kTarget[0]), float(kTarget[1])));
    Renderer renderer;
    for (auto _ : state) renderer.drawScene(root.get(), view);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    root = nullptr;
    Director::getInstance().reset();
}
BENCHMARK(BM_QueueLikeFloor)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_RenderLabels(benchmark::State& state) {
    OffscreenTarget target;
    if (!target.open()) {
        state.SkipWithError("no GL window");
        return;
    }
    IntrusivePtr<Scene> scene = Scene::create();
    for (int i = 0; i < 200; ++i) {
        IntrusivePtr<Label> label = Label::createWithTTF({SANS, 16}, "Gold " + std::to_string(i * 37) + " wave " + std::to_string(i % 12));
        label->setPosition(float(80 + i % 10 * 125), float(20 + i / 10 * 36));
        scene->addChild(label);
    }
    runFrames(state, target, scene);
    scene = nullptr;
    Label::clearFontCaches();
    Director::getInstance().reset();
}
BENCHMARK(BM_RenderLabels)->Unit(benchmark::kMillisecond);

// Opening a 48-point face and rasterising its printable ASCII characters into a fresh atlas.
void BM_BuildGlyphAtlas48(benchmark::State& state) {
    std::string characters;
    for (char c = 32; c < 127; ++c) characters += c;
    for (auto _ : state) {
        Label::clearFontCaches();
        GlyphAtlas* atlas = GlyphAtlas::get(SANS, 48);
        if (!atlas) {
            state.SkipWithError("no font");
            return;
        }
        atlas->addGlyphs(characters);
        state.counters["pages"] = double(atlas->getPageCount());
    }
    Label::clearFontCaches();
}
BENCHMARK(BM_BuildGlyphAtlas48)->Unit(benchmark::kMillisecond);

}  // namespace
