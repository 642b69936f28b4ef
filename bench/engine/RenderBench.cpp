// CPU time per frame and draw calls per frame offscreen: tree visit, queueing, batching, GL
// submission and the wait for the frame, for colour quads, atlas sprites and labels; and the
// time to rasterise a glyph atlas.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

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
