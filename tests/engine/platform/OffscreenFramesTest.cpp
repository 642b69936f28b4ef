// Frames drawn through the desktop frame loop without a display: each frame's drawing must
// really be carried out, not queued in the driver for a swap that never shows anything.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/platform/DesktopApplication.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

constexpr int kFrames = 480;
// Memory settles within the first frames (shader compilation, driver buffers).
constexpr int kWarmUpFrames = 60;
constexpr long kMaxGrowthBytes = 4L << 20;

// AddressSanitizer holds freed memory in its quarantine, so the resident size grows there anyway.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMemoryIsMeasurable = false;
#else
constexpr bool kMemoryIsMeasurable = true;
#endif
#else
constexpr bool kMemoryIsMeasurable = true;
#endif

long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

// A screenful of overlapping translucent layers, so every frame gives the driver real work.
class LayeredScreen : public DesktopApplication {
public:
    bool applicationDidFinishLaunching() override {
        GLView* view = Director::getInstance().getOpenGLView();
        const Size frame = view->getFrameSize();
        view->setDesignResolutionSize(frame.width, frame.height, ResolutionPolicy::SHOW_ALL);
        IntrusivePtr<Scene> scene = Scene::create();
        for (int i = 0; i < 24; ++i) {
            IntrusivePtr<LayerColor> layer =
                LayerColor::create(Color4B(uint8_t(i * 10), 80, uint8_t(255 - i * 10), 40), frame.width, frame.height);
            layer->setPosition(float(i), float(i % 8));
            scene->addChild(layer);
        }
        Director::getInstance().runWithScene(scene);
        return true;
    }
};

TEST(OffscreenFrames, ManyFramesDoNotPileUpInTheDriver) {
    LayeredScreen app;
    DesktopApplication::Options options;
    options.window.width = 320;
    options.window.height = 180;
    options.window.vsync = false;
    options.frames = kFrames;
    long settled = 0, last = 0;
    options.onFrameDrawn = [&](int frame) {
        if (frame == kWarmUpFrames) settled = residentBytes();
        if (frame == kFrames - 1) last = residentBytes();
    };
    ASSERT_EQ(app.run(options), 0);
    Director::getInstance().reset();
    if (!kMemoryIsMeasurable) GTEST_SKIP() << "the sanitizer's quarantine keeps freed memory resident";
    EXPECT_LT(last - settled, kMaxGrowthBytes) << "grew by " << (last - settled) / 1024 << " KiB over "
                                               << kFrames - 1 - kWarmUpFrames << " frames";
}

}  // namespace
}  // namespace engine
