/*
 * Drives a GameApplication through start-up, launch, the frame loop, the background and
 * destruction, and checks what it leaves in shared state: macros, stored settings, search paths,
 * the director's scene and view, and the registered services. A test writes the small XML files it
 * needs, builds the application on the stack and reads the singletons back. Order matters here:
 * stored values are written before loadXmlValues or prepare reads them, and a bridge, queued task
 * or observer that refers to a local is taken out before the test returns. The closing tests
 * follow quests, gear and item levels across profile changes.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AppTestSupport.h"
#include "app/GameApplication.h"
#include "app/TitleLayer.h"
#include "campaign/QuestManager.h"
#include "battle_ui/GameLayer.h"
#include "gear/InventoryDialogs.h"
#include "gear/InventoryGear.h"
#include "gear/TowerEquipment.h"
#include "gear/UnitDetails.h"
#include "services/AudioEngine.h"
#include "engine/render/GLView.h"
#include "engine/scene/Layer.h"
#include "framework/core/MainThreadQueue.h"
#include "framework/events/StatisticAccumulator.h"
#include "services/mlStatistic.h"
#include "tests/support/RecordingPlatformBridge.h"
#include "framework/nodes/SmartScene.h"
#include "framework/resources/Language.h"
#include "framework/widgets/DialogConfirm.h"
#include "framework/widgets/mlMenuItem.h"
#include "storage/UserData.h"

namespace {

using app_test::AppTest;
using macros = xmlLoader::macros;

class GameApplicationTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The file mixes two shapes on purpose: a value attribute and plain element text. The
        // macro tests below expect both to end up as macros of the element's name.
        writeFile("ini/sounds.xml",
                  "<sounds><sound_button value='audio/sound/button.wav'/><music_map>audio/music/map.ogg</music_map>"
                  "<sound_dir value='sounds/'/></sounds>");
    }
    UserData& data() { return Singlton<UserData>::shared(); }
};

// Nothing is stored under use_fullscreen here, so the expected "on" is the default of a first
// start.
TEST_F(GameApplicationTest, LoadXmlValuesDefinesTheStartUpMacros) {
    GameApplication app;
    app.loadXmlValues();
    struct Case {
        const char* name;
        const char* value;
    };
    // sounds.xml's own sound_dir comes after the built-in one and wins.
    for (const Case& c : {Case{"sound_dir", "sounds/"}, Case{"sound_ext", ".mp3"}, Case{"music_dir", "audio/music/"},
                          Case{"music_ext", ".mp3"}, Case{"sound_button", "audio/sound/button.wav"},
                          Case{"music_map", "audio/music/map.ogg"}, Case{"MOBILE_visible", "yes"},
                          Case{"PLATFORM_PC", "no"}, Case{"PLATFORM_MOBILE", "yes"}, Case{"PLATFORM_ANDROID", "yes"},
                          Case{"DEV", "no"}, Case{"fullscreen", "on"}}) {
        // The name is streamed because all rows share this one line; without it a failure would
        // not say which macro was wrong.
        EXPECT_EQ(macros::get(c.name), c.value) << c.name;
    }
}

TEST_F(GameApplicationTest, FullscreenMacroFollowsTheStoredSetting) {
    // The write has to come before loadXmlValues, which turns the stored setting into the macro.
    data().write("use_fullscreen", false);
    GameApplication app;
    app.loadXmlValues();
    EXPECT_EQ(macros::get("fullscreen"), "off");
}

// F11 in the window switches the screen mode and stores it where the settings window's switch
// does, so that the next start opens the same way.
TEST_F(GameApplicationTest, F11StoresTheScreenModeForTheNextStart) {
    // A title with an empty menu is enough to give the launch a first scene; without one the
    // launch fails and the loop would not get to the key press.
    writeFile("ini/titlescene/layer_short.xml", "<title><children><node type='menu' name='menu'/></children></title>");
    data().write("use_fullscreen", false);
    GameApplication app;
    engine::DesktopApplication::Options options;
    options.window.width = 200;
    options.window.height = 100;
    options.frames = 3;
    bool pressed = false;
    // The hook is called before each step, so the flag limits it to one press. A second F11 would
    // switch the mode back and hide the effect being checked.
    options.beforeStep = [&pressed] {
        if (pressed) return;
        pressed = true;
        // The braces zero the whole event, so fields not set here, such as the key's repeat count,
        // hold 0 and not leftover stack bytes.
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = SDLK_F11;
        SDL_PushEvent(&event);
    };
    ASSERT_EQ(app.run(options), 0);
    // The mode is copied before the reset, and the reset comes before the assertion, because a
    // failing ASSERT returns at once and would leave the director set up for the next test.
    const bool fullScreen = app.getWindow().isFullScreen();
    engine::Director::getInstance().reset();
    ASSERT_TRUE(fullScreen);
    EXPECT_EQ(macros::get("fullscreen"), "on");
    // Dropping the singletons makes data() start over from what was stored, so the check below
    // cannot be met by a value that lived only in memory.
    resetAllSingletons();
    EXPECT_TRUE(data().get<bool>("use_fullscreen", false));
}

TEST_F(GameApplicationTest, WithoutSoundsFileOnlyTheBuiltInSoundMacrosExist) {
    // Takes away the file that SetUp has just written, which leaves only the macros the
    // application defines itself.
    std::filesystem::remove(m_dir / "ini/sounds.xml");
    GameApplication app;
    app.loadXmlValues();
    EXPECT_EQ(macros::get("sound_dir"), "audio/sound/");
    // An undefined macro parses to its bare name, so getting "sound_button" back shows that no
    // such macro exists.
    EXPECT_EQ(macros::parse("##sound_button##"), "sound_button");
}

// The width is 768 times the frame's aspect ratio, cut at 1366. A 2048x1536 frame gives 768 * 2048
// / 1536 = 1024; 2560x1080 would give about 1820 and is capped; an upright 800x1280 gives 480, so
// a narrow frame is not widened.
TEST_F(GameApplicationTest, DesignResolutionIsHeight768AndWidthCappedAt1366) {
    struct Case {
        float frameW, frameH, designW;
    };
    GameApplication app;
    engine::Director& director = engine::Director::getInstance();
    // initDesignResolution works on the director's view, and this test never calls initWindow, so
    // it installs one itself. The director owns it from here on.
    director.setOpenGLView(std::make_unique<engine::GLView>());
    for (const Case& c : {Case{2048, 1536, 1024}, Case{2560, 1080, 1366}, Case{1366, 768, 1366}, Case{1024, 768, 1024},
                          Case{800, 1280, 480}}) {
        SCOPED_TRACE(std::to_string(c.frameW) + "x" + std::to_string(c.frameH));
        director.getOpenGLView()->setFrameSize(engine::Size(c.frameW, c.frameH));
        app.initDesignResolution();
        EXPECT_FLOAT_EQ(director.getOpenGLView()->getDesignResolutionSize().width, c.designW);
        EXPECT_FLOAT_EQ(director.getOpenGLView()->getDesignResolutionSize().height, 768);
    }
}

TEST_F(GameApplicationTest, InitWindowInstallsAViewWhenThereIsNone) {
    GameApplication app;
    // Clears whatever view the director may hold, so that the one found afterwards can only come
    // from initWindow.
    engine::Director::getInstance().setOpenGLView(nullptr);
    app.initWindow();
    EXPECT_NE(engine::Director::getInstance().getOpenGLView(), nullptr);
}

TEST_F(GameApplicationTest, SwitchingTheScreenModeTwiceRestoresTheSetting) {
    GameApplication app;
    app.loadXmlValues();
    app.switchScreenMode(nullptr);
    // The fallback passed to get is the opposite of the expected value here and below, so a
    // setting that was never stored fails the check instead of passing by default.
    EXPECT_FALSE(data().get<bool>("use_fullscreen", true));
    EXPECT_EQ(macros::get("fullscreen"), "off");
    app.switchScreenMode(nullptr);
    EXPECT_TRUE(data().get<bool>("use_fullscreen", false));
    EXPECT_EQ(macros::get("fullscreen"), "on");
}

// The restart dialog goes onto the running scene; only yes ends the director, and the new
// setting is stored either way.
TEST_F(GameApplicationTest, RestartDialogEndsTheDirectorOnlyOnYes) {
    // The item names matter as much as the callbacks: the test finds the buttons by the path
    // menu/ok or menu/cancel.
    writeFile("ini/dialogs/restart_app.xml",
              "<node><children><node name='menu' type='menuext'><children>"
              "<node name='ok' type='menuitem' callback='ok'/><node name='cancel' type='menuitem' callback='cancel'/>"
              "</children></node></children></node>");
    for (const char* button : {"cancel", "ok"}) {
        SCOPED_TRACE(button);
        engine::Director& director = engine::Director::getInstance();
        // Each round starts from a reset director, so neither the ended state nor the scene of one
        // round can reach the next.
        director.reset();
        GameApplication app;
        auto scene = SmartScene::create(engine::Layer::create().get());
        director.runWithScene(scene.get());
        // runWithScene only leaves the scene pending. It has to be applied before the switch,
        // since the dialog goes onto the scene that is running.
        director.applyPendingScene();
        app.switchScreenMode(nullptr);
        // Two groups are the scene's own main layer and the dialog just opened.
        ASSERT_EQ(scene->getGroupCount(), 2u);
        DialogConfirm* dialog = nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* found = dynamic_cast<DialogConfirm*>(child)) dialog = found;
        ASSERT_NE(dialog, nullptr);
        auto* item = dynamic_cast<mlMenuItem*>(dialog->getChildByName("menu")->getChildByName(button));
        ASSERT_NE(item, nullptr);
        // Fires the item's callback directly, with no touch to aim at a position.
        item->activate();
        EXPECT_EQ(director.isEnded(), std::string(button) == "ok");
    }
    // The setting starts as on, goes off in the cancel round and on again in the ok round. Had
    // cancel not stored its switch, the ok round would have ended at off.
    EXPECT_TRUE(data().get<bool>("use_fullscreen", false)) << "two switches, one per round";
}

TEST_F(GameApplicationTest, SearchPathsFollowTheLanguage) {
    GameApplication app;
    app.configurePath();
    app.prepare();
    const std::vector<std::string> english{"en", "", "generated"};
    EXPECT_EQ(engine::FileUtils::getInstance().getSearchPaths(), english);
    // Only the language is set; the application is not called again, so the new paths show that it
    // listens for the change.
    Language::shared().set("ru");
    const std::vector<std::string> russian{"ru", "", "generated"};
    EXPECT_EQ(engine::FileUtils::getInstance().getSearchPaths(), russian);
    EXPECT_EQ(engine::FileUtils::getInstance().getResourceRoots().size(), 1u) << "roots stay";
}

TEST_F(GameApplicationTest, StartUpBoundsThePassedCountByTheLevelCatalogue) {
    writeFile("ini/levels.xml", "<levels><level index='0'/><level index='1'/><level index='2'/></levels>");
    // The count is far beyond the three levels of the catalogue. It must be written before
    // prepare, which cuts it to 3 and logs the value it found.
    data().write("level_passed", 2000000000);
    GameApplication app;
    app.prepare();
    EXPECT_EQ(data().level_getCountPassed(), 3);
    EXPECT_TRUE(logged("'level_passed' 2000000000"));
}

TEST_F(GameApplicationTest, DestroyedApplicationNoLongerFollowsTheLanguage) {
    {
        // The inner scope destroys the application before the language changes, which is the point
        // of the test.
        GameApplication app;
        app.prepare();
    }
    // A list the application would not set itself: if it still reacted to "ru", its own three
    // paths would replace this single entry.
    engine::FileUtils::getInstance().setSearchPaths({""});
    Language::shared().set("ru");
    EXPECT_EQ(engine::FileUtils::getInstance().getSearchPaths(), std::vector<std::string>{""});
    EXPECT_EQ(GameApplication::getInstance(), nullptr);
}

TEST_F(GameApplicationTest, LaunchRunsTheFirstSceneAndInstallsTheSceneRouter) {
    GameApplication app;
    IntrusivePtr<engine::Scene> first = engine::Scene::create();
    // With a maker set, the launch takes its scene from there, so no title files are needed.
    app.setFirstSceneMaker([&first] { return first; });
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    engine::Director& director = engine::Director::getInstance();
    // The launch leaves its scene pending, and getRunningScene would not return it before this
    // call.
    director.applyPendingScene();
    EXPECT_EQ(director.getRunningScene(), first.get());
    // Tests that the hook holds a callable at all; it is not called here.
    EXPECT_TRUE(EventScene::GetScene);
    EXPECT_FLOAT_EQ(director.getOpenGLView()->getDesignResolutionSize().height, 768);
    EXPECT_FALSE(director.isDisplayStats());
}

// Without a title screen nothing would ever end a headless run: the launch fails and the
// director ends at once.
TEST_F(GameApplicationTest, LaunchWithoutATitleEndsAtOnce) {
    GameApplication app;
    // Neither a scene maker nor a title file is given, so the launch has nothing to show and must
    // say so by returning false.
    EXPECT_FALSE(app.applicationDidFinishLaunching());
    engine::Director::getInstance().applyPendingScene();
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), nullptr);
    EXPECT_TRUE(engine::Director::getInstance().isEnded());
    EXPECT_TRUE(logged("no first scene"));
    // The failure also has to reach whoever started a headless run, as the exit code 1.
    EXPECT_EQ(app.runHeadless(0), 1);
}

TEST_F(GameApplicationTest, LaunchStartsAtTheTitle) {
    writeFile("ini/titlescene/layer_short.xml", "<title><children><node type='menu' name='menu'/></children></title>");
    GameApplication app;
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    engine::Director& director = engine::Director::getInstance();
    director.applyPendingScene();
    auto* scene = dynamic_cast<SmartScene*>(director.getRunningScene());
    ASSERT_TRUE(scene);
    EXPECT_TRUE(dynamic_cast<TitleLayer*>(scene->getMainLayer()));
    // The application is itself the object that the campaign's screens ask for their routes.
    EXPECT_EQ(CampaignRoutes::current(), &app);
}

// The sound service reads the stored switches when it is made: a stored "off" holds from the
// start, and a switch is saved as soon as it changes.
TEST_F(GameApplicationTest, StoredSoundSwitchesHoldFromTheStartAndAreSavedWhenSwitched) {
    // Stored and saved before the application exists, because the service takes the switches when
    // it is made and would miss a later write.
    data().write("sound_enabled", false);
    data().save();
    {
        GameApplication app;
        app.prepare();
        // Without the readers the service answers with the switch it applied to its volumes.
        const auto reader = AudioEngine::callback_isSoundEnabled;
        AudioEngine::callback_isSoundEnabled = nullptr;
        EXPECT_FALSE(AudioEngine::shared().isSoundEnabled());
        // The reader is put back before the music is switched, so the rest of the test runs with
        // the application's own callbacks.
        AudioEngine::callback_isSoundEnabled = reader;
        EXPECT_TRUE(AudioEngine::shared().isMusicEnabled());
        AudioEngine::shared().musicEnabled(false);
    }
    // The test does not call save after the music switch. What is read back from fresh singletons
    // must therefore have been saved by the switch itself.
    resetAllSingletons();
    EXPECT_FALSE(data().get<bool>("music_enabled", true));
    EXPECT_FALSE(data().get<bool>("sound_enabled", true));
}

// With a height of 0 the aspect ratio would be a division by zero, and a negative frame has no
// meaningful one. Such frames fall back to 1024x768, the 4:3 size, instead of passing a broken
// width to the view.
TEST_F(GameApplicationTest, AFrameWithoutAreaGivesTheDesignSize1024x768) {
    GameApplication app;
    engine::Director& director = engine::Director::getInstance();
    director.setOpenGLView(std::make_unique<engine::GLView>());
    for (const engine::Size& frame : {engine::Size(1280, 0), engine::Size(0, 720), engine::Size(-5, -5)}) {
        director.getOpenGLView()->setFrameSize(frame);
        app.initDesignResolution();
        EXPECT_FLOAT_EQ(director.getOpenGLView()->getDesignResolutionSize().width, 1024);
        EXPECT_FLOAT_EQ(director.getOpenGLView()->getDesignResolutionSize().height, 768);
    }
}

// isAnimating tells whether the director's loop is on; the two calls must switch it off and on
// again.
TEST_F(GameApplicationTest, BackgroundStopsAndForegroundStartsTheAnimationLoop) {
    GameApplication app;
    app.applicationDidEnterBackground();
    EXPECT_FALSE(engine::Director::getInstance().isAnimating());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::getInstance().isAnimating());
}

TEST_F(GameApplicationTest, EveryStepOfTheLoopFirstRunsWhatOtherThreadsQueued) {
    GameApplication app;
    IntrusivePtr<engine::Scene> first = engine::Scene::create();
    app.setFirstSceneMaker([&first] { return first; });
    std::vector<int> ranBeforeStep;
    int ran = 0;
    // The thread is joined at once, so its task is certain to be queued before the loop begins and
    // the counts below do not depend on timing.
    std::thread([&ran] { MainThreadQueue::shared().post([&ran] { ++ran; }); }).join();
    // Before step one the thread's task has run, so 1 is recorded and a new task is queued. That
    // one runs at the start of the next turn, so 2 is recorded.
    app.runHeadless(2, [&] {
        ranBeforeStep.push_back(ran);
        MainThreadQueue::shared().post([&ran] { ++ran; });
    });
    // The task of the other thread ran before the first step, the one of each step at the next.
    EXPECT_EQ(ranBeforeStep, (std::vector<int>{1, 2}));
    // The task queued before the last step has no later step to run it. It refers to the local
    // counter, so it must be dropped before this function returns.
    MainThreadQueue::shared().clear();
}

TEST_F(GameApplicationTest, LaunchRegistersTheServicesAndTheBackgroundSendsWhatWasAccumulated) {
    // Declared outside the inner block so that it outlives the application, which still sends
    // events through it.
    RecordingPlatformBridge bridge;
    setPlatformBridge(&bridge);
    {
        GameApplication app;
        app.applicationDidFinishLaunching();
        EXPECT_NE(dynamic_cast<GameStatistics*>(&BattleStatistics::shared()), nullptr);
        EXPECT_NE(dynamic_cast<CampaignNotices*>(&BattleNotices::shared()), nullptr);
        EXPECT_EQ(statisticAccumulator(), &mlStatistic::shared());
        // Accumulating must not reach the bridge yet; the event goes out only when the application
        // enters the background.
        mlStatistic::shared().accumulate("gems_spent", ParamCollection("where:garage"), false);
        EXPECT_TRUE(bridge.events.empty());
        app.applicationDidEnterBackground();
        EXPECT_EQ(bridge.events, std::vector<std::string>{"event:gems_spent,where:garage"});
        app.applicationWillEnterForeground();
    }
    // shared() still returns an object after the application is gone, but no longer the
    // application's kind, so battle code can go on calling it.
    EXPECT_EQ(dynamic_cast<GameStatistics*>(&BattleStatistics::shared()), nullptr);
    EXPECT_EQ(dynamic_cast<CampaignNotices*>(&BattleNotices::shared()), nullptr);
    // The bridge is a local, and the registered pointer would dangle after the test.
    setPlatformBridge(nullptr);
}

TEST_F(GameApplicationTest, TheLoopPollsThePlatformBridgeAlsoInTheBackground) {
    RecordingPlatformBridge bridge;
    setPlatformBridge(&bridge);
    GameApplication app;
    // One turn in the foreground and one in the background make the two polls expected below; a
    // loop that paused with the animation would give 1.
    app.applicationLoopIteration();
    app.applicationDidEnterBackground();
    app.applicationLoopIteration();
    EXPECT_EQ(bridge.polls, 2);
    setPlatformBridge(nullptr);
}

}  // namespace

// The quest task kinds are booked at launch, and a profile change reads the quests again for
// the new profile.
TEST_F(GameApplicationTest, QuestsFollowTheProfile) {
    // The tree names the quest, and the quest's own file is found by that name.
    writeFile(QuestManager::kTreePath, "<quests><tree><quest name='wood'/></tree></quests>");
    writeFile("ini/quests/wood.xml", "<doc><quest><task type='lumberjack' count='1'/></quest></doc>");
    GameApplication app;
    app.applicationDidFinishLaunching();
    // Marks the quest as awarded while it is already loaded. The list still holds it on the next
    // line, because quests are read at launch and not at each write.
    data().write("questawardrecievedwood", true);
    EXPECT_EQ(QuestManager::shared().quests().size(), 1u);
    // Going to another profile and back makes the quests be read twice. On the return the award
    // mark stored above is found, so the quest is left out and the list is empty.
    data().setProfile("second");
    data().setProfile("");
    EXPECT_TRUE(QuestManager::shared().quests().empty());
    for (std::string_view pending : GameApplication::pendingTypeNames()) EXPECT_NE(pending, "lumberjack");
}

// Gear attached in the inventory makes the quests look at their tasks again.
TEST_F(GameApplicationTest, AttachingGearInTheInventoryRebuildsTheQuests) {
    writeFile("ini/towers.xml", "<towers><tower name='cannon'/></towers>");
    writeFile("ini/gearparams.xml", "<gear maxlevel='5' inventorycapacity='4' inventoryexpand='1'/>");
    GameApplication app;
    app.loadXmlValues();
    app.prepare();
    int rebuilds = 0;
    // Added after prepare, so that a rebuild during start-up is not counted. The key 1 is what
    // remove needs at the end.
    QuestManager::shared().observer().add(1, [&rebuilds] { ++rebuilds; });
    IntrusivePtr<UnitDetails> details = UnitDetails::create();
    auto dialogs = std::make_shared<InventoryDialogs>();
    // With the dialogs off, attach goes through at once and does not wait for an answer to its
    // question.
    dialogs->setShowDialogs(false);
    details->onLoadFinished(dialogs);
    details->onSelectUnit("cannon");
    details->attach(InventoryGear::shared().add("power", 1));
    EXPECT_TRUE(TowerEquipment::shared().isExist("cannon", "power"));
    EXPECT_EQ(rebuilds, 1);
    // The observer list belongs to a singleton and the callback refers to the local counter, so it
    // has to go before the test returns.
    QuestManager::shared().observer().remove(1);
}

// The bonus items' level macros and the starting stock come with the start-up macros, again
// with every battle layer and with a profile change, which also reads that profile's gear.
TEST_F(GameApplicationTest, ItemShopMacrosAndGearFollowStartUpBattlesAndProfiles) {
    writeFile("ini/towers.xml", "<towers><tower name='cannon'/></towers>");
    writeFile("ini/gearparams.xml", "<gear maxlevel='5' inventorycapacity='4' inventoryexpand='1'/>");
    // The key is the prefix GarageUnitLevel followed by the item's name; the macro puts _level
    // after the same name.
    data().write("GarageUnitLevelbonusitem_dynamit", 2);
    GameApplication app;
    app.loadXmlValues();
    app.prepare();
    EXPECT_EQ(macros::get("bonusitem_dynamit_level"), "2");
    // Nothing was written for this item, so the 10 is the starting stock given by the start-up.
    EXPECT_EQ(data().bonusitem_count("bonusitem_icebomb"), 10);
    // Puts gear into the first profile, so that the empty inventory after the profile change means
    // something.
    TowerEquipment::shared().add("cannon", InventoryGear::shared().add("power", 2));

    data().write("GarageUnitLevelbonusitem_dynamit", 3);
    // The layer is not kept: creating it is enough to bring the macro from 2 to the newly stored
    // 3.
    GameLayer::create();
    EXPECT_EQ(macros::get("bonusitem_dynamit_level"), "3");

    data().setProfile("second");
    // The event tells the listeners to read again, so it must come after setProfile; the other way
    // round they would read the old profile.
    mlUserData::onChangeProfile.pushevent();
    // The second profile has no stored level, which counts as 0; a leftover 3 would mean the first
    // profile's value had leaked through.
    EXPECT_EQ(macros::get("bonusitem_dynamit_level"), "0");
    EXPECT_TRUE(InventoryGear::shared().items().empty());
    EXPECT_FALSE(TowerEquipment::shared().isExist("cannon", "power"));
    EXPECT_EQ(data().bonusitem_count("bonusitem_icebomb"), 10) << "the new profile's own starting stock";
}
