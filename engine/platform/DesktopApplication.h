// The desktop shell of the game: opens the GL window, runs the frame loop (input, director
// step, drawing, buffer swap), maps window events to the application's lifecycle callbacks
// and takes screenshots. With SDL_VIDEODRIVER=offscreen it renders the same frames unseen.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/input/InputInjector.h"
#include "engine/platform/GLWindow.h"
#include "engine/render/Renderer.h"

union SDL_Event;

namespace engine {

class ContextGLView;

class DesktopApplication {
public:
    struct Options {
        GLWindow::Options window;
        // 0 runs until the director ends; otherwise renders this many frames with a fixed
        // 1/60 s step (for offscreen captures) and stops.
        int frames = 0;
        // Written after the last frame when not empty.
        std::string screenshotPath;
        // Steps by 1/60 s every frame even without a frame count, as fast as the machine allows.
        bool fixedStep = false;
        // Called with the frame's number after it is drawn and before the buffer swap, so
        // saveScreenshot captures it.
        std::function<void(int frame)> onFrameDrawn;
        // Asked every frame before drawing it; false steps the director and walks the scene
        // without drawing the frame (no onFrameDrawn, no buffer swap), so an unattended offscreen run that keeps a
        // few pictures does not pay for drawing the others. Unset: every frame is drawn. The
        // last frame of a counted run with a screenshotPath is drawn whatever the answer.
        std::function<bool(int frame)> drawsFrame;
        // Hears every input of the person at the window (touches, mouse, wheel, keys) as the
        // game receives it.
        InputInjector::Listener onInput;
        // Called every frame after the window's input and before the director's step, where a
        // replay puts the recorded input.
        std::function<void()> beforeStep;
    };

    // The longest step one frame may advance the game, so a stall does not jump the game ahead.
    static constexpr float MAX_FRAME_STEP = 0.1f;
    // Finger ids: the mouse is finger 0; a pinch adds the emulated finger 1; real touch
    // fingers count from 10.
    static constexpr int MOUSE_FINGER = 0, EMULATED_FINGER = 1, FIRST_TOUCH_FINGER = 10;
    // How far apart, in design points, the mouse and the emulated finger start a pinch.
    static constexpr float PINCH_START_DISTANCE = 160;

    // Where the emulated finger of a pinch is when the mouse is at `mouse`: mirrored about
    // the pinch centre.
    static Vec2 emulatedFinger(const Vec2& pinchCentre, const Vec2& mouse) { return pinchCentre * 2 - mouse; }
    // The pinch centre for a press at `press`: half the start distance towards the middle
    // of the design area, so that both fingers start on screen and apart.
    static Vec2 pinchCentreFor(const Vec2& press, const Size& design);

    DesktopApplication();
    virtual ~DesktopApplication();

    // Opens the window, calls applicationDidFinishLaunching and loops. Returns the process
    // exit status: 0, or 1 when the window cannot open, launching fails or the capture fails.
    int run(const Options& options);

    // Builds the first scene; the GL view exists and has its frame size.
    virtual bool applicationDidFinishLaunching() = 0;
    // The window was minimised / restored.
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    // Once every loop iteration after the window's events, also while minimised, where work
    // that must not wait for a drawn frame runs (callbacks from other threads, due deadlines).
    virtual void applicationLoopIteration() {}
    // The person switched the window into or out of full screen (F11, Alt+Enter); it is now
    // `fullScreen`. Not heard when the switch failed.
    virtual void applicationDidSwitchFullScreen(bool fullScreen) { (void)fullScreen; }

    // Captures the frame drawn last (before the buffer swap) to a PNG.
    bool saveScreenshot(const std::string& path);
    Renderer& getRenderer() { return m_renderer; }
    GLWindow& getWindow() { return m_window; }

private:
    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_Event& event);
    void handleKey(const SDL_Event& event, bool pressed);
    void handleMouse(const SDL_Event& event);
    void handleMouseButton(const SDL_Event& event, bool pressed);
    void handleFinger(const SDL_Event& event);
    // Installs the sound backend and the desktop message box; undone by uninstallServices.
    void installServices();
    void uninstallServices();
    void updateFrameSize();
    // Frame pixels, origin top-left, to design points, origin bottom-left.
    Vec2 toDesign(int x, int y) const;
    void drawFrame();
    // What a frame does to the scene when it is not drawn: the walk without the drawing.
    void walkFrame();

    GLWindow m_window;
    Renderer m_renderer;
    ContextGLView* m_view = nullptr;
    std::unique_ptr<InputInjector> m_input;
    // Set while a pinch is emulated with the mouse.
    std::optional<Vec2> m_pinchCentre;
    std::map<int64_t, int> m_touchFingers;
    int m_nextTouchFinger = FIRST_TOUCH_FINGER;
    bool m_background = false;
    bool m_quit = false;
    bool m_screenshotRequested = false;
    int m_screenshotCount = 0;
};

}  // namespace engine
