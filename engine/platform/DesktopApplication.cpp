/*
 * Opens the window and drives the game from one loop. Each iteration drains the SDL events, runs
 * applicationLoopIteration and then, unless minimised, steps the director and either draws and
 * swaps or only walks the scene. Event handlers turn mouse and touch positions into design points
 * with toDesign and pass them to m_input; quitting, minimising and screenshot requests only set
 * flags that the loop and drawFrame read later. Once the window is open, every return from run
 * goes through uninstallServices.
 */
#include "engine/platform/DesktopApplication.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <ctime>

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SdlAudioPlayer.h"
#include "engine/core/Log.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/ContextGLView.h"
#include "engine/render/FrameCapture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Serves both as the step of fixed-step runs and as the time budget of a frame when the loop is
// capped without vsync.
constexpr float FIXED_STEP = 1.f / 60;

bool isOffscreen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL returns null while no video driver is initialised, which counts as not offscreen.
    return driver && std::strcmp(driver, "offscreen") == 0;
}

}  // namespace

DesktopApplication::DesktopApplication() = default;
DesktopApplication::~DesktopApplication() = default;

int DesktopApplication::run(const Options& options) {
    // Touches arrive as touches; SDL's mouse copies of them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (!m_window.open(options.window)) return 1;
    installServices();
    auto view = std::make_unique<ContextGLView>();
    m_view = view.get();
    Director& director = Director::getInstance();
    director.setOpenGLView(std::move(view));
    director.setRenderer(&m_renderer);
    // Needs m_view, and must come before launching, because the first scene is built against the
    // view's frame size.
    updateFrameSize();
    m_input = std::make_unique<InputInjector>();
    m_input->setListener(options.onInput);
    // The order matters: applicationDidFinishLaunching is not called at all when the renderer
    // fails to start.
    if (!m_renderer.initGL() || !applicationDidFinishLaunching()) {
        uninstallServices();
        return 1;
    }

    const bool fixedFrames = options.frames > 0;
    const bool fixedStep = fixedFrames || options.fixedStep;
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    uint64_t last = SDL_GetPerformanceCounter();
    for (int frame = 0; !m_quit && !director.isEnded() && (!fixedFrames || frame < options.frames); ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handleEvent(event);
        applicationLoopIteration();
        uint64_t now = SDL_GetPerformanceCounter();
        // A stall of 2.5 s advances the game by 0.1 s only; the rest of the time is dropped, not
        // caught up later.
        float dt = std::clamp(float(double(now - last) / double(frequency)), 0.f, MAX_FRAME_STEP);
        // Updated before the background check, so time spent minimised does not pile up into the
        // first step after restoring.
        last = now;
        if (m_background) {
            // Keeps a minimised window from spinning the processor while events and
            // applicationLoopIteration still get their turn about 20 times a second.
            SDL_Delay(50);
            continue;
        }
        if (options.beforeStep) options.beforeStep();
        director.tick(fixedStep ? FIXED_STEP : dt);
        // Frames count from 0, so with 3 frames the last one is number 2.
        const bool lastFrame = fixedFrames && frame + 1 == options.frames;
        const bool captured = lastFrame && !options.screenshotPath.empty();
        // Asked on every frame, also on one that is drawn anyway.
        const bool wanted = !options.drawsFrame || options.drawsFrame(frame);
        if (!wanted && !captured) {
            walkFrame();
            continue;
        }
        drawFrame();
        if (options.onFrameDrawn) options.onFrameDrawn(frame);
        // Has to precede swapBuffers, after which the back buffer's contents are undefined.
        if (captured && !saveScreenshot(options.screenshotPath)) {
            uninstallServices();
            return 1;
        }
        m_window.swapBuffers();
        // Without vsync, cap the loop at 60 frames a second.
        if (!m_window.hasVsync() && !fixedStep) {
            // Measured from the timestamp taken before the step. If stepping and drawing took 5
            // ms, 11.67 ms remain and the cast rounds the delay down to 11.
            double spent = double(SDL_GetPerformanceCounter() - now) / double(frequency);
            if (spent < FIXED_STEP) SDL_Delay(Uint32((FIXED_STEP - spent) * 1000));
        }
    }
    // The renderer is a member of this object while the director is a singleton, so the director
    // must not keep the pointer.
    director.setRenderer(nullptr);
    uninstallServices();
    return 0;
}

