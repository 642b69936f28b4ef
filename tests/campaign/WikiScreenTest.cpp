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
#include "engine/text/Label.h"
#include "framework/nodes/NodePath.h"
#include "framework/nodes/SmartScene.h"
#include "framework/resources/ImageManager.h"
#include "framework/resources/Language.h"
#include "framework/widgets/mlMenuItem.h"
#include "gear/GearTypes.h"
#include "gear/WikiPage.h"
#include "gear/WikiUnitButton.h"
#include "gear/WikiUnitsButton.h"
#include "tests/support/ScreenWindow.h"

namespace {

using campaign_test::CampaignTest;

// The creep kinds of the game's unit files.
std::vector<std::string> creepKinds() {
    // The comma goes in front of a name whenever the text already holds something, so "grunt" and
    // "bat" give "grunt,bat" with none at either end; an empty list gives an empty string. This is
    // the form the "createdunits" entry takes.
    std::vector<std::string> kinds;
    for (const auto& entry : std::filesystem::directory_iterator(BRAKMOOR_DATA_DIR "/ini/units")) {
        // The iterator lists files in no fixed order. That does no harm here, because each kind is
        // later looked up by its own name.
        pugi::xml_document unit;
        // Files that are not XML or do not parse are passed over silently, so a broken unit file
        // shows up only as a shorter list.
        if (entry.path().extension() != ".xml" || !unit.load_file(entry.path().c_str())) continue;
        // A missing attribute reads as an empty string in pugixml, so a unit without a type is
        // left out rather than failing.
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
        // The encyclopaedia's items are the gear's badge buttons, booked at launch.
        bookGearTypes();
        // Each atlas is booked under its bare name: "atlases/game.plist" is loaded as "game".
        for (const char* atlas : {"game", "campaign", "images"})
            ImageManager::shared().load_plist(std::string("atlases/") + atlas + ".plist", atlas);
        // A fatal failure in SetUp makes GoogleTest skip the test's body, so no test goes on to
        // draw without a window.
        ASSERT_TRUE(m_window.open(kWidth, kHeight));
    }
    void TearDown() override {
        // The scene has to go before the base class tears down. Left to the destructor it would
        // outlive that, and also m_window, which is declared later and therefore destroyed first.
        m_scene.reset();
        CampaignTest::TearDown();
    }

    // The map with its encyclopaedia open, half a second later.
    engine::Node* openWiki() {
        IntrusivePtr<MapLayer2> map = MapLayer2::create();
        m_scene = SmartScene::create(map.get());
        engine::Director::getInstance().runWithScene(m_scene.get());
        // The scene is put on stage before the callback runs, so the encyclopaedia opens over a
        // map that is already running.
        engine::Director::getInstance().applyPendingScene();
        // The callback is fetched by its description and called with no sender, standing in for a
        // tap on the map's button.
        map->get_callback_by_description("wiki")(nullptr);
        for (int i = 0; i < 30; ++i) engine::Director::getInstance().tick(1.f / 60);
        // The result is borrowed from the scene held by m_scene, and is null when no such layer
        // was opened, so callers assert it first.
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
    // The lower bound keeps the loop below from passing on an empty or badly shortened list.
    ASSERT_GE(kinds.size(), 18u);
    data().write("createdunits", joined(kinds));
    engine::Node* wiki = openWiki();
    ASSERT_TRUE(wiki);
    engine::Node* panel = getNodeByPath(wiki, "back");
    ASSERT_TRUE(panel);
    // The origin is in world space while the size is in the panel's own units, so this is the
    // panel's true area only as long as it is drawn unscaled and unrotated.
    const engine::Rect area(panel->convertToWorldSpace({0, 0}), panel->getContentSize());
    for (const std::string& kind : kinds) {
        // The cast gives null both for a missing node and for one of another type, so one
        // assertion covers both.
        auto* button = dynamic_cast<mlMenuItem*>(getNodeByPath(wiki, "units2/" + kind));
        ASSERT_TRUE(button) << kind;
        EXPECT_TRUE(button->isEnabled()) << kind;
        // Both corners pass through the button's own transform, which counts its anchor and scale.
        // For an upright button, two opposite corners inside the rectangle mean the whole button
        // is inside.
        const engine::Vec2 low = button->convertToWorldSpace({0, 0});
        const engine::Vec2 high = button->convertToWorldSpace(
            {button->getContentSize().width, button->getContentSize().height});
        EXPECT_TRUE(area.containsPoint(low) && area.containsPoint(high))
            << kind << " at " << low.x << "x" << low.y << ".." << high.x << "x" << high.y;
    }
    m_window.picture("wiki_units", "BRAKMOOR_CAMPAIGN_SCREENS");
}

// An item's mark and the map's count show the pages of units met and not opened; opening one
// takes it off both at once.
TEST_F(WikiScreenTest, BadgesMarkUnreadPagesUntilOpened) {
    data().write("createdunits", std::string("grunt,bat"));
    // The read mark is kept per unit, under this prefix followed by the unit's name; here only the
    // bat's page counts as read.
    data().write("unitinfo_was_shown_bat", true);
    engine::Node* wiki = openWiki();
    ASSERT_TRUE(wiki);
    auto* map = dynamic_cast<MapLayer2*>(m_scene->getMainLayer());
    ASSERT_TRUE(map);
    auto* grunt = dynamic_cast<WikiUnitButton*>(getNodeByPath(wiki, "units2/grunt"));
    auto* bat = dynamic_cast<WikiUnitButton*>(getNodeByPath(wiki, "units2/bat"));
    auto* mortar = dynamic_cast<WikiUnitButton*>(getNodeByPath(wiki, "units2/mortar"));
    auto* yeti = dynamic_cast<WikiUnitButton*>(getNodeByPath(wiki, "units2/yeti"));
    ASSERT_TRUE(grunt && bat && mortar && yeti);
    EXPECT_TRUE(getNodeByPath(grunt, "new")->isVisible());
    EXPECT_FALSE(getNodeByPath(bat, "new")->isVisible()) << "read before";
    EXPECT_TRUE(getNodeByPath(mortar, "new")->isVisible()) << "every tower's page is there from the start";
    EXPECT_FALSE(getNodeByPath(yeti, "new")->isVisible()) << "not met: locked";
    engine::Node* count = getNodeByPath(map, "menu/wiki/badge");
    ASSERT_TRUE(count);
    EXPECT_TRUE(count->isVisible());
    EXPECT_EQ(dynamic_cast<engine::Label*>(getNodeByPath(map, "menu/wiki/badge/count"))->getString(), "6")
        << "grunt and the five towers, as many as the marks inside";
    m_window.picture("wiki_units_badges", "BRAKMOOR_CAMPAIGN_SCREENS");

    // The pressed button is passed as the sender, as the menu would do it. One page read takes the
    // count from 6 to 5.
    map->get_callback_by_description("showunitinfo")(grunt);
    EXPECT_FALSE(getNodeByPath(grunt, "new")->isVisible());
    EXPECT_EQ(dynamic_cast<engine::Label*>(getNodeByPath(map, "menu/wiki/badge/count"))->getString(), "5");
    // These pages are marked directly, without the map's callback, so the button is told to
    // refresh before its badge is checked. With grunt's page already open, the five towers bring
    // the count to 0, and the badge hides instead of showing a zero.
    for (const char* tower : {"scorp", "cannon", "mortar", "freeze", "tesla"}) WikiPage::markRead(tower);
    dynamic_cast<WikiUnitsButton*>(getNodeByPath(map, "menu/wiki"))->refresh();
    EXPECT_FALSE(count->isVisible());
}
