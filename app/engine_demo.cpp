// The engine's demo: a scene of coloured layers, a batched grid of squares and a clipped
// strip, shown in a window, or rendered offscreen for a number of frames and captured.
//
//   engine_demo [--frames N] [--screenshot file.png] [--data folder]
//
// Without a display (SDL_VIDEODRIVER=offscreen) and without --frames it renders 120 frames
// and writes engine-demo.png into the current folder.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/ContextGLView.h"
#include "engine/DesktopApplication.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

namespace {

using namespace engine;

// A node whose children are drawn only inside its content rectangle (in design points).
class ClipStrip : public Node {
public:
    static IntrusivePtr<ClipStrip> create() { return make_intrusive<ClipStrip>(); }
    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override {
        if (!renderer || !isVisible()) return;
        GLView* view = Director::getInstance().getOpenGLView();
        Rect box = AffineTransform(parentTransform * getNodeToParentTransform()).apply(Rect(Vec2::ZERO, getContentSize()));
        renderer->addCustomCommand(getGlobalZOrder(), [view, box] {
            view->setScissorInPoints(box.origin.x, box.origin.y, box.size.width, box.size.height);
            view->setScissorEnabled(true);
        });
        Node::visit(renderer, parentTransform, parentFlags);
        renderer->addCustomCommand(getGlobalZOrder(), [view] { view->setScissorEnabled(false); });
    }
};

class DemoApplication : public DesktopApplication {
public:
    bool applicationDidFinishLaunching() override {
        Director& director = Director::getInstance();
        GLView* view = director.getOpenGLView();
        // Height 768; width follows the window's shape, at most 1366.
        Size frame = view->getFrameSize();
        float width = std::min(1366.f, frame.width / std::max(1.f, frame.height) * 768);
        view->setDesignResolutionSize(width, 768, ResolutionPolicy::SHOW_ALL);
        getRenderer().setClearColor(Color4F(0, 0, 0, 1));
        director.runWithScene(buildScene(Size(width, 768)));
        return true;
    }
    void applicationDidEnterBackground() override { engine::log("demo: in the background"); }
    void applicationWillEnterForeground() override { engine::log("demo: back in the foreground"); }

private:
    static IntrusivePtr<Scene> buildScene(const Size& size) {
        IntrusivePtr<Scene> scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(30, 34, 52, 255), size.width, size.height));
        // One batch: a grid of squares tinted across the screen.
        IntrusivePtr<Node> grid = Node::create();
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 16; ++col) {
                auto square = LayerColor::create(Color4B(uint8_t(60 + col * 12), uint8_t(80 + row * 20), 200, 255), 30, 30);
                square->setPosition(60 + col * 40.f, 300 + row * 40.f);
                grid->addChild(square);
            }
        scene->addChild(grid);
        // A spinning, half-transparent square above the grid.
        IntrusivePtr<LayerColor> spinner = LayerColor::create(Color4B(255, 190, 0, 170), 160, 160);
        spinner->setIgnoreAnchorPointForPosition(false);
        spinner->setAnchorPoint(Vec2(0.5f, 0.5f));
        spinner->setPosition(size.width - 220, 460);
        spinner->schedule([s = spinner.get()](float dt) { s->setRotation(s->getRotation() + 30 * dt); }, "spin");
        scene->addChild(spinner, 1);
        // A strip clipped to its box, its content sliding sideways.
        IntrusivePtr<ClipStrip> strip = ClipStrip::create();
        strip->setContentSize(Size(600, 120));
        strip->setPosition(60, 100);
        scene->addChild(strip, 2);
        IntrusivePtr<Node> content = Node::create();
        for (int i = 0; i < 12; ++i) {
            auto tile = LayerColor::create(Color4B(uint8_t(200 - i * 12), 60, uint8_t(80 + i * 14), 255), 90, 100);
            tile->setPosition(i * 110.f, 10);
            content->addChild(tile);
        }
        content->schedule([c = content.get()](float dt) { c->setPositionX(std::fmod(c->getPositionX() - 60 * dt, 660.f)); }, "slide");
        strip->addChild(content);
        return scene;
    }
};

bool isOffscreen() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && std::strcmp(driver, "offscreen") == 0;
}

}  // namespace

int main(int argc, char** argv) {
    DemoApplication app;
    DesktopApplication::Options options;
    options.window.title = "Brakmoor engine demo";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--frames" && hasValue) {
            options.frames = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshotPath = argv[++i];
        } else if (arg == "--data" && hasValue) {
            ++i;  // The demo brings everything it shows.
        } else {
            std::fprintf(stderr, "usage: engine_demo [--frames N] [--screenshot file.png] [--data folder]\n");
            return 2;
        }
    }
    if (isOffscreen() && options.frames == 0) {
        options.frames = 120;
        if (options.screenshotPath.empty()) options.screenshotPath = "engine-demo.png";
    }
    int status = app.run(options);
    if (status == 0 && !options.screenshotPath.empty())
        engine::log("engine demo: screenshot written to %s", options.screenshotPath.c_str());
    Director::getInstance().reset();
    return status;
}
