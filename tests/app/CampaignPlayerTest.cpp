#include <gtest/gtest.h>

#include <vector>

#include "AppTestSupport.h"
#include "app/CampaignPlayer.h"
#include "app/TitleLayer.h"
#include "campaign/TutorialManager.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/scene/Director.h"
#include "framework/nodes/NodePath.h"
#include "framework/nodes/SmartScene.h"

namespace {

using app_test::AppTest;

// The title (without its play button, so the player has nothing else to tap) with a hint open
// over it, whose target is `target`.
class CampaignPlayerTest : public AppTest {
protected:
    void openTitleWithHint(const std::string& target) {
        writeFile("ini/titlescene/layer_short.xml",
                  "<title><children><node type='node' name='panel' pos='300x200' size='80x40'>"
                  "<children><node type='node' name='badge' pos='10x10' size='20x20'/></children></node>"
                  "<node type='menu' name='menu'/></children></title>");
        writeFile("ini/tutorial/tutorials.xml",
                  "<tutorials><tutorial><list><hint filename='ini/tutorial/hint.xml'/></list></tutorial></tutorials>");
        writeFile("ini/tutorial/hint.xml",
                  "<tutorial><paramcollection><target value='" + target + "'/></paramcollection></tutorial>");
        m_title = TitleLayer::create(false);
        m_scene = SmartScene::create(m_title.get());
        engine::Director::getInstance().runWithScene(m_scene.get());
        engine::Director::getInstance().tick(0);
        ASSERT_TRUE(TutorialManager::shared().open("hint"));
    }
    // Every touch that begins anywhere, by where it landed.
    void hearTaps() {
        m_listener = engine::EventListenerTouchOneByOne::create();
        m_listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            m_taps.push_back(touch->getLocation());
            return false;
        };
        engine::Director::getInstance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener.get(),
                                                                                                    m_title.get());
    }
    // Enough steps for the title's settling pause and a tap after it.
    void play(CampaignPlayer& player) {
        for (int step = 0; step < 100 && !player.isFinished(); ++step) player.step();
    }

    IntrusivePtr<TitleLayer> m_title;
    IntrusivePtr<SmartScene> m_scene;
    IntrusivePtr<engine::EventListenerTouchOneByOne> m_listener;
    std::vector<engine::Vec2> m_taps;
};

// An open hint is followed once: its target, found from the scene's main layer, is tapped at its middle.
TEST_F(CampaignPlayerTest, TapsTheTargetOfTheOpenTutorialOnce) {
    openTitleWithHint("panel/badge");
    hearTaps();
    CampaignPlayer player({}, nullptr);
    play(player);
    engine::Node* badge = getNodeByPath(m_title.get(), "panel/badge");
    ASSERT_TRUE(badge);
    const engine::Vec2 middle = badge->convertToWorldSpace({10, 10});
    ASSERT_EQ(m_taps.size(), 1u);
    EXPECT_FLOAT_EQ(m_taps[0].x, middle.x);
    EXPECT_FLOAT_EQ(m_taps[0].y, middle.y);
    EXPECT_FALSE(player.isFinished());
}

// A target that shows only later (a wave icon fading in, a tower menu opening) is tapped once
// it shows, and once only.
TEST_F(CampaignPlayerTest, ATargetThatShowsLaterIsTappedWhenItShows) {
    openTitleWithHint("panel/badge");
    engine::Node* badge = getNodeByPath(m_title.get(), "panel/badge");
    ASSERT_TRUE(badge);
    badge->setVisible(false);
    hearTaps();
    CampaignPlayer player({}, nullptr);
    play(player);
    EXPECT_TRUE(m_taps.empty());
    badge->setVisible(true);
    play(player);
    play(player);
    EXPECT_EQ(m_taps.size(), 1u);
}

// A target that is not there costs one line naming the hint; the player goes on without a tap.
TEST_F(CampaignPlayerTest, AMissingTargetIsLoggedOnceAndPassedOver) {
    openTitleWithHint("panel/nothing");
    hearTaps();
    CampaignPlayer player({}, nullptr);
    play(player);
    EXPECT_TRUE(m_taps.empty());
    int lines = 0;
    for (const std::string& line : m_log) lines += line.find("tutorial hint") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_FALSE(player.isFinished());
}

}  // namespace
