/*
 * Runs the desktop platform bridge against small fake programs, a clock the tests move by hand and
 * a temporary folder, and checks what leaves the bridge: program arguments, log lines, analytics
 * text and video results. Calls go in through the global functions and plugin(), or straight to
 * the bridge, and programs must be waited for before their records are read. Notifications come
 * out only when poll() is called after the clock has moved. Results of the simulated video pass
 * through the main thread's queue, so a test has to run the loop or drain the queue to see them.
 */
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/input/InputInjector.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "services/AnalyticsLog.h"
#include "services/DesktopPlatformBridge.h"
#include "services/PlatformSettings.h"

namespace {

using services_test::ServicesFixture;
namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    // The old value is copied before the change, because the pointer from getenv may not survive
    // setenv. The name is kept as a pointer and has to outlive the object, as a string literal
    // does.
    ScopedEnvironment(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (m_old) {
            ::setenv(m_name, m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }

private:
    const char* m_name;
    // Empty when the variable did not exist, so that it is removed again and not left behind as an
    // empty one.
    std::optional<std::string> m_old;
};

// The desktop bridge with fake xdg-open and notify-send on PATH; each run writes its arguments,
// one a line, then "--end--", to the program's file, so the test sees exactly what it was given.
class DesktopPlatformBridgeTest : public ServicesFixture {
protected:
    // The base set-up comes first, since the folder for the fake programs lies in its m_dir.
    void SetUp() override {
        ServicesFixture::SetUp();
        fs::create_directories(bin());
        for (const char* program : {DesktopPlatformBridge::kOpener, DesktopPlatformBridge::kNotifier}) {
            // The script appends to its record, so the runs of a whole test add up in one file. It
            // must be executable before the bridge can start it.
            const fs::path script = bin() / program;
            // One write per run, so that runs overlapping in time cannot mix their lines.
            std::ofstream(script) << "#!/bin/sh\nout=''\nfor word in \"$@\"; do out=\"$out$word\n\"; done\n"
                                  << "printf '%s--end--\\n' \"$out\" >> '" << recordOf(program) << "'\n";
            ::chmod(script.c_str(), 0755);
        }
        // PATH holds this folder alone, so the real programs cannot be started by a test. The
        // scripts get by with what the shell has built in.
        path.emplace("PATH", bin().string());
    }
    // PATH gets its old value back before the base fixture cleans up.
    void TearDown() override {
        path.reset();
        ServicesFixture::TearDown();
    }
    fs::path bin() const { return m_dir / "bin"; }
    std::string recordOf(const std::string& program) const { return (m_dir / (program + ".args")).string(); }

    // A second call destroys the earlier bridge and builds the new one in the same storage, so
    // settings and pending notifications of the old one are gone. The clock reads wallClock at
    // each call, which lets a test move time by adding to it.
    DesktopPlatformBridge& makeBridge(DesktopPlatformBridge::Options options = {}) {
        desktop.emplace(std::move(options));
        desktop->setClock([this] { return wallClock; });
        setPlatformBridge(&*desktop);
        return *desktop;
    }
    // The argument lists each run of `program` got, after every run has ended.
    std::vector<std::vector<std::string>> runsOf(const std::string& program) {
        // Programs run beside the test; without the wait a record could be read half written.
        desktop->programs().waitAll();
        // There is always one open list, and each end mark opens another, so the last is left over
        // and dropped. Lines a, b, --end-- give {a, b} and an empty list, of which {a, b} stays;
        // with no record file the result is empty.
        std::vector<std::vector<std::string>> runs(1);
        std::ifstream record(recordOf(program));
        for (std::string line; std::getline(record, line);) {
            if (line == "--end--") {
                runs.emplace_back();
            } else {
                runs.back().push_back(line);
            }
        }
        runs.pop_back();
        return runs;
    }

    // Options whose analytics go to a log in the test's folder, and that log's text.
    DesktopPlatformBridge::Options withAnalyticsLog() const {
        DesktopPlatformBridge::Options options;
        options.analyticsLogPath = (m_dir / "analytics.log").string();
        return options;
    }
    // A log that was never written reads as empty text.
    std::string analytics() const {
        std::ifstream file(m_dir / "analytics.log");
        std::stringstream content;
        content << file.rdbuf();
        return content.str();
    }

    std::optional<ScopedEnvironment> path;
    std::optional<DesktopPlatformBridge> desktop;
    // Seconds since the epoch; the time stamp expected in the analytics test is this value written
    // as UTC.
    std::time_t wallClock = 1700000000;
};

// Web schemes pass, while other schemes, words that look like options, spaces and control
// characters are dropped. The $(id) in the second address has to arrive letter for letter, which
// shows that no shell expands it on the way.
TEST_F(DesktopPlatformBridgeTest, OnlyWebAddressesReachTheOpenerAsOneArgument) {
    makeBridge();
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"http://example.com", true},
        {"https://example.com/a?b=c&d=$(id)", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"-x", false},
        {"--help", false},
        {"https://example.com/\x1b[31m", false},
        {"https://example.com/\n--version", false},
        {"https://example.com/a b", false},
        {"https://example.com/\x7f", false},
    };
    std::vector<std::vector<std::string>> expected;
    for (const Case& c : cases) {
        openUrl(c.url);
        // One opener at a time, so the record keeps the order of the table.
        desktop->programs().waitAll();
        // A list with a single entry per run, so an address split into two arguments would fail
        // the comparison.
        if (c.opened) expected.push_back({c.url});
    }
    EXPECT_EQ(runsOf(DesktopPlatformBridge::kOpener), expected);
}

