#include <list>
#include <memory>
#include <vector>

#include "battle/ScoreCounter.h"
#include "campaign/QuestIcon.h"
#include "campaign/QuestManager.h"
#include "campaign/QuestMenuSlot.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "framework/nodes/SmartScene.h"
#include "framework/widgets/ScrollMenu.h"
#include "rewards/ChestModel.h"
#include "tests/campaign/QuestFixture.h"

namespace campaign_test {
namespace {

// A quest menu on a running scene, refilled on every change of the quests as the map does it,
// so that the menu holds the only reference to each icon.
class QuestIconTest : public QuestTest {
protected:
    void SetUp() override {
        QuestTest::SetUp();
        writeTree("<quest name='wood'/>");
        writeQuest("wood", "<task type='lumberjack' count='1'/><award type='reward' gems='10'/><award type='rewardchest' rare='0' count='1'/>",
                   "iconpath='ini/quests/icon.xml' descpath='ini/quests/desc.xml' awardsicons='gem.png,chest.png' caption='wood_caption'");
        writeFile("ini/quests/icon.xml", "<icon><paramcollection><path_awardindicator value='mark'/></paramcollection>"
                                         "<children><node type='node' name='mark'/></children></icon>");
        writeFile("ini/quests/desc.xml", "<desc><children><node type='text' name='caption' text='##caption##'/>"
                                         "<node type='text' name='progress' text='##progress1##/##progress2##'/>"
                                         "<node type='menu' name='menu'><children>"
                                         "<node type='menuitem' name='award' callback='award' visible='##award_visibled##'/>"
                                         "</children></node></children></desc>");
        m_scene = SmartScene::create(engine::Layer::create().get());
        engine::Director::getInstance().runWithScene(m_scene.get());
        engine::Director::getInstance().tick(0);
        m_menu = ScrollMenu::create();
        m_scene->getMainLayer()->addChild(m_menu.get());
        QuestMenuSlot::changes().add(1, [this] { QuestMenuSlot::fill(*m_menu); });
        QuestManager::shared().dispatch();
    }
    void TearDown() override {
        QuestMenuSlot::changes().remove(1);
        // A test's own icon maker goes; the quest manager installs its own when it is made again.
        QuestMenuSlot::setIconMaker(nullptr);
        QuestTest::TearDown();
    }
    QuestIcon* icon() const { return m_menu->getItemsCount() ? dynamic_cast<QuestIcon*>(m_menu->getItem(0)) : nullptr; }
    // Opens the description and taps its award button; the button.
    mlMenuItem* tapAward() {
        icon()->click();
        LayerExt* description = icon()->getDescription();
        EXPECT_TRUE(description);
        auto* button = description ? dynamic_cast<mlMenuItem*>(description->getChildByPath("menu/award")) : nullptr;
        EXPECT_TRUE(button);
        if (button) button->activate();
        return button;
    }
    static int gems() { return ScoreCounter::shared().getMoney(ScoreCounter::kGems); }

    IntrusivePtr<SmartScene> m_scene;
    IntrusivePtr<ScrollMenu> m_menu;
};

TEST_F(QuestIconTest, TheDescriptionShowsTheQuestAndItsProgress) {
    ASSERT_TRUE(icon());
    EXPECT_FALSE(icon()->getChildByPath("mark")->isVisible());
    icon()->click();
    ASSERT_TRUE(icon()->getDescription());
    EXPECT_EQ(dynamic_cast<Text*>(icon()->getDescription()->getChildByPath("progress"))->getString(), "0/1");
    EXPECT_FALSE(icon()->getDescription()->getChildByPath("menu/award")->isVisible());
    EXPECT_EQ(xmlLoader::macros::get("progress1"), "progress1");
}

// A quest icon that notes when it is destroyed.
class WatchedQuestIcon : public QuestIcon {
public:
    using QuestIcon::init;
    ~WatchedQuestIcon() override { *m_gone = true; }
    std::shared_ptr<bool> m_gone = std::make_shared<bool>(false);
};

// The award closes the description and rebuilds the quest menu, which drops the icon whose
// callback is running: the icon stays alive until its callback returns, and goes then. The
// menu is refilled with watched icons, and each refill notes whether the icon it replaces is
// gone already.
TEST_F(QuestIconTest, AnIconOutlivesTheAwardThatRemovesIt) {
    std::shared_ptr<bool> gone;
    std::vector<bool> goneAtRefill;
    QuestMenuSlot::setIconMaker([&](ScrollMenu& menu) {
        goneAtRefill.push_back(gone && *gone);
        std::list<IntrusivePtr<Quest>> active;
        QuestManager::shared().getActiveQuests(active);
        for (const IntrusivePtr<Quest>& quest : active) {
            IntrusivePtr<WatchedQuestIcon> icon = make_intrusive<WatchedQuestIcon>(quest.get());
            gone = icon->m_gone;
            menu.addItem(icon.get());
        }
    });
    data().write("questlumberjackcounter", 1);
    QuestManager::shared().dispatch();
    ASSERT_TRUE(dynamic_cast<WatchedQuestIcon*>(icon()));
    EXPECT_TRUE(icon()->getChildByPath("mark")->isVisible());
    goneAtRefill.clear();
    IntrusivePtr<mlMenuItem> button(tapAward());
    EXPECT_EQ(gems(), 10);
    EXPECT_EQ(m_menu->getItemsCount(), 0u);
    ASSERT_FALSE(goneAtRefill.empty());
    EXPECT_EQ(goneAtRefill, std::vector<bool>(goneAtRefill.size(), false)) << "the icon went inside its own callback";
    EXPECT_TRUE(*gone) << "the icon outlived its callback";
}

TEST_F(QuestIconTest, AFailedAwardLeavesTheButtonEnabledForAnotherTry) {
    data().write("questlumberjackcounter", 1);
    for (int slot = 0; slot < ChestModel::kSlots; ++slot) ChestModel::shared().addChect(0);
    QuestManager::shared().dispatch();
    IntrusivePtr<mlMenuItem> button(tapAward());
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(gems(), 10);
    EXPECT_EQ(m_menu->getItemsCount(), 1u);
}

}  // namespace
}  // namespace campaign_test
