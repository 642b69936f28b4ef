// The game's application object: the fixed launch sequence, the start-up configuration macros, background and foreground, profile and screen-mode changes.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "campaign/CampaignNotices.h"
#include "campaign/CampaignRoutes.h"
#include "engine/core/IntrusivePtr.h"
#include "engine/core/Ref.h"
#include "engine/platform/DesktopApplication.h"
#include "engine/scene/Scene.h"
#include "app/GameStatistics.h"

class mlMenuItem;

class GameApplication : public engine::DesktopApplication, public engine::Ref, public CampaignRoutes {
public:
    // The design height every layout is authored for, and the widest design width.
    static constexpr float kDesignHeight = 768;
    static constexpr float kMaxDesignWidth = 1366;

    // Seeds the C library's 48-bit generator with the time and becomes the single instance.
    GameApplication();
    ~GameApplication() override;
    static GameApplication* getInstance();

    // Launches without a window, then steps the director by 1/60 s as fast as the machine
    // allows until it ends or `frames` steps are done (0: until it ends), calling `beforeStep`
    // (when given) before each step, where a window's input would come. Returns 0, or 1 when
    // there was no first scene to run.
    int runHeadless(int frames, const std::function<void()>& beforeStep = {});
    // The frame size in pixels of a run without a window (a replay's recorded one); unset, the
    // GL view keeps its own.
    void setHeadlessFrameSize(const engine::Size& pixels) { m_headlessFrameSize = pixels; }
    // The director steps by a fixed 1/60 s; the service plugin's waits then count loop
    // iterations, so a replay sees a video's outcome on the same step. runHeadless sets it.
    void setFixedStep(bool fixedStep) { m_fixedStep = fixedStep; }

    // The launch sequence, in order; false when no first scene could be made (nothing runs).
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // Runs the callbacks other threads queued for the main thread, then lets the platform
    // bridge and the service plugin act on what fell due.
    void applicationLoopIteration() override;
    // Stores the new mode where the settings window's switch stores it, for the next start.
    void applicationDidSwitchFullScreen(bool fullScreen) override;

    // Search paths: the language folder, the resource root, "generated". Runs again on every language change.
    void configurePath();
    void loadXmlValues();
    // Books the game's XML type names whose classes exist (see pendingTypeNames).
    void registration();
    void prepare();
    void initWindow();
    void initDesignResolution();
    // The title screen (or the executable's own first scene); false, with one log line, when
    // there is none, and the director is ended so that no loop waits for a scene.
    bool startScene();

    void onChangeProfile();
    // Flips the stored full-screen setting, shows it on `item` (may be null) and offers a restart.
    void switchScreenMode(mlMenuItem* item) override;

    // The campaign's screens above it: a new title (not the first start), a level's loading screen.
    IntrusivePtr<engine::Scene> makeTitle() override;
    IntrusivePtr<engine::Scene> makeLevelLoading(int levelIndex, GameMode mode) override;
    // The title screen of the start, wrapped in its scene; empty when it cannot be built.
    static IntrusivePtr<engine::Scene> makeTitleScene(bool firstStart);

    // Makes the first scene instead of the title (a battle opened directly by the executable).
    using SceneMaker = std::function<IntrusivePtr<engine::Scene>()>;
    void setFirstSceneMaker(SceneMaker maker) { m_firstSceneMaker = std::move(maker); }

    // The game type names and the services of the start-up order whose classes are still to be
    // written; registration() and prepare() skip them.
    static const std::vector<std::string_view>& pendingTypeNames();
    static const std::vector<std::string_view>& pendingServices();

    // The key under which the application subscribes to observer lists.
    std::intptr_t observerKey() const { return reinterpret_cast<std::intptr_t>(static_cast<const engine::Ref*>(this)); }

private:
    // The quests count the attached gear and the tutorials give gear through the inventory.
    static void installGearForProgression();
    // Hooks the sound service's on/off switches to the user data.
    void installSoundSwitches();

    SceneMaker m_firstSceneMaker;
    GameStatistics m_statistics;
    CampaignNotices m_notices;
    bool m_fixedStep = false;
    long m_loopIterations = 0;
    engine::Size m_headlessFrameSize;
};