TEST_F(DesktopPlatformBridgeTest, WithoutAnOpenerOnPathTheLogSaysSo) {
    makeBridge();
    fs::remove(bin() / DesktopPlatformBridge::kOpener);
    openUrl("https://example.com");
    EXPECT_TRUE(logged("cannot open URL"));
    ScopedEnvironment noPath("PATH", "");
    // Cleared so that the line from the first attempt cannot satisfy the second check.
    log.clear();
    openUrl("https://example.com");
    EXPECT_TRUE(logged("cannot open URL"));
}

TEST_F(DesktopPlatformBridgeTest, TheStorePageIsTheConfiguredOneOrALogLine) {
    makeBridge();
    openStoreUrl();
    EXPECT_TRUE(logged("no store URL"));
    DesktopPlatformBridge::Options options;
    options.storeUrl = "https://store.example.com/brakmoor";
    // The first bridge had no store page and started nothing, so the record holds only the run of
    // this one.
    makeBridge(options);
    openStoreUrl();
    EXPECT_EQ(runsOf(DesktopPlatformBridge::kOpener), std::vector<std::vector<std::string>>{{options.storeUrl}});
}

TEST_F(DesktopPlatformBridgeTest, SettingsGiveTheStorePageAndKeepAnalyticsAndVideoOff) {
    writeFile("ini/platform.xml", "<platform><store_url value='https://store.example.com/x'/></platform>");
    // The file gives only a store page. An empty analytics path writes no log and a false video
    // flag offers no video.
    const DesktopPlatformBridge::Options options = DesktopPlatformBridge::optionsFromSettings(false);
    EXPECT_EQ(options.storeUrl, "https://store.example.com/x");
    EXPECT_TRUE(options.analyticsLogPath.empty());
    EXPECT_FALSE(options.simulatedVideo);
}

// With a delay of 10 nothing shows at 9 seconds and the notification shows at exactly 10. The
// second poll at that time must not show it again.
TEST_F(DesktopPlatformBridgeTest, ANotificationShowsWhenDueWithItsTextsAfterTheEndOfOptions) {
    makeBridge();
    plugin().createAppNotification("chest", 10);
    wallClock += 9;
    desktop->poll();
    EXPECT_TRUE(runsOf(DesktopPlatformBridge::kNotifier).empty());
    wallClock += 1;
    desktop->poll();
    desktop->poll();
    const auto runs = runsOf(DesktopPlatformBridge::kNotifier);
    ASSERT_EQ(runs.size(), 1u);
    // Without a language table the texts are their keys.
    EXPECT_EQ(runs[0], (std::vector<std::string>{"--", "Brakmoor", "notification_chest"}));
}

