/*
 * Checks the saved key-value store at three levels: the plain store mlUserData, the game's store
 * UserData with its levels, stock and records, and Collection, which keeps its results in
 * UserData. Tests that need a restart end one store's scope and open another on the same file.
 * What reached the disk is checked through stored(), which parses "sd.dat" anew, while the other
 * checks ask the live store. Several tests also pin the exact key names and value texts, because
 * existing saves depend on them.
 */
#include <functional>
#include <limits>
#include <sstream>

#include "StorageTestSupport.h"
#include "framework/loader/DocumentFile.h"
#include "storage/Collection.h"
#include "storage/ResetHooks.h"
#include "storage/UserData.h"

using storage_test::StorageTest;

namespace {

class UserDataTest : public StorageTest {
protected:
    void TearDown() override {
        // The hook refers to a local vector of the test that added it, so it must not outlive that
        // test.
        ResetHooks::shared().remove("test");
        StorageTest::TearDown();
    }
    // The document as stored in "sd.dat".
    std::shared_ptr<pugi::xml_document> stored() const { return loadDoc(path("sd.dat")); }
};

}  // namespace

TEST_F(UserDataTest, FreshInstallGetsTheMarkAndCountsSessions) {
    {
        // The inner scope ends the first session, so the store made after it has to take its count
        // from the saved file: 1 becomes 2.
        mlUserData data;
        EXPECT_EQ(mlUserData::getInstance(), &data);
        EXPECT_EQ(data.getSessionNumber(), 1u);
        pugi::xml_node root = data.getCurrentXmlNode();
        EXPECT_STREQ(root.name(), "root");
        EXPECT_STREQ(root.child("device").attribute("id").value(), mlUserData::kDeviceId);
        EXPECT_EQ(std::string(mlUserData::kDeviceId).size(), 26u);
        data.save();
    }
    EXPECT_EQ(mlUserData::getInstance(), nullptr);
    mlUserData again;
    EXPECT_EQ(again.getSessionNumber(), 2u);
}

TEST_F(UserDataTest, TypedValuesReadBackWithDefaultsForMissingKeys) {
    mlUserData data;
    data.write("flag", true);
    data.write("count", -7);
    // 4000000000 is above the largest int, 2147483647, so it survives only if it is never passed
    // through int.
    data.write("big", 4000000000u);
    data.write("ratio", 2.5f);
    data.write("name", std::string("hero"));
    EXPECT_TRUE(data.get<bool>("flag"));
    // A bool is stored as a word, so changing this text would change how existing saves are read.
    EXPECT_EQ(data.get_str("flag"), "yes");
    EXPECT_EQ(data.get<int>("count"), -7);
    EXPECT_EQ(data.get<unsigned>("big"), 4000000000u);
    // The value was written as an int and is read as a long long: the type is chosen at each read
    // and need not match the write.
    EXPECT_EQ(data.get<long long>("count"), -7);
    EXPECT_FLOAT_EQ(data.get<float>("ratio"), 2.5f);
    EXPECT_EQ(data.get_str("name"), "hero");
    EXPECT_EQ(data.get<int>("absent", 42), 42);
    EXPECT_EQ(data.get_str("absent", "dflt"), "dflt");
    // Falling back to a default is normal and leaves no line in the log.
    EXPECT_TRUE(m_log.empty());
}

