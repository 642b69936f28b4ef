#include <filesystem>
#include <string>
#include <vector>

#include "battle/ScoreCounter.h"
#include "battle/WaveGenerator.h"
#include "campaign/TutorialManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "framework/loader/xmlLoader.h"
#include "framework/nodes/SmartScene.h"
#include "gear/InventoryGear.h"
#include "tests/campaign/CampaignFixture.h"

namespace campaign_test {
namespace {

// A table of six tutorials:
//   hello    opens on "level_start", closes on "level_buildtower"; counts 2 (shown once)
//   second   needs hello seen; opens on "level_buildtower" too (after hello closed by it)
//   chain    opens on "level_finished", hands over to "chained" when closed by "level_finishwave1"
//   forced   forced, opens on "map_enter" even with the tutorials switched off; counts 4
//   blocked  opens on "map_enter" first in file order but never: its "after" was never seen
//   skipped  not registered: its "dispatched" macro is false
//   gift     opens on "level_finished_1" and gives three gear items
class TutorialManagerTest : public CampaignTest {
protected:
    void SetUp() override {
        CampaignTest::SetUp();
        xmlLoader::macros::set("no_macro", "no");
        writeFile(TutorialManager::kPath, R"(<tutorials><tutorial>
            <list>
                <hello filename="ini/tutorial/hello.xml" count="2"/>
                <second filename="ini/tutorial/plain.xml" after="hello"/>
                <chain filename="ini/tutorial/chain.xml"/>
                <chained filename="ini/tutorial/plain.xml"/>
                <forced filename="ini/tutorial/plain.xml" forced="yes" count="4"/>
                <blocked filename="ini/tutorial/plain.xml" after="nobody"/>
                <skipped filename="ini/tutorial/plain.xml" dispatched="##no_macro##"/>
                <gift filename="ini/tutorial/gift.xml"/>
            </list>
            <events>
                <run>
                    <level_start value="hello"/>
                    <level_buildtower value="second"/>
                    <level_finished value="chain"/>
                    <map_enter value="blocked"/>
                    <map_enter value="forced"/>
                    <level_selecttower value="skipped"/>
                    <level_finished_1 value="gift"/>
                </run>
                <close>
                    <level_buildtower value="hello"/>
                    <level_finishwave1 value="chain"/>
                    <level_finishwave1 value="chained"/>
                    <map_exit value="forced"/>
                    <map_exit value="second"/>
                </close>
            </events>
        </tutorial></tutorials>)");
        writeFile("ini/tutorial/plain.xml", "<tutorial asblockinglayer='yes'/>");
        writeFile("ini/tutorial/hello.xml", "<tutorial asblockinglayer='yes' pos='10x5' minsilver='300' addgold='7'/>");
        writeFile("ini/tutorial/gift.xml", "<tutorial asblockinglayer='yes' addgears='power:2,rate:1'/>");
        writeFile("ini/tutorial/chain.xml", "<tutorial asblockinglayer='yes' nexttutorial='chained' wavespause='yes'/>");
        runScene();
    }
    void runScene() {
        m_scene = SmartScene::create(engine::Layer::create().get());
        engine::Director::getInstance().runWithScene(m_scene.get());
        engine::Director::getInstance().tick(0);
    }
    static TutorialManager& manager() { return TutorialManager::shared(); }
    static std::string open() {
        Tutorial* current = manager().current();
        return current ? current->getName() : "";
    }