// The second chest replaces the first, so nothing shows at 150 seconds and one shows at 200. A
// delay of -5 counts as 0 and shows at the next poll, and the cancelled chest never shows. The
// delay of 2000000000 is cut to 2592000 seconds, 30 days: nothing at 2591999, shown one second
// later.
TEST_F(DesktopPlatformBridgeTest, ANewNotificationReplacesTheTagsOldOneAndDelaysAreClamped) {
    makeBridge();
    struct Step {
        const char* action;  // "create tag seconds", "cancel tag", "wait seconds"
        // The list grows from step to step, because the record keeps the earlier runs.
        std::vector<std::string> shown;  // tags shown by the poll after the step
    };
    const Step steps[] = {
        {"create chest 100", {}},
        {"create chest 200", {}},
        {"wait 150", {}},
        {"wait 50", {"chest"}},
        {"create wheel -5", {"chest", "wheel"}},
        {"create chest 10", {"chest", "wheel"}},
        {"cancel chest", {"chest", "wheel"}},
        {"wait 10", {"chest", "wheel"}},
        {"create chest 2000000000", {"chest", "wheel"}},
        {"wait 2591999", {"chest", "wheel"}},
        {"wait 1", {"chest", "wheel", "chest"}},
    };
    for (const Step& step : steps) {
        std::istringstream words(step.action);
        std::string verb, tag;
        long long amount = 0;
        words >> verb;
        if (verb == "wait") {
            words >> amount;
            wallClock += amount;
        } else if (verb == "create") {
            words >> tag >> amount;
            // The largest amount in the table, 2000000000, still fits a 32-bit int.
            desktop->createNotification(tag, int(amount));
        } else {
            words >> tag;
            desktop->cancelNotification(tag);
        }
        desktop->poll();
        std::vector<std::string> shown;
        // The last argument is the text key, such as notification_chest; leaving out the 13
        // characters of "notification_" gives the tag.
        for (const auto& run : runsOf(DesktopPlatformBridge::kNotifier)) shown.push_back(run.back().substr(13));
        EXPECT_EQ(shown, step.shown) << step.action;
    }
}

TEST_F(DesktopPlatformBridgeTest, WithoutANotifierOnPathTheLogSaysSo) {
    makeBridge();
    fs::remove(bin() / DesktopPlatformBridge::kNotifier);
    // A delay of 0 is due at once, so one poll without moving the clock is enough.
    desktop->createNotification("chest", 0);
    desktop->poll();
    EXPECT_TRUE(logged("cannot show notification 'chest'"));
}

TEST_F(DesktopPlatformBridgeTest, AnalyticsAreWrittenOnlyWhenALogIsSetWithTimeAndEscapedText) {
    makeBridge();
    desktop->logEvent("event:quiet");
    EXPECT_FALSE(fs::exists(m_dir / "state"));

    DesktopPlatformBridge::Options options;
    // Neither of the two folders exists yet, so the log has to create them.
    options.analyticsLogPath = (m_dir / "state/brakmoor/analytics.log").string();
    makeBridge(options);
    plugin().sendStatistic(ParamCollection("event:quest_complite,quest:a\nb\\c"));
    std::ifstream file(options.analyticsLogPath);
    std::stringstream content;
    content << file.rdbuf();
    // The line break becomes \x0a and the backslash is doubled, so an event stays on one line and
    // its text can be told apart from the escapes.
    EXPECT_EQ(content.str(), "2023-11-14T22:13:20Z event:quest_complite,quest:a\\x0ab\\\\c\n");
}