TEST_F(UserDataTest, KeysThatAreNotElementNamesAreRefusedAndTheSaveStillParses) {
    mlUserData data;
    // The last key needs the explicit length 3. From a plain literal the string would end at the
    // zero byte and become "a", which is a good name.
    const std::string bad[] = {"", "1st", "-x", ".x", "a b", "a<b", "a/b", "tower=1", std::string("a\0b", 3)};
    for (const std::string& key : bad) {
        m_log.clear();
        data.write(key, std::string("v"));
        // The log was cleared for this key, so each refused write must report itself exactly once.
        EXPECT_EQ(m_log.size(), 1u) << key;
        EXPECT_EQ(data.get_str(key, "none"), "none");
    }
    // Dots, dashes, underscores and colons are allowed inside a name, and so are letters outside
    // ASCII.
    const std::string good[] = {"tower_upgrade_levelarcher", "a.b-c", "_x", "ns:key", "ключ"};
    for (const std::string& key : good) data.write(key, std::string("ok"));
    // A refused profile name leaves the current profile as it was, here the empty one, so later
    // writes still go under the root.
    data.setProfile("bad name");
    EXPECT_EQ(data.getProfile(), "");
    data.save();
    auto doc = stored();
    // A single bad element name would make the whole document unreadable, so a root that can be
    // found shows that none got in.
    ASSERT_TRUE(doc->first_child());
    for (const std::string& key : good) {
        EXPECT_STREQ(doc->first_child().child(key.c_str()).attribute("value").value(), "ok") << key;
    }
}

TEST_F(UserDataTest, ProfileValuesLiveUnderTheProfileAndCommonOnesUnderRoot) {
    mlUserData data;
    int notified = 0;
    // onChangeProfile is static and the callback refers to a local, so the test has to remove it
    // before it ends.
    mlUserData::onChangeProfile.add(1, [&] { ++notified; });
    data.write("shared", 1);
    data.setProfile("p");
    EXPECT_EQ(notified, 1);
    data.write("score", 10);
    data.commondata_write("current", std::string("p"));
    // A read inside a profile does not fall back to the root: the value 1 exists there, yet the
    // default comes back.
    EXPECT_EQ(data.get<int>("shared", -1), -1);
    EXPECT_EQ(data.commondata_get<int>("shared"), 1);
    EXPECT_EQ(data.commondata_get_str("current"), "p");
    EXPECT_STREQ(data.getCurrentXmlNode().name(), "p");
    // Reading and writing common data while "p" is selected must not look like a profile change to
    // the observers.
    EXPECT_EQ(notified, 1);
    pugi::xml_node root = data.getCurrentXmlNode().parent();
    EXPECT_STREQ(root.child("p").child("score").attribute("value").value(), "10");
    EXPECT_STREQ(root.child("current").attribute("value").value(), "p");
    EXPECT_FALSE(root.child("score"));
    data.setProfile("");
    EXPECT_EQ(data.get<int>("shared"), 1);
    mlUserData::onChangeProfile.remove(1);
}

TEST_F(UserDataTest, AutoSaveWritesOnEveryChange) {
    mlUserData data;
    data.setAutoSave(true);
    data.write("gold", 77);
    // Nothing here calls save(), so the value can be in the file only if write() saved it.
    EXPECT_STREQ(stored()->first_child().child("gold").attribute("value").value(), "77");
}

TEST_F(UserDataTest, PassedCountAdvancesOnlyOnTheNextLevel) {
    mlUserData data;
    data.level_setCountPassed(3);
    // Completing a level moves the count only when its index equals the count. At 3, level 5 is
    // marked but the count stays; level 3 then makes it 4, and level 1 changes nothing.
    data.level_complite(5);
    EXPECT_TRUE(data.level_isComplite(5));
    EXPECT_EQ(data.get_str("level_5complite_"), "complite_yes");
    EXPECT_EQ(data.level_getCountPassed(), 3);
    data.level_complite(3);
    EXPECT_EQ(data.level_getCountPassed(), 4);
    data.level_complite(1);
    EXPECT_EQ(data.level_getCountPassed(), 4);
    EXPECT_FALSE(data.level_isComplite(2));
    EXPECT_EQ(data.level_incrementPassed(), 5);
}