    IntrusivePtr<SmartScene> m_scene;
};

TEST_F(TutorialManagerTest, AnEventOpensItsTutorialAndItsCloseEventClosesIt) {
    ScoreCounter::shared().setMoney(ScoreCounter::kSilver, 100, false);
    EXPECT_TRUE(manager().dispatch("level_start"));
    EXPECT_EQ(open(), "hello");
    EXPECT_EQ(TutorialManager::shownCount("hello"), 1);
    EXPECT_TRUE(manager().current()->isRunning());
    // "pos" moves by the value; the money properties apply as they load.
    EXPECT_FLOAT_EQ(manager().current()->getPosition().x, 10);
    EXPECT_EQ(ScoreCounter::shared().getMoney(ScoreCounter::kSilver), 300);
    EXPECT_EQ(ScoreCounter::shared().getMoney(ScoreCounter::kGold), 7);

    // While it is open, another tutorial's event does nothing.
    EXPECT_FALSE(manager().dispatch("level_finished"));
    EXPECT_EQ(open(), "hello");
    // Its close event closes it and then opens the tutorial that event stands for.
    EXPECT_TRUE(manager().dispatch("level_buildtower"));
    EXPECT_EQ(open(), "second");
    EXPECT_EQ(TutorialManager::shownCount("hello"), 2);
    EXPECT_TRUE(manager().dispatch("map_exit"));
    EXPECT_EQ(open(), "");
    // Shown once: counted at opening and at closing, and its count is 2.
    EXPECT_FALSE(manager().dispatch("level_start"));
}

TEST_F(TutorialManagerTest, AClosedTutorialHandsOverToItsNextOne) {
    WaveGenerator::shared().resume();
    EXPECT_TRUE(manager().dispatch("level_finished"));
    EXPECT_FALSE(WaveGenerator::shared().isRunning());
    EXPECT_TRUE(manager().dispatch("level_finishwave1"));
    EXPECT_EQ(open(), "chained");
    EXPECT_TRUE(manager().dispatch("level_finishwave1"));
    EXPECT_EQ(open(), "");
}

TEST_F(TutorialManagerTest, WhoMayOpen) {
    // "blocked" stands first for "map_enter" but its "after" was never seen: "forced" opens.
    EXPECT_FALSE(manager().checkOpening("blocked"));
    EXPECT_FALSE(manager().checkOpening("skipped"));
    EXPECT_FALSE(manager().checkOpening("nobody"));
    EXPECT_FALSE(manager().checkOpening("second"));
    EXPECT_FALSE(manager().dispatch("level_selecttower"));

    data().write(TutorialManager::kUseTutorialKey, false);
    EXPECT_FALSE(manager().dispatch("level_start"));
    for (int showing = 0; showing < 2; ++showing) {
        EXPECT_TRUE(manager().dispatch("map_enter")) << showing;
        EXPECT_EQ(open(), "forced");
        EXPECT_TRUE(manager().dispatch("map_exit"));
    }
    EXPECT_FALSE(manager().dispatch("map_enter"));
}

TEST_F(TutorialManagerTest, ATutorialLeftWithItsSceneIsClosedByTheNextEvent) {
    EXPECT_TRUE(manager().dispatch("level_start"));
    runScene();
    engine::Director::getInstance().tick(0);
    // Closing the stale one is news even though this event opens nothing.
    EXPECT_TRUE(manager().dispatch("level_selecttower"));
    EXPECT_EQ(open(), "");
    EXPECT_EQ(TutorialManager::shownCount("hello"), 2);
}

// A window pushed over the tutorial's layer takes the layer off the stage, not the scene: the
// window's event is still the one that closes the tutorial, and the closing names it.
TEST_F(TutorialManagerTest, ATutorialUnderAPushedWindowIsClosedByItsEventNotAsLeft) {
    m_scene->getMainLayer()->setName("main");
    writeFile("ini/tutorial/hello.xml", "<tutorial parent='main'/>");
    ASSERT_TRUE(manager().dispatch("level_start"));
    ASSERT_TRUE(manager().current()->isRunning());
    m_scene->pushLayer(engine::Layer::create().get(), true, false);
    ASSERT_FALSE(manager().current()->isRunning());
    EXPECT_FALSE(manager().dispatch("level_selecttower"));
    EXPECT_EQ(open(), "hello");
    std::vector<std::string> closings;
    manager().setClosedListener([&](const std::string& name, const std::string& cause) { closings.push_back(name + ":" + cause); });
    const bool closed = manager().dispatch("level_buildtower");
    manager().setClosedListener(nullptr);
    EXPECT_TRUE(closed);
    EXPECT_EQ(closings, std::vector<std::string>{"hello:level_buildtower"});
}

TEST_F(TutorialManagerTest, RecreateClosesTheOpenTutorialAndReadsTheTableAgain) {
    EXPECT_TRUE(manager().dispatch("level_start"));
    writeFile(TutorialManager::kPath, "<tutorials><tutorial><list/><events/></tutorial></tutorials>");
    xmlLoader::clearDocumentCache();
    manager().recreate();
    EXPECT_EQ(open(), "");
    EXPECT_FALSE(manager().checkOpening("chain"));
}

// The game may be killed at any moment while a gift is given: from whatever reached the save
// by then, a restarted game holds the whole gift exactly once, given again only when its
// show counter did not reach the save either.
TEST_F(TutorialManagerTest, AGiftOfGearIsGivenOnceWhereverTheGameIsKilled) {
    writeFile("ini/gearparams.xml", "<gearparams maxlevel='5' inventorycapacity='20' inventoryexpand='5'/>");
    const fs::path save = m_dir / "save";
    std::vector<fs::path> kills;
    // Each item's arrival is a moment to be killed at: the save as it is then is kept.
    InventoryGear::shared().observer.add(1, [&] {
        kills.push_back(m_dir / ("killed" + std::to_string(kills.size())));
        fs::copy(save, kills.back(), fs::copy_options::recursive);
    });
    EXPECT_TRUE(manager().dispatch("level_finished_1"));
    InventoryGear::shared().observer.remove(1);
    ASSERT_EQ(InventoryGear::shared().items().size(), 3u);
    kills.push_back(m_dir / "finished");
    fs::copy(save, kills.back(), fs::copy_options::recursive);

    for (const fs::path& kill : kills) {
        forgetMemory();
        engine::FileUtils::getInstance().setWritablePath(kill.string());
        runScene();
        // The battle is won again after the restart, or the save already counts the hint.
        manager().dispatch("level_finished_1");
        EXPECT_EQ(InventoryGear::shared().items().size(), 3u) << kill.filename();
        EXPECT_GE(TutorialManager::shownCount("gift"), 1) << kill.filename();
    }
}

}  // namespace
}  // namespace campaign_test
