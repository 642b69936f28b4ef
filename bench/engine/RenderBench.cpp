// CPU time per frame and draw calls per frame when drawing many quads of one texture
// offscreen: tree visit, queueing, batching, GL submission and the wait for the frame.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include "engine/ContextGLView.h"
#include "engine/Director.h"
#include "engine/GLWindow.h"
#include "engine/LayerColor.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

namespace {

using namespace engine;

void BM_RenderQuadsOfOneTexture(benchmark::State& state) {
    GLWindow window;
    GLWindow::Options options;
    options.vsync = false;
    if (!window.open(options)) {
        state.SkipWithError("no GL window");
        return;
    }
    ContextGLView view;
    view.setFrameSize(window.getDrawableSize());
    Renderer renderer;
    renderer.initGL();
    IntrusivePtr<Scene> scene = Scene::create();
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto quad = LayerColor::create(Color4B(uint8_t(i), 128, 200, 200), 16, 16);
        quad->setPosition(float(i * 7 % 1350), float(i * 13 % 750));
        quad->setRotation(float(i % 360));
        scene->addChild(quad);
    }
    for (auto _ : state) {
        // Moving the scene makes every world transform be recomputed, as in a busy battle.
        scene->setPositionX(scene->getPositionX() == 0 ? 1.f : 0.f);
        renderer.drawScene(scene.get(), view);
        glFinish();
    }
    state.counters["draw_calls"] = double(renderer.getDrawCalls());
    scene = nullptr;
    Director::getInstance().reset();
}
BENCHMARK(BM_RenderQuadsOfOneTexture)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
