/*
 * Drives the item shop as a player would: BoxMenu opens it over an empty scene, button callbacks
 * are called by their description, and the labels, gem count and button states are read back by
 * node path. The first case buys with the game's own prices until the gems run out; the second
 * replaces the database to see what happens when prices are missing. The scene must be running
 * before the shop is opened, which SetUp takes care of.
 */
#include <cstdlib>
#include <memory>

#include "tests/support/ScreenWindow.h"
#include "battle_ui/BoxMenu.h"
#include "engine/scene/Layer.h"
#include "engine/text/Label.h"
#include "framework/nodes/NodePath.h"
#include "framework/nodes/SmartScene.h"
#include "framework/resources/ImageManager.h"
#include "framework/resources/Language.h"
#include "framework/widgets/DialogConfirm.h"
#include "framework/widgets/mlMenuItem.h"
#include "gear/GearTypes.h"
#include "gear/ItemShop.h"
#include "tests/gear/GearFixture.h"

namespace {

// The game's own item shop on a 1024 x 768 screen drawn offscreen, over the game's database.
// With BRAKMOOR_GEAR_SCREENS=DIR set, each picture a case takes is written as DIR/<name>.png.
class ItemShopScreenTest : public GearFixture {
protected:
    static constexpr int kWidth = 1024, kHeight = 768;

    void SetUp() override {
        GearFixture::SetUp();
        useGameData();
        ImageManager::shared().load_plist("atlases/game.plist", "game");
        // The same atlas is loaded a second time under another name, so pictures can be found
        // through either.
        ImageManager::shared().load_plist("atlases/game.plist", "world");
        bookGearTypes();
        ASSERT_TRUE(m_window.open(kWidth, kHeight));
        scene = SmartScene::create(engine::Layer::create().get());
        engine::Director::getInstance().runWithScene(scene.get());
        // The scene change waits until it is applied; doing it here makes the scene current before
        // a case begins.
        engine::Director::getInstance().applyPendingScene();
    }
    void TearDown() override {
        // The scene is let go before the base fixture tears down what its nodes may still use.
        scene.reset();
        GearFixture::TearDown();
    }

    template <class T>
    T* top() const {
        // Walks the children from last to first, so a dialog or shop added later is found before
        // an older one of the same type.
        for (auto it = scene->getChildren().rbegin(); it != scene->getChildren().rend(); ++it) {
            if (auto* layer = dynamic_cast<T*>(*it)) return layer;
        }
        return nullptr;
    }
    static std::string text(engine::Node* root, const std::string& path) {
        auto* label = dynamic_cast<engine::Label*>(getNodeByPath(root, path));
        return label ? label->getString() : "<none>";
    }
    static bool enabled(engine::Node* root, const std::string& path) {
        auto* item = dynamic_cast<mlMenuItem*>(getNodeByPath(root, path));
        // A missing node counts as disabled too, so an EXPECT_FALSE on this also passes when the
        // path is misspelled.
        return item && item->isEnabled();
    }
    static void press(engine::Node* root, const std::string& description) {
        // The callback is called directly, past the menu item and its enabled state, so even a
        // disabled button can be pressed.
        NodeCallback callback = dynamic_cast<NodeExt*>(root)->get_callback_by_description(description);
        ASSERT_TRUE(callback) << description;
        callback(nullptr);
    }
    void picture(const std::string& name) {
        // Half a second of frames lets running animations move on before the picture is taken.
        for (int i = 0; i < 30; ++i) engine::Director::getInstance().tick(1.f / 60);
        EXPECT_EQ(m_window.picture(name, "BRAKMOOR_GEAR_SCREENS").width, kWidth);
    }

    IntrusivePtr<SmartScene> scene;

private:
    engine::test::ScreenWindow m_window;
};

}  // namespace

TEST_F(ItemShopScreenTest, TheBoxOpensTheShopWhichSellsPacksAndLevelsForGems) {
    ScoreCounter::shared().setMoney(ScoreCounter::kGems, 200, true);
    BoxMenu::openItemShop();
    ItemShop* shop = top<ItemShop>();
    ASSERT_TRUE(shop);
    // The first visit gives the starting stock.
    EXPECT_EQ(text(shop, "menu/bonusitem_dynamit_count"), "10");
    EXPECT_EQ(text(shop, "menu/bonusitem_dynamit_buy5/cost"), "@67");
    EXPECT_EQ(text(shop, "menu/bonusitem_landmine_levelup/cost"), "@100");
    EXPECT_EQ(text(shop, "gems/value"), "@200");
    picture("itemshop");

    press(shop, "buy5:bonusitem_icebomb");
    EXPECT_EQ(text(shop, "menu/bonusitem_icebomb_count"), "15");
    // Five ice bombs cost 54 gems, 200 - 54 = 146, and the level after that takes 100, leaving 46.
    EXPECT_EQ(gems(), 146);
    press(shop, "levelup:bonusitem_landmine");
    EXPECT_EQ(gems(), 46);
    EXPECT_EQ(text(shop, "menu/bonusitem_landmine_levelup/cost"), "@200");
    EXPECT_EQ(xmlLoader::macros::get("bonusitem_landmine_level"), "1");
    EXPECT_EQ(text(shop, "gems/value"), "@46");

    // Without the gems the store says it is not in this version, and nothing is bought.
    press(shop, "buy10:bonusitem_dynamit");
    EXPECT_EQ(gems(), 46);
    EXPECT_EQ(text(shop, "menu/bonusitem_dynamit_count"), "10");
    ASSERT_TRUE(top<DialogConfirm>());
    EXPECT_EQ(text(top<DialogConfirm>(), "text"), "The store is not available in this version");
    picture("bank_unavailable");
}

TEST_F(ItemShopScreenTest, AnItemWithoutPricesCannotBeBought) {
    writeFile("ini/database.xml", "<database><bonusitem_dynamit><cost>15</cost></bonusitem_dynamit></database>");
    // The test's own folder is listed ahead of the game's data, so the short database written
    // above is the one read while everything else still comes from the game.
    engine::FileUtils::getInstance().setResourceRoots({testing::TempDir() + "gear/" +
                                                           testing::UnitTest::GetInstance()->current_test_info()->name(),
                                                       BRAKMOOR_DATA_DIR, BRAKMOOR_CONTENT_DIR});
    // With 500 gems a refusal below can only come from the missing price, not from a lack of gems.
    ScoreCounter::shared().setMoney(ScoreCounter::kGems, 500, true);
    BoxMenu::openItemShop();
    ItemShop* shop = top<ItemShop>();
    ASSERT_TRUE(shop);
    EXPECT_TRUE(enabled(shop, "menu/bonusitem_dynamit_buy"));
    EXPECT_FALSE(enabled(shop, "menu/bonusitem_dynamit_buy5"));
    EXPECT_EQ(text(shop, "menu/bonusitem_dynamit_buy5/cost"), "-");
    EXPECT_FALSE(enabled(shop, "menu/bonusitem_icebomb_buy"));
    EXPECT_FALSE(enabled(shop, "menu/bonusitem_dynamit_levelup"));
    // These buttons are disabled, but press() still reaches their handlers, which must refuse by
    // themselves: no gems are taken and no dialog opens.
    press(shop, "buy5:bonusitem_dynamit");
    press(shop, "buy:bonusitem_icebomb");
    press(shop, "levelup:bonusitem_dynamit");
    EXPECT_EQ(gems(), 500);
    EXPECT_FALSE(top<DialogConfirm>());
}
