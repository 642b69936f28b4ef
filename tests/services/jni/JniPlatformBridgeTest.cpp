/*
 * Checks the bridge between the game and its Java shell in both directions, with Java doubles
 * standing in for the shell's classes. Outgoing calls are recorded as text by the double and
 * fetched with takeShellCalls(). Incoming ones are raised on a Java thread, pass through the
 * registered natives into the main thread queue, and reach the recorded callbacks and the user's
 * save only when a test drains that queue.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "JvmEnvironment.h"
#include "engine/platform/FileUtils.h"
#include "framework/core/MainThreadQueue.h"
#include "framework/core/PlatformCallbacks.h"
#include "services/PlatformSettings.h"
#include "services/jni/JavaBind.h"
#include "services/jni/JniPlatformBridge.h"
#include "storage/mlUserData.h"
#include "tests/support/GlobalStateReset.h"

namespace {

namespace fs = std::filesystem;
using jni_test::LogRecorder;

// The doubles are compiled in the shell's own packages, so the settings the game ships with
// must name them.
constexpr char kActivityPackage[] = "org.brakmoor.game";

// Keeps every report as text in order of arrival, so one comparison covers the kind, the order and
// the amount.
class RecordingCallbacks : public PlatformCallbacks {
public:
    void rewardedVideoShown() override { reports.push_back("shown"); }
    void rewardedVideoFinished(int amount) override { reports.push_back("finished " + std::to_string(amount)); }
    void rewardedVideoClosed() override { reports.push_back("closed"); }
    void rewardedVideoFailedToLoad() override { reports.push_back("failed to load"); }

    std::vector<std::string> reports;
};

// Fetching also empties the double's record, so each comparison sees only the calls made since the
// last one.
std::string takeShellCalls() { return jni_test::callStaticString("org/brakmoor/game/ShellDouble", "takeCalls"); }

// The bridge over the shell double on the packages of the game's platform settings, with its
// natives registered, a save folder of its own and the callbacks recorded.
class JniPlatformBridgeTest : public testing::Test {
protected:
    void SetUp() override {
        // The name holds only the process id, so the tests of one run use the same folder in turn;
        // it is removed here too, in case an earlier run left one behind.
        m_dir = fs::temp_directory_path() / ("brakmoor_jni_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        engine::FileUtils& files = engine::FileUtils::getInstance();
        // These are the game's real data, and the roots must be set before PlatformSettings is
        // first asked for, because the packages come from there.
        files.setResourceRoots({BRAKMOOR_GAME_DATA});
        files.setWritablePath(m_dir.string());
        const PlatformSettings& settings = PlatformSettings::shared();
        ASSERT_EQ(settings.activityPackage(), kActivityPackage);
        m_bridge = std::make_unique<JniPlatformBridge>(settings.activityPackage(), settings.socialPackage());
        // Created after the writable path is set, since the store keeps its save file in that
        // folder.
        m_userData = std::make_unique<mlUserData>();
        MainThreadQueue::shared().clear();
        setPlatformCallbacks(&m_callbacks);
        JavaBind(kActivityPackage, "ShellDouble", "install", "").call();
        ASSERT_TRUE(m_bridge->registerNatives());
        // Discards whatever was recorded during the set-up, so that a test starts from an empty
        // record.
        takeShellCalls();
    }
    void TearDown() override {
        // The callbacks object is a member of the fixture, so the global pointer to it must be
        // gone before the fixture is destroyed.
        setPlatformCallbacks(nullptr);
        MainThreadQueue::shared().clear();
        m_userData.reset();
        fs::remove_all(m_dir);
    }

    static void raiseCallbacks(int amount, const std::string& first, const std::string& last, const std::string& id) {
        // Raises the four video reports and the login. Callers drain straight afterwards, so
        // everything must be queued by the time this returns.
        JavaBind(kActivityPackage, "ShellDouble", "raiseCallbacksOnThread", "%d %s %s %s").call(amount, first, last, id);
    }

    fs::path m_dir;
    std::unique_ptr<JniPlatformBridge> m_bridge;
    std::unique_ptr<mlUserData> m_userData;
    RecordingCallbacks m_callbacks;
    GlobalStateReset m_reset;
};

TEST_F(JniPlatformBridgeTest, EveryCallReachesItsStaticMethodInTheShell) {
    struct Case {
        std::function<void(JniPlatformBridge&)> call;
        const char* shellCall;
    };
    // The Java names need not match the C++ ones: createNotification arrives as
    // createNotificationPredefined. The double prints an empty first argument as '', which shows
    // that it was passed and not left out.
    const Case cases[] = {
        {[](JniPlatformBridge& b) { b.openUrl("https://example.org/ä"); }, "openUrl https://example.org/ä"},
        {[](JniPlatformBridge& b) { b.openStoreUrl(); }, "openStoreUrl"},
        {[](JniPlatformBridge& b) { b.logEvent("event:level_start,level:3"); }, "logEvent event:level_start,level:3"},
        {[](JniPlatformBridge& b) { b.createNotification("chest", 3600); }, "createNotificationPredefined chest 3600"},
        {[](JniPlatformBridge& b) { b.cancelNotification("chest"); }, "cancelNotificationPredefined chest"},
        {[](JniPlatformBridge& b) { b.initAds("", "game-7"); }, "init '' game-7"},
        {[](JniPlatformBridge& b) { b.showRewardedVideo(); }, "showRewardedVideo"},
        {[](JniPlatformBridge& b) { b.showSkippableVideo(); }, "showSkippableVideo"},
    };
    for (const Case& c : cases) {
        c.call(*m_bridge);
        EXPECT_EQ(takeShellCalls(), c.shellCall);
    }
    for (bool available : {true, false}) {
        // Both answers are tried, so a bridge that always returned the same value would fail one
        // round. Setting the answer leaves no entry in the record.
        JavaBind(kActivityPackage, "ShellDouble", "setVideoAvailable", "%b").call(available);
        EXPECT_EQ(m_bridge->isRewardedVideoAvailable(), available);
        // Methods are looked up by name, so this spelling has to stay the same on the Java and the
        // C++ side.
        EXPECT_EQ(takeShellCalls(), "isRewardedVideoAvailabled");
    }
}

TEST_F(JniPlatformBridgeTest, CallbacksFromAJavaThreadArriveWhenTheMainQueueIsDrained) {
    raiseCallbacks(5, "Ann", "Lee", "4711");
    // Neither the reports nor the login may take effect on the Java thread; until the drain both
    // are only queued.
    EXPECT_TRUE(m_callbacks.reports.empty());
    EXPECT_EQ(m_userData->get_str("facebook__login__st"), "");

    MainThreadQueue::shared().drain();
    EXPECT_EQ(m_callbacks.reports, (std::vector<std::string>{"shown", "finished 5", "closed", "failed to load"}));
    EXPECT_EQ(m_userData->get_str("facebook__login__st"), "1");
    EXPECT_EQ(m_userData->get_str("facebook__login__fn"), "Ann");
}

TEST_F(JniPlatformBridgeTest, AVideoAmountBelowZeroBecomesZero) {
    struct Case {
        int amount;
        const char* report;
    };
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, so
    // negating it would not give an int.
    const Case cases[] = {{-5, "finished 0"}, {-2147483647 - 1, "finished 0"}, {0, "finished 0"}, {3, "finished 3"}};
    for (const Case& c : cases) {
        m_callbacks.reports.clear();
        raiseCallbacks(c.amount, "a", "b", "c");
        MainThreadQueue::shared().drain();
        // The finished report is the second of four; the size is checked first so that index 1
        // exists.
        ASSERT_EQ(m_callbacks.reports.size(), 4u);
        EXPECT_EQ(m_callbacks.reports[1], c.report) << c.amount;
    }
}

// The login's texts cross as UTF-16 and back, are cut to 256 characters (not bytes or UTF-16
// units), are saved, and the account id never reaches the log.
TEST_F(JniPlatformBridgeTest, LoginTextsRoundTripAreCutAndSavedAndTheIdIsNotLogged) {
    // 300 characters make 600 UTF-16 units and 1200 bytes. The expected 256 characters are 512
    // units, so a cut that counted units would keep only 128 of them.
    std::string longName;
    for (int i = 0; i < 300; ++i) longName += "\xF0\x9F\x8F\xB0";  // U+1F3F0, two UTF-16 units
    std::string cutName;
    for (int i = 0; i < 256; ++i) cutName += "\xF0\x9F\x8F\xB0";
    // The digits at the end are what the log is searched for, and the character before them also
    // takes the id through the UTF-16 conversion.
    const std::string id = "id-\xE2\x82\xAC-90210";
    LogRecorder log;
    raiseCallbacks(1, "Jürgen Ёжиков", longName, id);
    MainThreadQueue::shared().drain();

    m_userData.reset();  // what was kept must be in the save file
    m_userData = std::make_unique<mlUserData>();
    EXPECT_EQ(m_userData->get_str("facebook__login__st"), "1");
    EXPECT_EQ(m_userData->get_str("facebook__login__fn"), "Jürgen Ёжиков");
    EXPECT_EQ(m_userData->get_str("facebook__login__ln"), cutName);
    EXPECT_EQ(m_userData->get_str("facebook__login__id"), id);
    EXPECT_FALSE(log.contains("90210"));
}

TEST_F(JniPlatformBridgeTest, ALoginWithNullTextsKeepsEmptyOnes) {
    // An earlier name is stored first, so the empty text found afterwards must have been written
    // by the login and is not just a key that was never set.
    m_userData->write("facebook__login__fn", std::string("old"));
    JavaBind(kActivityPackage, "ShellDouble", "raiseNullLoginOnThread", "").call();
    MainThreadQueue::shared().drain();
    EXPECT_FALSE(jni_test::env()->ExceptionCheck());
    EXPECT_EQ(m_userData->get_str("facebook__login__st"), "1");
    EXPECT_EQ(m_userData->get_str("facebook__login__fn"), "");
    EXPECT_EQ(m_userData->get_str("facebook__login__id"), "");
}

TEST_F(JniPlatformBridgeTest, NativesOnClassesThatAreNotThereAreNotRegistered) {
    LogRecorder log;
    // Each line spoils one of the two packages and leaves the other valid, so a failure in either
    // is enough for the answer false.
    EXPECT_FALSE(JniPlatformBridge("org.nowhere", PlatformSettings::shared().socialPackage()).registerNatives());
    EXPECT_FALSE(JniPlatformBridge(kActivityPackage, "org.nowhere").registerNatives());
    // Both failed class lookups raised a Java exception, which has to be logged and cleared before
    // any further JNI call.
    EXPECT_FALSE(jni_test::env()->ExceptionCheck());
    EXPECT_TRUE(log.contains("RegisterNatives org/nowhere/AdsWrapper: Java exception java.lang.NoClassDefFoundError"));
    EXPECT_TRUE(log.contains("RegisterNatives org/nowhere/Facebook: Java exception java.lang.NoClassDefFoundError"));
}

}  // namespace
