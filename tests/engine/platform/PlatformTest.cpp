/*
 * Checks the language code taken from the locale variables, message boxes shown without a window,
 * and settings kept in a file. These work on state shared by the whole process: the environment,
 * the log sink, the message handler and one settings store. The tests that change such state
 * therefore put it back before they end. Logged lines are caught by a sink that fills a local
 * vector.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/UserDefault.h"

using namespace engine;

namespace {

// Sets or clears the locale variables for one test and puts them back afterwards.
class LocaleEnvironment {
public:
    LocaleEnvironment() {
        for (const char* name : NAMES) {
            const char* value = std::getenv(name);
            // The flag tells a variable that was unset from one set to an empty text. The value is
            // copied before unsetenv can invalidate the pointer.
            m_saved.emplace_back(value ? value : "", value != nullptr);
            unsetenv(name);
        }
    }
    ~LocaleEnvironment() {
        for (size_t i = 0; i < std::size(NAMES); ++i) {
            // Entries were saved in the order of NAMES, so the same index fits both.
            if (m_saved[i].second) setenv(NAMES[i], m_saved[i].first.c_str(), 1);
            else unsetenv(NAMES[i]);
        }
        // An explicit language outranks the environment, so it would outlast this object if it
        // were not cleared too.
        Device::setLanguage("");
    }

private:
    static constexpr const char* NAMES[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<std::string, bool>> m_saved;
};

std::string temporaryFile(const char* name) {
    // The process id keeps test processes running at the same time from sharing a file.
    return ::testing::TempDir() + name + std::to_string(getpid()) + ".xml";
}

}  // namespace

TEST(DeviceTest, LanguageComesFromTheLocaleName) {
    struct Case {
        const char* locale;
        const char* code;
    } cases[] = {
        {"ru_RU.UTF-8", "ru"}, {"de_DE", "de"},     {"pt_BR.UTF-8@euro", "pt"}, {"zh_CN.GB2312", "zh"},
        {"en", "en"},          {"UK_ua.UTF-8", "uk"}, {"C", ""},                {"POSIX", ""},
        {"C.UTF-8", ""},       {"", ""},
    };
    // The code is the part before the country, encoding or modifier, in lower case: UK_ua.UTF-8
    // gives uk. C and POSIX name no language, with or without an encoding.
    for (const Case& c : cases) EXPECT_EQ(Device::languageFromLocale(c.locale), c.code) << c.locale;
}

TEST(DeviceTest, EnvironmentOrderAndExplicitLanguage) {
    LocaleEnvironment environment;
    EXPECT_EQ(Device::getLanguageCode(), "en");
    setenv("LANG", "fr_FR.UTF-8", 1);
    EXPECT_EQ(Device::getLanguageCode(), "fr");
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    EXPECT_EQ(Device::getLanguageCode(), "ru");
    // The result is en although LANG still says French: LC_ALL decides even when it names no
    // language.
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(Device::getLanguageCode(), "en");
    Device::setLanguage("de");
    EXPECT_EQ(Device::getLanguageCode(), "de");
    Device::setLanguage("");
    EXPECT_EQ(Device::getLanguageCode(), "en");
}

TEST(MessageBoxTest, LoggedHeadlessAndShownByAnInstalledHandler) {
    std::vector<std::string> lines;
    // The sink refers to the local vector, so it must be removed before the test returns.
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    messageBox("cannot load resources for unit", "Knight");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Knight"), std::string::npos);
    EXPECT_NE(lines[0].find("cannot load resources for unit"), std::string::npos);

    std::string shown;
    setMessageBoxHandler([&](const std::string& text, const std::string& title) { shown = title + "|" + text; });
    messageBox("No ads available.", "");
    EXPECT_EQ(shown, "|No ads available.");
    // Still one line: an installed handler takes the place of the log.
    EXPECT_EQ(lines.size(), 1u);
    setMessageBoxHandler(nullptr);
    setLogSink(nullptr);
}

TEST(UserDefaultTest, ValuesSurviveAFlushAndAReload) {
    const std::string path = temporaryFile("user_default");
    UserDefault& store = UserDefault::getInstance();
    store.setFilePath(path);
    // Angle brackets, the ampersand and quotes have meaning in XML, so they must be escaped on
    // writing and restored on reading.
    store.setStringForKey("name", "Сэр <Ланселот> & \"co\"");
    store.setIntegerForKey("level", -42);
    store.setBoolForKey("music", true);
    store.setFloatForKey("volume", 0.1f);
    ASSERT_TRUE(store.flush());

    // Moving to another path drops the values from memory, so the checks after the return read
    // what flush wrote.
    store.setFilePath("");
    EXPECT_FALSE(store.hasKey("level"));
    store.setFilePath(path);
    EXPECT_EQ(store.getStringForKey("name"), "Сэр <Ланселот> & \"co\"");
    EXPECT_EQ(store.getIntegerForKey("level"), -42);
    EXPECT_TRUE(store.getBoolForKey("music"));
    // Compared exactly, so the file must hold enough digits to restore the same float.
    EXPECT_EQ(store.getFloatForKey("volume"), 0.1f);
    EXPECT_EQ(store.getIntegerForKey("absent", 5), 5);
    EXPECT_EQ(store.getIntegerForKey("name", 5), 5) << "text that is not a number gives the default";
    store.setFilePath("");
    std::remove(path.c_str());
}

TEST(UserDefaultTest, MissingOrDamagedFileStartsEmpty) {
    std::vector<std::string> lines;
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    const std::string path = temporaryFile("user_default_damaged");
    UserDefault& store = UserDefault::getInstance();
    store.setFilePath(path);
    EXPECT_FALSE(store.hasKey("level"));
    // A file that does not exist yet is a normal first start and is not logged.
    EXPECT_TRUE(lines.empty());

    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // store reads it.
    std::ofstream(path) << "<userDefault><entry key=\"a\" value=";
    // Setting the same path again must read the file anew.
    store.setFilePath(path);
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_EQ(lines.size(), 1u);
    store.setFilePath("");
    std::remove(path.c_str());
    setLogSink(nullptr);
}