TEST_F(UserDataTest, PassedCountFromTheSaveStaysWithinTheLevelsOfTheGame) {
    UserData& data = UserData::shared();
    data.setLevelCount(6);
    struct Case {
        const char* stored;
        int read;
        bool reported;
    };
    // With six levels, 2000000000 reads as 6 and -3 as 0, and both are reported. The limit itself,
    // 6, is still a valid count and is not.
    const Case cases[] = {{"4", 4, false}, {"6", 6, false}, {"2000000000", 6, true}, {"-3", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        m_log.clear();
        data.write("level_passed", std::string(c.stored));
        ASSERT_EQ(data.level_getCountPassed(), c.read);
        // The end of a battle sums the records of the passed levels.
        data.records_setByLevel(0, 10);
        // The sum runs from level 0 up to and including the passed count, so the 10 of level 0 is
        // there even when the count reads 0.
        EXPECT_EQ(data.records_total(), 10);
        // A value out of range gives one line over both calls above, not one for each.
        EXPECT_EQ(m_log.size(), c.reported ? 1u : 0u);
        EXPECT_EQ(data.get_str("level_passed"), c.stored) << "only the reading is bounded";
    }
}

TEST_F(UserDataTest, CountersAndStocksStopAtTheLimitsOfInt) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    UserData& data = UserData::shared();
    struct Case {
        const char* key;
        int stored;
        // Kept as a function so that it runs after `stored` has been written under `key`, and so
        // acts on the extreme value.
        std::function<int()> change;
        int expected;
    };
    const Case cases[] = {
        {"level_passed", kMax, [&] { return data.level_incrementPassed(); }, kMax},
        {"level_1mode_0replay_", kMax, [&] { return data.level_incReplayCount(1, 0); }, kMax},
        {"level_1mode_1replay_smart", kMax, [&] { return data.level_incReplayCountSmart(1, 1); }, kMax},
        {"bonusitemx", kMax, [&] { return data.bonusitem_add("x", 5); }, kMax},
        {"bonusitemx", kMin, [&] { return data.bonusitem_sub("x", 5); }, 0},
        {"levelsscores1", kMax,
         [&] {
             // Level 1 already holds kMax, so adding level 0 would overflow. Level 1 is in the sum
             // because the first case left "level_passed" at kMax, which reads as 6; moving that
             // case would change what this one tests.
             data.records_setByLevel(0, kMax);
             return data.records_total();
         },
         kMax},
    };
    // The level count bounds reading the passed count, not raising it: the first case still
    // expects kMax from level_incrementPassed.
    data.setLevelCount(6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        data.write(c.key, c.stored);
        EXPECT_EQ(c.change(), c.expected);
    }
}

TEST_F(UserDataTest, BestStarsAndPlaysBeforeTheFirstWin) {
    mlUserData data;
    for (int i = 0; i < 3; ++i) data.level_incReplayCount(2, 0);
    data.level_setScoresByIndex(2, 0, 1);
    EXPECT_EQ(data.level_getScoresByIndex(2, 0), 1);
    // The plays before the first win are fixed at that win. Three plays come before it, and the
    // fourth play and the better result below leave the number at 3.
    EXPECT_EQ(data.level_getReplayCountBeforeWin(2, 0), 3);
    data.level_incReplayCount(2, 0);
    data.level_setScoresByIndex(2, 0, 0);
    // A worse result does not lower the stars: the best stays 1 after a 0 and rises to 3 after a
    // 3.
    EXPECT_EQ(data.level_getScoresByIndex(2, 0), 1);
    data.level_setScoresByIndex(2, 0, 3);
    EXPECT_EQ(data.level_getScoresByIndex(2, 0), 3);
    EXPECT_EQ(data.level_getReplayCountBeforeWin(2, 0), 3);
    EXPECT_EQ(data.get<int>("level_2mode_0scores_"), 3);
    EXPECT_EQ(data.get<int>("level_2mode_0replaybw_"), 3);
    // The other mode and the smart counter are separate keys.
    EXPECT_EQ(data.level_getScoresByIndex(2, 1), 0);
    EXPECT_EQ(data.level_incReplayCountSmart(2, 1), 1);
    EXPECT_EQ(data.get<int>("level_2mode_1replay_smart"), 1);
    EXPECT_EQ(data.level_getReplayCount(2, 1), 0);
    data.level_setLastLaunchMode(1);
    EXPECT_EQ(data.get<unsigned>("level_launchmode"), 1u);
}

