// The game's own campaign map on the widest screen (1366 x 768) drawn offscreen, with what its
// badges count waiting: an open chest, a free spin, unread pages and gems for the garage and
// the shop. With BRAKMOOR_CAMPAIGN_SCREENS=DIR set, the picture is written as DIR/map_badges.png.
#include <gtest/gtest.h>

#include <string>

#include "CampaignFixture.h"
#include "battle/ScoreCounter.h"
#include "campaign/MapLayer2.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "framework/nodes/NodePath.h"
#include "framework/nodes/SmartScene.h"
#include "framework/resources/ImageManager.h"
#include "framework/resources/Language.h"
#include "gear/ChestsButton.h"
#include "gear/GearTypes.h"
#include "gear/ItemShopButton.h"
#include "gear/RouletteButton.h"
#include "gear/WikiUnitsButton.h"
#include "rewards/ChestModel.h"
#include "rewards/RewardTypes.h"
#include "services/Clock.h"
#include "tests/support/ScreenWindow.h"

namespace {

using campaign_test::CampaignTest;

class MapBadgesScreenTest : public CampaignTest {
protected:
    static constexpr int64_t kNow = 1735084800;

    void SetUp() override {
        CampaignTest::SetUp();
        engine::FileUtils::getInstance().setResourceRoots({BRAKMOOR_DATA_DIR, BRAKMOOR_CONTENT_DIR});
        Clock::setSource([this] { return now; });
        Language::shared().set("en");
        bookRewardTypes();
        bookGearTypes();
        for (const char* atlas : {"game", "campaign", "images", "inv", "uniticons"})
            ImageManager::shared().load_plist(std::string("atlases/") + atlas + ".plist", atlas);
        ASSERT_TRUE(m_window.open(1366, 768));
    }
    void TearDown() override {
        m_scene.reset();
        Clock::setSource(nullptr);
        CampaignTest::TearDown();
    }

    MapLayer2* openMap() {
        IntrusivePtr<MapLayer2> map = MapLayer2::create();
        m_scene = SmartScene::create(map.get());
        engine::Director::getInstance().runWithScene(m_scene.get());
        engine::Director::getInstance().applyPendingScene();
        for (int i = 0; i < 30; ++i) engine::Director::getInstance().tick(1.f / 60);
        return map.get();
    }
    static bool shown(engine::Node* map, const std::string& badge) {
        engine::Node* node = getNodeByPath(map, badge);
        return node && node->isVisible();
    }
    static std::string count(engine::Node* map, const std::string& label) {
        auto* text = dynamic_cast<engine::Label*>(getNodeByPath(map, label));
        return text ? text->getString() : "<none>";
    }

    int64_t now = kNow;
    IntrusivePtr<SmartScene> m_scene;
    engine::test::ScreenWindow m_window;
};

}  // namespace

TEST_F(MapBadgesScreenTest, EveryBadgeOfTheMapShowsWhatWaits) {
    // Spun a minute ago, nothing met, no gems (a new player's are taken): only the towers'
    // pages wait.
    data().write("RouletteLayer_refresh_time", now - 60);
    MapLayer2* map = openMap();
    ScoreCounter::shared().setMoney(ScoreCounter::kGems, 0, true);
    ASSERT_TRUE(dynamic_cast<ChestsButton*>(getNodeByPath(map, "menu/chests")));
    ASSERT_TRUE(dynamic_cast<RouletteButton*>(getNodeByPath(map, "menu/roulette")));
    ASSERT_TRUE(dynamic_cast<WikiUnitsButton*>(getNodeByPath(map, "menu/wiki")));
    ASSERT_TRUE(dynamic_cast<ItemShopButton*>(getNodeByPath(map, "menu/items")));
    EXPECT_FALSE(shown(map, "menu/chests/badge"));
    EXPECT_FALSE(shown(map, "menu/roulette/badge"));
    EXPECT_FALSE(shown(map, "menu/items/badge"));
    EXPECT_EQ(count(map, "menu/wiki/badge/count"), "5");

    // A wooden chest opened (a quarter of an hour), the wheel free again, gems for the shop.
    ChestModel::shared().addChect(0);
    ASSERT_TRUE(ChestModel::shared().run(0));
    now += 4 * 3600;
    ScoreCounter::shared().setMoney(ScoreCounter::kGems, 1000, true);
    for (int i = 0; i < 2; ++i) engine::Director::getInstance().tick(1.f / 60);
    EXPECT_TRUE(shown(map, "menu/chests/badge"));
    EXPECT_EQ(count(map, "menu/chests/badge/count"), "1");
    EXPECT_TRUE(shown(map, "menu/roulette/badge"));
    EXPECT_TRUE(shown(map, "menu/items/badge"));
    m_window.picture("map_badges", "BRAKMOOR_CAMPAIGN_SCREENS");
}