void DesktopApplication::installServices() {
    // Without a player from create, the current AudioPlayer instance is left as it is and the game
    // goes on.
    if (std::unique_ptr<SdlAudioPlayer> player = SdlAudioPlayer::create()) AudioPlayer::setInstance(std::move(player));
    // Offscreen there is nobody to click a dialog away: message boxes stay log lines.
    if (isOffscreen()) return;
    SDL_Window* window = m_window.getSDLWindow();
    // The handler captures the bare window pointer, so it must be removed before the window goes
    // away. A dialog that cannot be shown falls back to the log.
    setMessageBoxHandler([window](const std::string& text, const std::string& title) {
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), window) != 0)
            log("MessageBox [%s]: %s", title.c_str(), text.c_str());
    });
}

void DesktopApplication::uninstallServices() {
    setMessageBoxHandler(nullptr);
    AudioPlayer::setInstance(nullptr);
}

Vec2 DesktopApplication::pinchCentreFor(const Vec2& press, const Size& design) {
    float half = PINCH_START_DISTANCE / 2;
    // On a design 1000 wide, a press at x 700 puts the centre at 620 and the emulated finger at
    // 540, 160 away. A press at 300 gives 380 and 460. The exact middle counts as the left half.
    return press + Vec2(press.x > design.width / 2 ? -half : half, 0);
}

void DesktopApplication::drawFrame() {
    Director& director = Director::getInstance();
    // Returning here leaves a screenshot request pending until a frame is really drawn.
    if (!director.isAnimating()) return;
    m_renderer.drawScene(director.getRunningScene(), *m_view);
    if (m_screenshotRequested) {
        m_screenshotRequested = false;
        // The counter keeps two screenshots taken within the same second from sharing a name.
        std::string path = "brakmoor-screenshot-" + std::to_string(std::time(nullptr)) + "-" +
                           std::to_string(++m_screenshotCount) + ".png";
        if (saveScreenshot(path)) log("screenshot written to %s", path.c_str());
    }
}

void DesktopApplication::walkFrame() {
    Director& director = Director::getInstance();
    Scene* scene = director.getRunningScene();
    // As drawScene walks it, with nothing to draw on: children are put in their order and
    // transforms brought up to date, which the game reads between frames.
    if (director.isAnimating() && scene) scene->visit(nullptr, AffineTransform::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
}

bool DesktopApplication::saveScreenshot(const std::string& path) {
    Size frame = m_window.getDrawableSize();
    return FrameCapture::savePNG(FrameCapture::readFrame(int(frame.width), int(frame.height)), path);
}

void DesktopApplication::updateFrameSize() {
    Size frame = m_window.getDrawableSize();
    // An empty drawable keeps the last usable frame size.
    if (frame.width > 0 && frame.height > 0) m_view->setFrameSize(frame);
}

Vec2 DesktopApplication::toDesign(int x, int y) const {
    // Mouse coordinates are in window units, which differ from pixels on high-density screens.
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(m_window.getSDLWindow(), &windowW, &windowH);
    Size frame = m_window.getDrawableSize();
    // With a window 800 wide and a drawable of 1600, the scale is 2 and x 100 becomes frame pixel
    // 200. A zero window size falls back to 1 instead of dividing by zero.
    float sx = windowW > 0 ? frame.width / float(windowW) : 1, sy = windowH > 0 ? frame.height / float(windowH) : 1;
    return m_view->frameToDesign(Vec2(float(x) * sx, float(y) * sy));
}

void DesktopApplication::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        // The current iteration still runs to its end; the loop condition stops the next one.
        m_quit = true;
        Director::getInstance().end();
        break;
    case SDL_WINDOWEVENT: handleWindowEvent(event); break;
    case SDL_KEYDOWN: handleKey(event, true); break;
    case SDL_KEYUP: handleKey(event, false); break;
    default: handleMouse(event); break;
    }
}

void DesktopApplication::handleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: updateFrameSize(); break;
    case SDL_WINDOWEVENT_MINIMIZED:
        // The flag makes repeated minimise events harmless: each enter-background call is followed
        // by a foreground call before the next one.
        if (!m_background) applicationDidEnterBackground();
        m_background = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
        if (m_background) applicationWillEnterForeground();
        m_background = false;
        break;
    case SDL_WINDOWEVENT_CLOSE:
        m_quit = true;
        Director::getInstance().end();
        break;
    default: break;
    }
}