// When the next line would not fit, the file becomes the ".1" file and a new one is begun, and an
// older ".1" is lost.
TEST_F(DesktopPlatformBridgeTest, TheAnalyticsLogStaysBelowItsCapWithOneOldFile) {
    const std::string path = (m_dir / "analytics.log").string();
    AnalyticsLog analytics(path);
    const std::string event(1000, 'x');
    // The fixed time gives lines of equal length: 20 characters of time, a space, 1000 of event
    // and a line break make 1022.
    for (int i = 0; i < 2500; ++i) analytics.append(event, 0);
    EXPECT_LE(fs::file_size(path), AnalyticsLog::kCap);
    EXPECT_LE(fs::file_size(path + ".1"), AnalyticsLog::kCap);
    // The old file was left only when another line did not fit, so less than one line of room
    // remains; 1100 is a little more than the 1022 of a line.
    EXPECT_GT(fs::file_size(path + ".1"), AnalyticsLog::kCap - 1100);
    EXPECT_FALSE(fs::exists(path + ".2"));
    // 2500 lines of 1022 bytes: two full files were begun, the first one is gone.
    EXPECT_EQ(fs::file_size(path) + fs::file_size(path + ".1"), (2500 - 2 * 1026) * 1022 + 1026 * 1022);
}

TEST_F(DesktopPlatformBridgeTest, TheAnalyticsLogLivesInTheStateFolder) {
    {
        ScopedEnvironment state("XDG_STATE_HOME", "/state");
        EXPECT_EQ(AnalyticsLog::defaultPath(), "/state/brakmoor/analytics.log");
    }
    // With no state folder named, the path is built from the home folder.
    ScopedEnvironment state("XDG_STATE_HOME", "");
    ScopedEnvironment home("HOME", "/home/player");
    EXPECT_EQ(AnalyticsLog::defaultPath(), "/home/player/.local/state/brakmoor/analytics.log");
}

// The failure is reported within the call itself, with no turn of the loop, and the attempt is
// still written to the analytics as not started.
TEST_F(DesktopPlatformBridgeTest, WithoutSimulationNoVideoIsAvailable) {
    makeBridge(withAnalyticsLog());
    std::vector<std::string> results;
    plugin().observerVideoFinished().add(1, [&results](bool success, int amount) {
        results.push_back(std::to_string(success) + " " + std::to_string(amount));
    });
    plugin().showRewardVideo("chest", 1);
    EXPECT_EQ(results, std::vector<std::string>{"0 0"});
    EXPECT_TRUE(logged("No ads available. Please try again later."));
    EXPECT_NE(analytics().find("event:ad_rewardervideo,finished:yes,place:chest,player_level:none,started:no,was_show:no"),
              std::string::npos);
}

// A fixed-step run counts the simulated video in frames: the same steps every run.
TEST_F(DesktopPlatformBridgeTest, ASimulatedVideoCountedInFramesPaysAfterFiveSecondsAndEndsAtClose) {
    DesktopPlatformBridge::Options options = withAnalyticsLog();
    options.simulatedVideo = true;
    options.fixedStep = true;
    makeBridge(options);
    engine::Director& director = engine::Director::getInstance();
    std::vector<std::string> results;
    // Declared outside the loop so that the observer can note the step at which it was called.
    int steps = 0;
    plugin().observerVideoFinished().add(1, [&](bool success, int amount) {
        results.push_back(std::to_string(success) + " " + std::to_string(amount) + " at " + std::to_string(steps));
    });
    EXPECT_FALSE(desktop->isRewardedVideoAvailable());  // no scene to cover yet
    director.runWithScene(engine::Scene::create().get());
    // Running a scene only makes it pending; this step makes it the current one, which the video
    // needs as something to cover.
    director.applyPendingScene();
    ASSERT_TRUE(desktop->isRewardedVideoAvailable());
    plugin().showRewardVideo("chest", 1);
    ASSERT_NE(desktop->video()->overlay(), nullptr);
    // One video at a time: while this one is showing no other is offered.
    EXPECT_FALSE(desktop->isRewardedVideoAvailable());
    // Five seconds at 60 steps a second are 300 ticks. In each step loop() comes before tick(), so
    // what the 300th tick raises is seen at step 301. Going on to 400 shows that the reward is
    // paid only once.
    for (steps = 1; steps <= 400; ++steps) {
        loop();
        director.tick(1.f / 60);
    }
    EXPECT_EQ(results, std::vector<std::string>{"1 1 at 301"});
    // Being paid does not end the request; it stays pending until the video is closed and the loop
    // has passed that on.
    EXPECT_TRUE(plugin().isVideoRequestPending());
    desktop->video()->close();
    loop();
    EXPECT_FALSE(plugin().isVideoRequestPending());
    EXPECT_EQ(desktop->video()->overlay(), nullptr);
    EXPECT_NE(analytics().find("started:yes,was_show:yes"), std::string::npos);
}

