/*
 * Tests the Language service: how it picks the starting language, translates keys and embedded
 * #key# marks, and reports a switch. Settings and tables are read from test folders, the user's
 * choice goes to an in-memory store, and the device language is set by hand. Since the service
 * reads its files when it is first created, start() prepares the roots and the device before it
 * asks for the shared instance. Later tests follow a switch into Text widgets and the translation
 * hook.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "framework/loader/xmlLoader.h"
#include "framework/resources/Language.h"
#include "framework/resources/LanguageHook.h"
#include "framework/widgets/Text.h"
#include "tests/support/GlobalStateReset.h"
#include "tests/support/MemoryValueStore.h"

namespace {

const std::string kData = std::string(BRAKMOOR_TEST_DATA) + "/language/";

// Each case picks its settings folder (lang/lang.xml) in front of the shared tables.
class LanguageTest : public testing::Test {
protected:
    void SetUp() override {
        setUserValueStore(&m_store);
        engine::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    }
    // The store is a member of the fixture, so it is unregistered before it is destroyed.
    void TearDown() override {
        setUserValueStore(nullptr);
        engine::Device::setLanguage("");
    }

    // The settings folder goes in front of the tables, so its lang/lang.xml is found first. An
    // instance that already exists is returned as it is and would not notice the new roots, so a
    // second start within one test needs a reset before it.
    Language& start(const std::string& settings, const std::string& device = "en") {
        std::vector<std::string> roots;
        if (!settings.empty()) roots.push_back(kData + settings);
        roots.push_back(kData + "tables");
        engine::FileUtils::getInstance().setResourceRoots(roots);
        engine::Device::setLanguage(device);
        return Language::shared();
    }

    MemoryValueStore m_store;
    std::vector<std::string> m_log;
    GlobalStateReset m_globalState;
};

}  // namespace

TEST_F(LanguageTest, StartLanguageFromStoredForcedDeviceOrDefault) {
    struct Case {
        const char* settings;
        const char* stored;
        const char* device;
        const char* expected;
    };
    const Case cases[] = {
        {"force_fr", "de", "ru", "de"},       // the stored choice wins over the forced one
        {"force_fr", "", "ru", "fr"},         // the forced code wins over the device
        {"", "", "ru", "ru"},                 // no settings file: the device language
        {"", "", "zh", "ch"},                 // device codes map to the game's codes
        {"", "", "nb", "no"},
        {"default_de", "", "ar", "de"},       // a device language the game does not know: the default
        {"", "", "ar", "en"},                 // default of the default
        {"force_unknown", "", "ru", "ru"},    // a forced code without a column does not count
        {"force_unknown", "", "ar", "de"},
        {"", "xx", "ru", "en"},               // a stored code without a column falls back to English
    };
    for (const Case& c : cases) {
        // Drops the service of the previous case, so that start() creates one that goes through
        // the whole choice again.
        resetAllSingletons();
        m_store.values = {{"userlanguage", c.stored}};
        const Language& language = start(c.settings, c.device);
        EXPECT_EQ(language.getCurrentLanguage(), c.expected) << c.settings << " " << c.stored << " " << c.device;
        // The outcome is written back, so a stored code that could not be used is replaced by the
        // language actually taken.
        EXPECT_EQ(m_store.values["userlanguage"], c.expected);
        EXPECT_EQ(xmlLoader::macros::get("LOCALE"), c.expected);
    }
}

TEST_F(LanguageTest, TranslatesKeysAndEmbeddedKeysUpToTheDepth) {
    struct Case {
        const char* key;
        int depth;
        const char* expected;
    };
    // Each row lookup and each embedded key costs one level. "greeting" at depth 1 gets its row
    // but leaves #name# untouched; "Press #play#" at depth 1 loses the marks, but nothing is left
    // to translate the key. One turn of "loop" takes two levels, so depth 10 ends after five
    // exclamation marks.
    const Case cases[] = {
        {"play", 10, "Igrat"},
        {"Press #play# now", 10, "Press Igrat now"},
        {"#play##play#", 10, "IgratIgrat"},
        {"score", 10, "score"},                  // no row: the key itself
        {"50 # 100", 10, "50 # 100"},            // a single mark has no partner
        {"#score# and #play", 10, "score and #play"},
        {"greeting", 10, "Privet Geroi"},        // translations hold keys of their own
        {"play", 0, "play"},
        {"greeting", 1, "Privet #name#"},
        {"Press #play#", 1, "Press play"},
        {"loop", 10, "loop!!!!!"},               // a key that leads to itself stops at the depth limit
        {"map_path", 10, "ru/map.png"},          // translations hold macros
        {"replaced", 10, "novoe"},               // the second table replaces the whole row
        {"", 10, ""},
    };
    Language& language = start("");
    language.set("ru");
    for (const Case& c : cases) EXPECT_EQ(language.string(c.key, c.depth), c.expected) << c.key << " @" << c.depth;
}

TEST_F(LanguageTest, ShortRowHasNoEntryForALaterColumn) {
    Language& language = start("");
    // The uk column exists, but some rows end before it. Such a key counts as untranslated and
    // comes back as itself, instead of borrowing a text from another column.
    language.set("uk");
    EXPECT_EQ(language.string("play"), "Hraty");
    EXPECT_EQ(language.string("greeting"), "greeting");
    EXPECT_EQ(language.string("Hi #name#"), "Hi name");
}

TEST_F(LanguageTest, AliasesResolveToTheirCodeAndTheFirstDefinitionWins) {
    Language& language = start("alias");
    struct Case {
        const char* code;
        int column;
        const char* resolved;
    };
    const Case cases[] = {{"ua", 2, "uk"}, {"uk", 2, "uk"}, {"ge", 3, "de"}, {"ru", 1, "ru"}, {"xx", -1, "unchanged"}};
    for (const Case& c : cases) {
        // Preset with a marker to show that an unknown code returns -1 and leaves the output
        // string alone.
        std::string resolved = "unchanged";
        EXPECT_EQ(language.getLanguageIndex(c.code, &resolved), c.column) << c.code;
        EXPECT_EQ(resolved, c.resolved) << c.code;
    }

    // The alias is resolved before anything is kept, so the store and both macros hold the real
    // code "uk", and paths built from LOCALE_DIR point to its folder.
    language.set("ua");
    EXPECT_EQ(language.getCurrentLanguage(), "uk");
    EXPECT_EQ(m_store.values["userlanguage"], "uk");
    EXPECT_EQ(xmlLoader::macros::get("LOCALE"), "uk");
    EXPECT_EQ(xmlLoader::macros::get("LOCALE_DIR"), "uk/");
}

TEST_F(LanguageTest, MissingTablesAreLoggedAndLeaveKeysUntranslated) {
    // Goes around start(), which would add the tables folder: here the settings file is found, but
    // neither table is.
    engine::FileUtils::getInstance().setResourceRoots({kData + "force_fr"});
    Language& language = Language::shared();
    const std::vector<std::string> expected = {
        "WARNING!!! Language wasnt loaded. Cannot open laguages path [lang/languages.xml]",
        "WARNING!!! Language wasnt loaded. Cannot open laguages path [lang/languages_ext.xml]",
    };
    EXPECT_EQ(m_log, expected);
    int notices = 0;
    language.observer().add(1, [&] { ++notices; });
    // Without tables there is no column to switch to, so observers hear nothing and the store
    // stays untouched.
    language.set("en");
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(language.getCurrentLanguage(), "");
    EXPECT_EQ(language.getLanguageIndex("en"), -1);
    EXPECT_EQ(language.string("play"), "play");
    // The marks stay in place here, whereas with a loaded language an embedded key without a row
    // loses them.
    EXPECT_EQ(language.string("Press #play#"), "Press #play#");
    EXPECT_TRUE(m_store.values.empty());
}

TEST_F(LanguageTest, EverySwitchNotifiesAndTextsFollowIt) {
    Language& language = start("");
    int notices = 0;
    language.observer().add(1, [&] { ++notices; });
    language.set("ru");
    language.set("xx");  // falls back to English, which is a switch too
    EXPECT_EQ(notices, 2);
    EXPECT_EQ(language.getCurrentLanguage(), "en");

    IntrusivePtr<Text> text = Text::create();
    ASSERT_TRUE(text);
    text->setSourceString("#play#!");
    // From here on the widget translates its source string on each switch. Turning this off later
    // does not bring the source back: the last translation stays, and the switch to French passes
    // it by.
    text->useLocation(true);
    language.set("de");
    EXPECT_EQ(text->getString(), "Spielen!");
    text->useLocation(false);
    language.set("fr");
    EXPECT_EQ(text->getString(), "Spielen!");
    // The callback refers to the local counter, so it is removed before the counter goes away.
    language.observer().remove(1);
}

TEST_F(LanguageTest, TranslationHookFollowsTheServiceLifetime) {
    // Asking isLife() does not create the service, so the check is meaningful before the first
    // start.
    EXPECT_FALSE(Language::isLife());
    start("").set("ru");
    EXPECT_TRUE(Language::isLife());
    EXPECT_EQ(languageString("Press #play#"), "Press Igrat");
    // Destroying the service also takes its hook out: languageString() then returns the text
    // unchanged, marks included, and does not bring the service back to life.
    resetAllSingletons();
    EXPECT_FALSE(Language::isLife());
    EXPECT_EQ(languageString("Press #play#"), "Press #play#");
}