TEST_F(UserDataTest, GameStoreStampsVersionAndKeepsStockAndRecords) {
    UserData& data = UserData::shared();
    EXPECT_EQ(data.version(), 1u);
    data.save();
    // Each save stamps the version; a store that was never saved counts as version 1, so its first
    // save writes 2.
    EXPECT_EQ(data.version(), 2u);
    EXPECT_STREQ(stored()->first_child().child("version").attribute("value").value(), "2");

    data.bonusitem_add("x", 2);
    // The stock stops at 0 instead of going to -3, so the next grant of 4 gives 4 and not 1.
    EXPECT_EQ(data.bonusitem_add("x", -5), 0);
    EXPECT_EQ(data.bonusitem_count("x"), 0);
    EXPECT_EQ(data.bonusitem_add("x", 4), 4);
    EXPECT_EQ(data.bonusitem_sub("x", 1), 3);
    data.tower_upgradeLevel("archer", 3);
    EXPECT_EQ(data.tower_upgradeLevel("archer"), 3);

    data.level_setCountPassed(1);
    EXPECT_EQ(data.records_setByLevel(0, 500), 500);
    // A lower score keeps the record and returns the old best.
    EXPECT_EQ(data.records_setByLevel(0, 300), 500);
    EXPECT_EQ(data.records_setByLevel(1, 200), 200);
    EXPECT_EQ(data.records_setByLevel(2, 900), 900);  // past the passed count: not summed
    // With a passed count of 1, levels 0 and 1 are summed: 500 + 200 = 700.
    EXPECT_EQ(data.records_total(), 700);
}

TEST_F(UserDataTest, StockGrantedUnderAShortItemNameJoinsTheRealStockOnce) {
    {
        // The plain store writes the keys as they are, which lets the test build an old save. It
        // must be gone before UserData opens the same file.
        mlUserData old;
        old.write("bonusitemlandmine", 3);
        old.write("bonusitembonusitem_landmine", 2);
        old.write("bonusitemicebomb", -4);
        old.save();
    }
    {
        UserData& data = UserData::shared();
        // The 3 under the short name joins the 2 under the full one.
        EXPECT_EQ(data.bonusitem_count("bonusitem_landmine"), 5);
        // The old key is set to 0 rather than removed, since a missing key would give -1 here.
        EXPECT_EQ(data.get<int>("bonusitemlandmine", -1), 0);
        EXPECT_EQ(data.bonusitem_count("bonusitem_icebomb"), 0) << "a damaged negative stock adds nothing";
        EXPECT_EQ(data.bonusitem_count("bonusitem_dynamit"), 0);
    }
    // Adopted in the save itself, so the next start does not add the old stock again.
    EXPECT_EQ(std::string(stored()->first_child().child("bonusitembonusitem_landmine").attribute("value").value()), "5");
    // Running the adoption again finds 0 under the short name, so the stock stays 5.
    UserData::shared().adoptShortBonusItemNames();
    EXPECT_EQ(UserData::shared().bonusitem_count("bonusitem_landmine"), 5);
}

TEST_F(UserDataTest, AutoSavedGameStoreDoesNotRecurseOnTheVersionStamp) {
    UserData& data = UserData::shared();
    data.setAutoSave(true);
    // Saving stamps the version, which is itself a change to the store. If that change were saved
    // automatically too, this write would never return.
    data.write("gold", 1);
    EXPECT_STREQ(stored()->first_child().child("version").attribute("value").value(), "2");
}

