/*
 * Builds island layers from a small layout and checks which levels they show as open, how the
 * stars follow the game mode and what a tap launches. SetUp writes the layout and a catalogue of
 * twelve levels, enough for two islands, then installs CountingRoutes so that each launch is
 * recorded instead of loading a battle. The tests store progress first and create the layer
 * afterwards, then press its items or call its callbacks and read the recorded launches.
 */
#include <gtest/gtest.h>

#include "CampaignFixture.h"
#include "campaign/CampaignRoutes.h"
#include "campaign/IslandLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/text/Label.h"
#include "framework/nodes/SmartScene.h"

namespace {

using campaign_test::CampaignTest;

// Counts the loading screens asked for; each is an empty scene.
struct CountingRoutes : CampaignRoutes {
    IntrusivePtr<engine::Scene> makeTitle() override { return nullptr; }
    // Records the request before handing back a real, empty scene, so the layer's launch runs to
    // its end.
    IntrusivePtr<engine::Scene> makeLevelLoading(int levelIndex, GameMode mode) override {
        launched.push_back({levelIndex, mode});
        return SmartScene::create(engine::Layer::create().get());
    }
    void switchScreenMode(mlMenuItem*) override {}
    std::vector<std::pair<int, GameMode>> launched;
};

class IslandLayerTest : public CampaignTest {
protected:
    void SetUp() override {
        CampaignTest::SetUp();
        std::string items;
        for (int i = 0; i < 6; ++i) {
            // Names count from 1 but callback positions from 0, so level1 carries game:0. The
            // position is relative to the island: on island 1 the same button stands for level 6.
            items += "<node type='menuitem' name='level" + std::to_string(i + 1) + "' imageN='images/level.png' enabled='no'"
                     " callback='game:" + std::to_string(i) + "'><paramcollection><passed value='images/passed.png'/>"
                     "</paramcollection><children><node type='text' name='index'/><node type='sprite' name='star1'/>"
                     "<node type='sprite' name='star2'/><node type='sprite' name='star3'/></children></node>";
        }
        writeFile("ini/layers/map/levelpack.xml",
                  "<levelpack><children><node type='menu' name='locations'><children>" + items +
                      "</children></node><node type='menu' name='menu'><children><node type='menuitem' name='mode' callback='mode'>"
                      "<children><node type='node' name='normal'><children><node type='text' name='text'/></children></node>"
                      "</children></node></children></node><node type='text' name='award'/></children></levelpack>");
        writeLevels(12);
        CampaignRoutes::install(&m_routes);
    }
    void TearDown() override {
        // The routes object is a member of this fixture, so the installed pointer has to be
        // withdrawn before the object is destroyed.
        CampaignRoutes::install(nullptr);
        CampaignTest::TearDown();
    }
    // The pointer is borrowed from the island's list, so the caller keeps the island alive while
    // using it; position must be 0 to 5.
    engine::MenuItem* item(IslandLayer& island, int position) { return island.getLocationItems()[position].get(); }

    CountingRoutes m_routes;
};

// Two taps that end in the same frame launch the level once: one loading screen, one replay counted.
TEST_F(IslandLayerTest, TwoTapsInOneFrameLaunchOnce) {
    // Two passed levels unlock level 2, so the first tap is a valid launch. No frame is run
    // between the taps, which leaves the second one to be ignored by the layer itself.
    data().level_setCountPassed(2);
    IntrusivePtr<IslandLayer> island = IslandLayer::create(0);
    item(*island, 2)->activate();
    item(*island, 2)->activate();
    ASSERT_EQ(m_routes.launched.size(), 1u);
    EXPECT_EQ(m_routes.launched[0].first, 2);
}

TEST_F(IslandLayerTest, LevelsShowTheirNumbersLocksAndStarsOfTheShownMode) {
    data().level_setCountPassed(8);
    data().level_setScoresByIndex(6, kGameModeNormal, 2);
    data().level_setScoresByIndex(6, kGameModeHard, 1);
    IntrusivePtr<IslandLayer> island = IslandLayer::create(1);
    // Island 1 holds levels 6 to 11. With eight passed, levels 6, 7 and 8 are open, the first
    // three buttons; the other three are locked and their numbers drawn at half opacity.
    const std::vector<bool> enabled{true, true, true, false, false, false};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(item(*island, i)->isEnabled(), enabled[i]);
        auto* index = dynamic_cast<engine::Label*>(item(*island, i)->getChildByName("index"));
        ASSERT_TRUE(index);
        EXPECT_EQ(index->getString(), std::to_string(7 + i));
        EXPECT_EQ(index->getOpacity(), i <= 2 ? 255 : 128);
    }
    EXPECT_EQ(island->getLocationItems()[0]->getImageNormalPath(), "images/passed.png");
    // Counts the visible stars of the first button, level 6, which has two in normal mode and one
    // in hard, so the count reveals the mode shown.
    const auto starsShown = [&] {
        int shown = 0;
        for (const char* star : {"star1", "star2", "star3"}) shown += item(*island, 0)->getChildByName(star)->isVisible();
        return shown;
    };
    EXPECT_EQ(starsShown(), 2);
    island->cb_gamemode();
    EXPECT_EQ(starsShown(), 1);
    // The shown mode is the mode launched, and the one shown next time.
    island->cb_game(-1);
    // Position -1 stands for no button: with eight levels passed it launches level 8, the furthest
    // open one.
    ASSERT_EQ(m_routes.launched.size(), 1u);
    EXPECT_EQ(m_routes.launched[0], std::make_pair(8, kGameModeHard));
    EXPECT_EQ(IslandLayer::create(1)->getMode(), kGameModeHard);
}

// A position that is no whole number in -1..5 gives the button no callback, with one line.
TEST_F(IslandLayerTest, ABrokenLevelPositionGivesNoCallback) {
    IntrusivePtr<IslandLayer> island = IslandLayer::create(0);
    // One value lies above the range, one is not a number, one is empty and one lies below -1. The
    // log is cleared for each, so an earlier line cannot satisfy the check.
    for (const char* description : {"game:7", "game:x", "game:", "game:-3"}) {
        m_log.clear();
        EXPECT_FALSE(island->get_callback_by_description(description)) << description;
        EXPECT_TRUE(logged("level position")) << description;
    }
    // The upper bound itself is still accepted.
    EXPECT_TRUE(island->get_callback_by_description("game:5"));
}

}  // namespace
