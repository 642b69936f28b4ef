#include "campaign/EveryDayAward.h"
#include "campaign/MapScene.h"
#include "campaign/TutorialManager.h"
#include "engine/scene/Director.h"
#include "services/Clock.h"
#include "tests/campaign/CampaignFixture.h"

namespace campaign_test {
namespace {

// The map of one island with a tutorial on "map_enter" and the daily award's window.
class MapSceneProgressionTest : public CampaignTest {
protected:
    void SetUp() override {
        CampaignTest::SetUp();
        writeLevels(6);
        writeFile("ini/layers/maplayer2.xml", "<map><children><node type='menu' name='locations'/></children></map>");
        writeFile(EveryDayAward::kLayout, "<layer type='layerext'/>");
        writeFile(TutorialManager::kPath, "<tutorials><tutorial><list><map_quest_1 filename='ini/tutorial/map.xml'/></list>"
                                          "<events><run><map_enter value='map_quest_1'/></run></events></tutorial></tutorials>");
        writeFile("ini/tutorial/map.xml", "<tutorial asblockinglayer='yes'/>");
        Clock::setSource([] { return int64_t(1735084800); });
    }
    void TearDown() override {
        Clock::setSource(nullptr);
        CampaignTest::TearDown();
    }
    IntrusivePtr<MapScene> enterMap() {
        IntrusivePtr<MapScene> scene = MapScene::create();
        engine::Director::getInstance().runWithScene(scene.get());
        engine::Director::getInstance().tick(0);
        engine::Director::getInstance().tick(1.f / 60);
        return scene;
    }
    static bool holdsAward(MapScene& scene) {
        for (engine::Node* child : scene.getChildren())
            if (dynamic_cast<EveryDayAward*>(child)) return true;
        return false;
    }
};

// The first visit shows the quest tutorial; the daily award comes from the visit after it on.
TEST_F(MapSceneProgressionTest, TheMapTellsTheTutorialsAndOffersTheDailyAwardAfterTheQuestTutorial) {
    IntrusivePtr<MapScene> first = enterMap();
    ASSERT_TRUE(TutorialManager::shared().current());
    EXPECT_EQ(TutorialManager::shared().current()->getName(), "map_quest_1");
    EXPECT_FALSE(holdsAward(*first));
    EXPECT_TRUE(holdsAward(*enterMap()));
}

// A game that ends right after the quest hint (killed, nothing else saved) still knows it was shown.
TEST_F(MapSceneProgressionTest, TheQuestTutorialsCounterOutlivesARunThatEndsRightAfterIt) {
    enterMap();
    ASSERT_TRUE(TutorialManager::shared().current());
    forgetMemory();
    EXPECT_EQ(TutorialManager::shownCount("map_quest_1"), 1);
}

}  // namespace
}  // namespace campaign_test
