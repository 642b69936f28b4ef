// The game's own encyclopaedia on a 1024 x 768 screen drawn offscreen, once every creep kind
// has been met. With BRAKMOOR_CAMPAIGN_SCREENS=DIR set, the picture is written as DIR/<name>.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "CampaignFixture.h"
#include "campaign/MapLayer2.h"
#include "engine/scene/Director.h"
#include "framework/nodes/NodePath.h"
#include "framework/nodes/SmartScene.h"
#include "framework/resources/ImageManager.h"
#include "framework/resources/Language.h"
#include "framework/widgets/mlMenuItem.h"
#include "tests/support/ScreenWindow.h"

namespace {

using campaign_test::CampaignTest;

// The creep kinds of the game's unit files.
std::vector<std::string> creepKinds() {
    std::vector<std::string> kinds;
    for (const auto& entry : std::filesystem::directory_iterator(BRAKMOOR_DATA_DIR "/ini/units")) {
        pugi::xml_document unit;
        if (entry.path().extension() != ".xml" || !unit.load_file(entry.path().c_str())) continue;
        if (std::string(unit.document_element().attribute("unittype").value()) == "creep")
            kinds.push_back(unit.document_element().attribute("name").value());
    }
    return kinds;
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ",") + name;
    return text;
}

class WikiScreenTest : public CampaignTest {
protected:
    static constexpr int kWidth = 1024, kHeight = 768;

    void SetUp() override {
        CampaignTest::SetUp();
        engine::FileUtils::getInstance().setResourceRoots({BRAKMOOR_DATA_DIR, BRAKMOOR_CONTENT_DIR});
        Language::shared().set("en");
        for (const char* atlas : {"game", "campaign", "images"})
            ImageManager::shared().load_plist(std::string("atlases/") + atlas + ".plist", atlas);
        ASSERT_TRUE(m_window.open(kWidth, kHeight));
    }
    void TearDown() override {
        m_scene.reset();
        CampaignTest::TearDown();
    }

    // The map with its encyclopaedia open, half a second later.
    engine::Node* openWiki() {
        IntrusivePtr<MapLayer2> map = MapLayer2::create();
        m_scene = SmartScene::create(map.get());
        engine::Director::getInstance().runWithScene(m_scene.get());
        engine::Director::getInstance().applyPendingScene();
        map->get_callback_by_description("wiki")(nullptr);
        for (int i = 0; i < 30; ++i) engine::Director::getInstance().tick(1.f / 60);
        return m_scene->getChildByName("wiki_units");
    }

    IntrusivePtr<SmartScene> m_scene;
    engine::test::ScreenWindow m_window;
};

}  // namespace

// Every creep met can be opened from the encyclopaedia, and its button lies on the panel
// rather than spilling below it.
TEST_F(WikiScreenTest, EveryCreepMetHasAnOpenButtonOnThePanel) {
    const std::vector<std::string> kinds = creepKinds();
    ASSERT_GE(kinds.size(), 18u);
    data().write("createdunits", joined(kinds));
    engine::Node* wiki = openWiki();
    ASSERT_TRUE(wiki);
    engine::Node* panel = getNodeByPath(wiki, "back");
    ASSERT_TRUE(panel);
    const engine::Rect area(panel->convertToWorldSpace({0, 0}), panel->getContentSize());
    for (const std::string& kind : kinds) {
        auto* button = dynamic_cast<mlMenuItem*>(getNodeByPath(wiki, "units2/" + kind));
        ASSERT_TRUE(button) << kind;
        EXPECT_TRUE(button->isEnabled()) << kind;
        const engine::Vec2 low = button->convertToWorldSpace({0, 0});
        const engine::Vec2 high = button->convertToWorldSpace(
            {button->getContentSize().width, button->getContentSize().height});
        EXPECT_TRUE(area.containsPoint(low) && area.containsPoint(high))
            << kind << " at " << low.x << "x" << low.y << ".." << high.x << "x" << high.y;
    }
    m_window.picture("wiki_units", "BRAKMOOR_CAMPAIGN_SCREENS");
}
