// The desktop shell's input: the mouse as one finger, a pinch emulated with the right
// button, and real touch fingers, fed as SDL events through a few offscreen frames.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/platform/DesktopApplication.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Records every touch phase as "<phase><id>" and the fingers' locations at their start.
class InputRecorder : public DesktopApplication {
public:
    // Takes the events by value and moves them in, so a test can pass a braced list of
    // temporaries.
    explicit InputRecorder(std::vector<SDL_Event> events) : m_events(std::move(events)) {}

    bool applicationDidFinishLaunching() override {
        GLView* view = Director::getInstance().getOpenGLView();
        // The design takes the frame's own size, so one window pixel is one design unit and a
        // start at event position 100 is compared with 100.
        view->setDesignResolutionSize(view->getFrameSize().width, view->getFrameSize().height, ResolutionPolicy::SHOW_ALL);
        IntrusivePtr<Scene> scene = Scene::create();
        IntrusivePtr<EventListenerTouchAllAtOnce> listener = EventListenerTouchAllAtOnce::create();
        // The outer lambda makes one callback per phase letter. The inner one copies phase and the
        // recorder's pointer, because it is called in later frames, long after this method has
        // returned.
        auto record = [this](char phase) {
            return [this, phase](const std::vector<Touch*>& touches, Event*) {
                for (Touch* touch : touches) {
                    // The char joins a std::string here, so 'b' and finger 10 give "b10 ". The
                    // trailing space belongs to the expected texts.
                    phases += phase + std::to_string(touch->getID()) + " ";
                    if (phase == 'b') starts.push_back(touch->getLocation());
                }
            };
        };
        listener->onTouchesBegan = record('b');
        listener->onTouchesMoved = record('m');
        listener->onTouchesEnded = record('e');
        Director::getInstance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
        // The events go out once the scene runs, so that its listener hears them.
        scene->scheduleOnce([this](float) {
            // SDL_PushEvent copies the event into SDL's queue in the order given, so a press comes
            // before its motion and release.
            for (SDL_Event& event : m_events) SDL_PushEvent(&event);
        }, 0, "inject");
        Director::getInstance().runWithScene(scene);
        return true;
    }

    std::string phases;
    std::vector<Vec2> starts;

private:
    // Kept as a member because launching only schedules the injection; the events are read when
    // the first step runs.
    std::vector<SDL_Event> m_events;
};

// Fields not set here stay 0. That leaves the source different from SDL_TOUCH_MOUSEID, so the
// event counts as a real mouse and not as one made up from touch.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// The button mask stays 0, so a drag is known only from the button press sent before it.
SDL_Event mouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window: x 0.25 in a window 400 wide is 100.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// Four frames leave room for the injection in the first step and for the touches it causes. The
// director is shared by the whole process and its scene's listener points into app, so it is reset
// while app is still alive.
std::string runWith(InputRecorder& app) {
    DesktopApplication::Options options;
    options.window.width = 400;
    options.window.height = 300;
    options.frames = 4;
    EXPECT_EQ(app.run(options), 0);
    Director::getInstance().reset();
    return app.phases;
}

TEST(DesktopInput, MouseIsOneFingerWithAStableId) {
    InputRecorder app({mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100), mouseMotion(120, 100),
                       mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 120, 100)});
    EXPECT_EQ(runWith(app), "b0 m0 e0 ");
}

TEST(DesktopInput, RightButtonDragPinchesWithAnEmulatedFingerStartingApart) {
    InputRecorder app({mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 100), mouseMotion(90, 100),
                       mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 90, 100)});
    // Each right-button event yields two touches, finger 0 and finger 1, reported in pairs.
    EXPECT_EQ(runWith(app), "b0 b1 m0 m1 e0 e1 ");
    ASSERT_EQ(app.starts.size(), 2u);
    Vec2 gap = app.starts[1] - app.starts[0];
    // The length of the gap is checked and not its direction, with one unit of tolerance.
    EXPECT_NEAR(std::hypot(gap.x, gap.y), DesktopApplication::PINCH_START_DISTANCE, 1);
}

TEST(DesktopInput, TheInputListenerHearsEveryInputBeforeTheStepOfItsFrame) {
    InputRecorder app({mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 100), mouseMotion(90, 100),
                       mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 90, 100)});
    DesktopApplication::Options options;
    options.window.width = 400;
    options.window.height = 300;
    options.frames = 4;
    // Each input is marked with the number of steps begun when it came.
    int steps = 0;
    std::vector<std::pair<int, InputInjector::Input::Kind>> heard;
    // Stores the step count at the moment of hearing. An input heard only after the second step
    // had begun would carry 2 instead of 1.
    options.onInput = [&heard, &steps](const InputInjector::Input& input) { heard.push_back({steps, input.kind}); };
    options.beforeStep = [&steps] { ++steps; };
    EXPECT_EQ(app.run(options), 0);
    Director::getInstance().reset();
    using Kind = InputInjector::Input::Kind;
    // The events go out in the first step and are polled before the second.
    const std::vector<std::pair<int, Kind>> expected{{1, Kind::TouchesBegan}, {1, Kind::TouchesMoved}, {1, Kind::TouchesEnded}};
    // Three inputs and not six: both fingers of the pinch travel in one input per phase.
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(steps, 4);
}

TEST(DesktopInput, PinchCentreKeepsBothFingersInsideTheDesign) {
    const Size design(400, 300);
    // Presses near the left and right edges leave room for the second finger on one side only; the
    // third press is in the middle of the width.
    for (Vec2 press : {Vec2(5, 150), Vec2(395, 150), Vec2(200, 10)}) {
        Vec2 centre = DesktopApplication::pinchCentreFor(press, design);
        Vec2 other = DesktopApplication::emulatedFinger(centre, press);
        EXPECT_GE(other.x, 0) << press.x;
        EXPECT_LE(other.x, design.width) << press.x;
        // The absolute value leaves the side open, and the range checks above settle it near an
        // edge. The whole start distance must lie along x.
        EXPECT_FLOAT_EQ(std::abs(other.x - press.x), DesktopApplication::PINCH_START_DISTANCE) << press.x;
    }
}

TEST(DesktopInput, RealTouchFingersBecomeTouchesOfTheirOwn) {
    InputRecorder app({finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f), finger(SDL_FINGERDOWN, 78, 0.75f, 0.5f),
                       finger(SDL_FINGERMOTION, 78, 0.7f, 0.5f), finger(SDL_FINGERUP, 77, 0.25f, 0.5f),
                       finger(SDL_FINGERUP, 78, 0.7f, 0.5f)});
    // SDL's ids 77 and 78 become 10 and 11, apart from the mouse's 0 and 1. Finger 78 keeps 11
    // after 77 has lifted.
    EXPECT_EQ(runWith(app), "b10 b11 m11 e10 e11 ");
    ASSERT_EQ(app.starts.size(), 2u);
    EXPECT_NEAR(app.starts[0].x, 100, 2);
    // Half of 300 is 150 whichever way the y axis points, so this does not test a flip.
    EXPECT_NEAR(app.starts[0].y, 150, 2);
}

}  // namespace
}  // namespace engine