void DesktopApplication::handleKey(const SDL_Event& event, bool pressed) {
    SDL_Keycode key = event.key.keysym.sym;
    // Holding a key down gives one press, not a stream of them.
    if (event.key.repeat) return;
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
        if (pressed)
            m_input->keyPressed(KeyCode::BACK);
        else
            m_input->keyReleased(KeyCode::BACK);
    } else if (pressed && key == SDLK_F12) {
        // Events are handled before drawing, so the request is only noted here and drawFrame
        // fulfils it.
        m_screenshotRequested = true;
    } else if (pressed && (key == SDLK_F11 || (key == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT)))) {
        const bool wanted = !m_window.isFullScreen();
        m_window.setFullScreen(wanted);
        // Asks the window for its real state, since the switch may have failed.
        if (m_window.isFullScreen() == wanted) applicationDidSwitchFullScreen(wanted);
    }
}

void DesktopApplication::handleMouseButton(const SDL_Event& event, bool pressed) {
    Uint8 button = event.button.button;
    bool pinchButton = button == SDL_BUTTON_RIGHT || (button == SDL_BUTTON_LEFT && (SDL_GetModState() & KMOD_CTRL));
    if (button != SDL_BUTTON_LEFT && button != SDL_BUTTON_RIGHT) return;
    Vec2 mouse = toDesign(event.button.x, event.button.y);
    if (pressed) {
        // One mouse gesture at a time: a second button pressed while the finger is down starts
        // nothing.
        if (m_input->getTouch(MOUSE_FINGER)) return;
        if (!pinchButton) {
            m_input->touchBegan(MOUSE_FINGER, mouse);
            return;
        }
        m_pinchCentre = pinchCentreFor(mouse, m_view->getDesignResolutionSize());
        m_input->touchesBegan({{MOUSE_FINGER, mouse}, {EMULATED_FINGER, emulatedFinger(*m_pinchCentre, mouse)}});
        return;
    }
    // The stored centre decides, not the button or Ctrl, so letting go of Ctrl before the button
    // still ends both fingers.
    if (m_pinchCentre) {
        m_input->touchesEnded({{MOUSE_FINGER, mouse}, {EMULATED_FINGER, emulatedFinger(*m_pinchCentre, mouse)}});
        m_pinchCentre.reset();
    } else {
        m_input->touchEnded(MOUSE_FINGER, mouse);
    }
}

void DesktopApplication::handleFinger(const SDL_Event& event) {
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(m_window.getSDLWindow(), &windowW, &windowH);
    // SDL gives finger positions as fractions of the window, while toDesign expects window units:
    // 0.25 of an 800 wide window is 200.
    Vec2 location = toDesign(int(event.tfinger.x * float(windowW)), int(event.tfinger.y * float(windowH)));
    int64_t key = int64_t(event.tfinger.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        if (m_touchFingers.contains(key)) return;
        // SDL's 64-bit finger ids are mapped to small ints that count up from 10 and are not
        // reused, so the same finger pressed again gets a new id.
        m_touchFingers[key] = m_nextTouchFinger++;
        m_input->touchBegan(m_touchFingers[key], location);
        return;
    }
    auto found = m_touchFingers.find(key);
    if (found == m_touchFingers.end()) return;
    if (event.type == SDL_FINGERMOTION) {
        m_input->touchMoved(found->second, location);
    } else {
        m_input->touchEnded(found->second, location);
        m_touchFingers.erase(found);
    }
}

void DesktopApplication::handleMouse(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID) handleMouseButton(event, event.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEMOTION: {
        // Motion with no button held is dropped, as the mouse finger exists only between press and
        // release.
        if (event.motion.which == SDL_TOUCH_MOUSEID || !m_input->getTouch(MOUSE_FINGER)) break;
        Vec2 mouse = toDesign(event.motion.x, event.motion.y);
        if (m_pinchCentre)
            m_input->touchesMoved({{MOUSE_FINGER, mouse}, {EMULATED_FINGER, emulatedFinger(*m_pinchCentre, mouse)}});
        else
            m_input->touchMoved(MOUSE_FINGER, mouse);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: handleFinger(event); break;
    case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        // The wheel event's x and y are scroll amounts, so the cursor has to be asked for
        // separately.
        SDL_GetMouseState(&x, &y);
        Vec2 design = toDesign(x, y);
        // Design y grows upwards but the scroll wants it from the top: at height 640, y 600
        // becomes 40.
        float fromTop = m_view->getDesignResolutionSize().height - design.y;
        m_input->scroll(float(event.wheel.x), float(event.wheel.y), Vec2(design.x, fromTop));
        break;
    }
    default: break;
    }
}

}  // namespace engine