TEST_F(UserDataTest, ClearForgetsProgressAndRunsTheResetHooksInOrder) {
    UserData& data = UserData::shared();
    data.setProfile("p");
    data.write("gold", 5);
    data.clear();
    EXPECT_EQ(data.get<int>("gold", -1), -1);
    // The selected profile outlives the clearing, and the device mark is written again under the
    // new root.
    EXPECT_STREQ(data.getCurrentXmlNode().name(), "p");
    EXPECT_STREQ(data.getCurrentXmlNode().parent().child("device").attribute("id").value(), mlUserData::kDeviceId);

    std::vector<std::string> calls;
    ResetHooks::shared().add("test", [&] { calls.push_back("first"); });
    ResetHooks::shared().add("test_second", [&] { calls.push_back("second"); });
    ResetHooks::shared().add("test", [&] { calls.push_back("first again"); });
    data.clear();
    // Adding a name a second time replaces its function but keeps its place, so "first again"
    // still runs before "second".
    EXPECT_EQ(calls, (std::vector<std::string>{"first again", "second"}));
    // TearDown removes only "test", and this hook also refers to the local `calls`.
    ResetHooks::shared().remove("test_second");
}

TEST_F(UserDataTest, CollectionKeepsTheBestResultPerLevel) {
    // Pairs of level and stars, split by commas. They are written before Collection is first asked
    // for, as the test does not call read() before it checks them.
    UserData::shared().write("Collection_levelsresults", std::string("0:2,3:1"));
    Collection& collection = Collection::shared();
    EXPECT_EQ(collection.results(), (std::map<int, int>{{0, 2}, {3, 1}}));
    collection.levelResult(3, 3);
    collection.levelResult(0, 1);
    collection.levelResult(10, 2);
    // The pairs are ordered as text, so "10" comes before "3". The 1 star for level 0 does not
    // replace its 2.
    EXPECT_EQ(UserData::shared().get_str("Collection_levelsresults"), "0:2,10:2,3:3");
    collection.read();
    EXPECT_EQ(collection.results(), (std::map<int, int>{{0, 2}, {3, 3}, {10, 2}}));
}

TEST_F(UserDataTest, DifficultyFollowsStarsAndReplaysOfTheCurrentLevel) {
    UserData& data = UserData::shared();
    Collection& collection = Collection::shared();
    EXPECT_FLOAT_EQ(collection.complexityLevel(0), 1.0f);
    data.level_setCountPassed(2);
    collection.levelResult(0, 3);
    collection.levelResult(1, 3);
    EXPECT_FLOAT_EQ(collection.complexityLevel(0), 1.2f);
    EXPECT_FLOAT_EQ(collection.complexityLevel(2), 1.2f);  // no replays yet: m = 20
    for (int i = 0; i < 3; ++i) data.level_incReplayCountSmart(2, 0);
    // Three smart replays lower the factor from 20/20 to 18/20, giving 1.08.
    EXPECT_FLOAT_EQ(collection.complexityLevel(2), 1.2f * 18 / 20);
    for (int i = 0; i < 30; ++i) data.level_incReplayCountSmart(2, 0);
    // After 33 replays the factor has stopped at one half. That would give 0.6, so the lower limit
    // of 0.85 applies.
    EXPECT_FLOAT_EQ(collection.complexityLevel(2), 0.85f);  // half of 1.2 is below the floor
    data.level_setCountPassed(5);
    // Five levels now count as passed but only two have results, which lowers the difficulty.
    EXPECT_FLOAT_EQ(collection.complexityLevel(1), 0.9f);
}

TEST_F(UserDataTest, FrameworkHelpersReachTheStoreThroughTheValueSeam) {
    mlUserData data;
    // Making the store is enough to register it as the one the framework helpers use.
    ASSERT_EQ(userValueStore(), &data);
    userValueStore()->setValue("stamp", "12");
    EXPECT_EQ(data.get<int>("stamp"), 12);
    EXPECT_EQ(userValueStore()->getValue("stamp"), "12");
}
