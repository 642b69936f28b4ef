// The engine's demo (see DemoScene), shown in a window, or rendered offscreen for a number
// of frames and captured.
//
//   engine_demo [--frames N] [--screenshot file.png] [--data folder]
//
// Without a display (SDL_VIDEODRIVER=offscreen) and without --frames it renders 120 frames
// and writes engine-demo.png into the current folder.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "demo/DemoAssets.h"
#include "demo/DemoScene.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopApplication.h"
#include "engine/render/ContextGLView.h"
#include "engine/scene/Director.h"

namespace {

using namespace engine;

// Where the demo writes the pictures, font and sound it draws at start.
std::string assetFolder() {
    return (std::filesystem::temp_directory_path() / "brakmoor-engine-demo").string();
}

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
        demo::DemoAssets assets;
        if (!assets.build(assetFolder())) return false;
        director.runWithScene(demo::DemoScene::create(Size(width, 768), assets));
        return true;
    }
    void applicationDidEnterBackground() override {
        engine::log("demo: in the background");
        AudioPlayer::getInstance().pauseAll();
    }
    void applicationWillEnterForeground() override {
        engine::log("demo: back in the foreground");
        AudioPlayer::getInstance().resumeAll();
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