// A windowed run raises the reports from a thread of the simulated service; closing early
// stops it, so the video is not paid.
TEST_F(DesktopPlatformBridgeTest, ASimulatedVideoClosedEarlyOnItsThreadIsNotPaid) {
    DesktopPlatformBridge::Options options = withAnalyticsLog();
    options.simulatedVideo = true;
    // With fixedStep left unset the video keeps real time on its own thread, and the close below
    // comes long before five seconds.
    makeBridge(options);
    engine::Director& director = engine::Director::getInstance();
    director.runWithScene(engine::Scene::create().get());
    director.applyPendingScene();
    std::vector<std::string> results;
    plugin().observerVideoFinished().add(1, [&](bool success, int amount) {
        results.push_back(std::to_string(success) + " " + std::to_string(amount));
    });
    plugin().showRewardVideo("chest", 1);
    desktop->video()->close();
    loop();
    // One turn of the loop does not settle the request; the unpaid result arrives during the wait
    // that follows.
    EXPECT_TRUE(plugin().isVideoRequestPending());
    wait(1);
    EXPECT_EQ(results, std::vector<std::string>{"0 0"});
    EXPECT_NE(analytics().find("started:yes,was_show:no"), std::string::npos);
}

TEST_F(DesktopPlatformBridgeTest, TheVideoCoversTheScreenAndItsCloseButtonClosesIt) {
    DesktopPlatformBridge::Options options;
    options.simulatedVideo = true;
    options.fixedStep = true;
    makeBridge(options);
    engine::Director& director = engine::Director::getInstance();
    IntrusivePtr<engine::Scene> scene = engine::Scene::create();
    director.runWithScene(scene.get());
    director.applyPendingScene();
    // Counts touches that get through to the scene under the video.
    int below = 0;
    auto map = engine::EventListenerTouchAllAtOnce::create();
    map->onTouchesBegan = [&below](const std::vector<engine::Touch*>&, engine::Event*) { ++below; };
    director.getEventDispatcher()->addEventListenerWithSceneGraphPriority(map.get(), scene.get());
    engine::InputInjector input;
    const engine::Size size = director.getWinSize();

    // Started directly and not through the plugin, so its reports stay in the queue and can be
    // counted at the end.
    ASSERT_TRUE(desktop->video()->start());
    input.tap({size.width / 2, size.height / 2});
    EXPECT_EQ(below, 0);
    EXPECT_TRUE(desktop->video()->isShowing());
    // This point lies on the close button, which ends the video. The same tap in the centre that
    // was held back before now reaches the scene.
    input.tap({size.width / 2, size.height * 0.3f});
    EXPECT_FALSE(desktop->video()->isShowing());
    input.tap({size.width / 2, size.height / 2});
    EXPECT_EQ(below, 1);
    // "shown" at the start, "closed" at the button.
    EXPECT_EQ(MainThreadQueue::shared().drain(), 2);
}

TEST_F(DesktopPlatformBridgeTest, StoppingTheVideoJoinsItsThreadAndReportsNothing) {
    DesktopPlatformBridge::Options options;
    options.simulatedVideo = true;
    makeBridge(options);
    engine::Director::getInstance().runWithScene(engine::Scene::create().get());
    engine::Director::getInstance().applyPendingScene();
    ASSERT_TRUE(desktop->video()->start());
    // The thread has ended when this returns, so nothing can be added to the queue while it is
    // counted below.
    desktop->stopVideo();
    EXPECT_FALSE(desktop->video()->isShowing());
    // Only the start the thread raised before it was stopped.
    EXPECT_LE(MainThreadQueue::shared().drain(), 1);
}

}  // namespace
