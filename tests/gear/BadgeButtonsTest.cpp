// The badges of the chests, the reward wheel and the encyclopaedia: what each counts, that a
// count of nothing hides the badge, and that names from the save never reach a path unchecked.
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "gear/ChestsButton.h"
#include "gear/RouletteButton.h"
#include "gear/WikiPage.h"
#include "gear/WikiUnitButton.h"
#include "gear/WikiUnitsButton.h"
#include "rewards/ChestModel.h"
#include "services/Clock.h"
#include "tests/gear/GearFixture.h"

namespace {

class BadgeButtonsTest : public GearFixture {
protected:
    static constexpr int64_t kNow = 1735084800;

    void SetUp() override {
        GearFixture::SetUp();
        Clock::setSource([this] { return now; });
        // Rarity 0 opens in ten seconds, rarity 1 in an hour.
        writeFile("ini/chest.xml", R"(<chest><chests>
            <chest index="0" time="10" level_l="0" level_r="9" probability="50"><rewards/></chest>
            <chest index="1" time="3600" level_l="0" level_r="9" probability="50"><rewards/></chest>
        </chests></chest>)");
        for (const char* unit : {"grunt", "bat", "runner"}) writeFile(std::string("ini/unitinfo/") + unit + ".xml", "<info/>");
        engine::Director::getInstance().runWithScene(m_scene.get());
        engine::Director::getInstance().applyPendingScene();
    }
    void TearDown() override {
        Clock::setSource(nullptr);
        GearFixture::TearDown();
    }

    // A button of the map's kind: a hidden badge node with a count label, on the running scene.
    template <class Button>
    IntrusivePtr<Button> onScene(const std::string& name = "") {
        IntrusivePtr<Button> button = Button::create();
        button->setName(name);
        button->getParamCollection().parse("path_to_notification:badge,path_to_notification_count:badge/count");
        IntrusivePtr<engine::Node> badge = engine::Node::create();
        badge->setName("badge");
        badge->setVisible(false);
        IntrusivePtr<engine::Label> count = engine::Label::create();
        count->setName("count");
        badge->addChild(count.get());
        button->addChild(badge.get());
        m_scene->addChild(button.get());
        return button;
    }
    static bool badgeShown(engine::Node& button) { return button.getChildByName("badge")->isVisible(); }
    static std::string badgeText(engine::Node& button) {
        return static_cast<engine::Label*>(button.getChildByName("badge")->getChildByName("count"))->getString();
    }
    static void frame() { engine::Director::getInstance().tick(1.f / 60); }

    int64_t now = kNow;

private:
    IntrusivePtr<engine::Scene> m_scene = engine::Scene::create();
};

TEST_F(BadgeButtonsTest, ChestsBadgeCountsOpenChestsOnlyAndFollowsTheClock) {
    IntrusivePtr<ChestsButton> button = onScene<ChestsButton>();
    ChestModel& chests = ChestModel::shared();
    frame();
    EXPECT_FALSE(badgeShown(*button)) << "four empty slots";
    // A quick chest opening, a slow one waiting, a slow one not started.
    chests.addChect(0);
    chests.addChect(1);
    chests.addChect(1);
    ASSERT_TRUE(chests.run(0));
    frame();
    EXPECT_FALSE(badgeShown(*button)) << "opening and closed chests are not open";
    now += 11;
    frame();
    EXPECT_TRUE(badgeShown(*button));
    EXPECT_EQ(badgeText(*button), "1");
    ASSERT_TRUE(chests.run(1));
    now += 3600;
    frame();
    EXPECT_EQ(badgeText(*button), "2");
    EXPECT_EQ(ChestsButton::openChests(chests), 2);
    // Collecting both hides the badge.
    chests.collect(0);
    chests.collect(1);
    frame();
    EXPECT_FALSE(badgeShown(*button));
}

TEST_F(BadgeButtonsTest, RouletteMarkShowsOnlyWhileASpinIsFree) {
    IntrusivePtr<RouletteButton> button = onScene<RouletteButton>();
    struct Case {
        int64_t lastSpin;  // relative to now
        bool shown;
    };
    const Case cases[] = {
        {-4 * 3600, true},      // four hours ago: free again
        {-4 * 3600 + 1, false}, // one second short
        {-60, false},           // just spun
        {3600, false},          // a spin "in the future" (the clock went back): waits, never free early
    };
    for (const Case& c : cases) {
        store("RouletteLayer_refresh_time", std::to_string(now + c.lastSpin));
        frame();
        EXPECT_EQ(badgeShown(*button), c.shown) << c.lastSpin;
    }
}

TEST_F(BadgeButtonsTest, WikiItemBadgeMarksAnOpenableUnreadPage) {
    struct Case {
        const char* name;
        bool enabled;
        bool read;
        bool shown;
    };
    const Case cases[] = {
        {"grunt", true, false, true},   // met, page there, never opened
        {"grunt", true, true, false},   // opened before
        {"grunt", false, false, false}, // not met: the item is locked
        {"boss", true, false, false},   // no page
        {"../grunt", true, false, false},
    };
    for (const Case& c : cases) {
        UserData::shared().write(std::string("unitinfo_was_shown_") + c.name, c.read);
        IntrusivePtr<WikiUnitButton> button = WikiUnitButton::create();
        button->setName(c.name);
        button->setEnabled(c.enabled);
        button->getParamCollection().parse("path_to_notification:badge");
        IntrusivePtr<engine::Node> badge = engine::Node::create();
        badge->setName("badge");
        button->addChild(badge.get());
        button->onEnter();
        EXPECT_EQ(badge->isVisible(), c.shown) << c.name << " enabled " << c.enabled << " read " << c.read;
        button->onExit();
    }
}

TEST_F(BadgeButtonsTest, WikiButtonCountsEachUnreadShownUnitOnce) {
    IntrusivePtr<WikiUnitsButton> button = onScene<WikiUnitsButton>();
    button->refresh();
    EXPECT_FALSE(badgeShown(*button)) << "no page of a tower in this data, nothing met yet";
    // A tower's page counts from the start, as the encyclopaedia shows every tower.
    writeFile("ini/unitinfo/cannon.xml", "<info/>");
    button->refresh();
    EXPECT_EQ(badgeText(*button), "1");
    WikiPage::markRead("cannon");
    // bat read, boss without a page, a damaged name, grunt twice: grunt and runner are unread.
    store("createdunits", "grunt,bat,../../secret,boss,grunt,,runner,cannon");
    store("unitinfo_was_shown_bat", "true");
    button->refresh();
    EXPECT_TRUE(badgeShown(*button));
    EXPECT_EQ(badgeText(*button), "2");
    EXPECT_TRUE(logged("refused name [../../secret]"));
    WikiPage::markRead("grunt");
    WikiPage::markRead("runner");
    button->refresh();
    EXPECT_FALSE(badgeShown(*button));
    EXPECT_EQ(WikiPage::metUnits(), (std::vector<std::string>{"grunt", "bat", "boss", "grunt", "runner", "cannon"}));
}

}  // namespace
