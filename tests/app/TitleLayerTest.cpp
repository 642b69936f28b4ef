/*
 * Builds the title layer from small layouts and checks its star totals, its exit dialog and its
 * departure for the map. SetUp writes the layouts and the level list before a title is created,
 * since creation reads them. Button presses are imitated by fetching a callback by its description
 * and calling it.
 */
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/TitleLayer.h"
#include "engine/input/InputInjector.h"
#include "engine/scene/Director.h"
#include "framework/nodes/SmartScene.h"
#include "framework/widgets/DialogConfirm.h"
#include "storage/UserData.h"

namespace {

using app_test::AppTest;

class TitleLayerTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        writeFile("ini/titlescene/layer_short.xml",
                  "<title><children><node type='text' name='stars' text='##_stars_obtained##/##_stars_total##'/>"
                  "<node type='menu' name='menu'/></children></title>");
        writeFile("ini/dialogs/gameexit.xml", "<dialog><children><node type='menu' name='menu'/></children></dialog>");
        writeFile("ini/levels.xml", "<levels><level index='0' starshard='1'/><level index='1' starshard='1'/></levels>");
    }
    // Puts a new title into a running scene and replaces the one in m_scene, so a test can call it
    // twice. The tick of 0 runs a director frame without letting time pass.
    IntrusivePtr<TitleLayer> runningTitle(bool firstStart) {
        IntrusivePtr<TitleLayer> title = TitleLayer::create(firstStart);
        m_scene = SmartScene::create(title.get());
        engine::Director::getInstance().runWithScene(m_scene.get());
        engine::Director::getInstance().tick(0);
        return title;
    }
    UserData& data() { return Singlton<UserData>::shared(); }

    IntrusivePtr<SmartScene> m_scene;
};

// The totals go into the title's description: best stars of both modes, out of what both give.
TEST_F(TitleLayerTest, TheProfileTotalsAreMacrosOfTheDescription) {
    data().level_setScoresByIndex(0, 0, 3);
    data().level_setScoresByIndex(0, 1, 1);
    data().level_setScoresByIndex(1, 0, 2);
    IntrusivePtr<TitleLayer> title = TitleLayer::create(false);
    // 3 + 1 for level 0 and 2 for level 1 make 6; the second mode of level 1 has no score and adds
    // nothing. The 8 is spread over the two levels of levels.xml, 4 for each.
    EXPECT_EQ(xmlLoader::macros::get("_stars_obtained"), "6");
    EXPECT_EQ(xmlLoader::macros::get("_stars_total"), "8");
    EXPECT_EQ(xmlLoader::macros::get("_text_visibled"), "yes");
    EXPECT_TRUE(title->isStarted());
}

// Escape on the title asks whether to leave; two taps on "play" leave for the map once.
TEST_F(TitleLayerTest, BackAsksToLeaveAndPlayLeavesOnce) {
    IntrusivePtr<TitleLayer> title = runningTitle(false);
    engine::InputInjector input;
    input.keyTap(engine::KeyCode::BACK);
    // The dialog is looked up after a frame has run, as a child of the scene and not of the title.
    engine::Director::getInstance().tick(0);
    auto* dialog = dynamic_cast<DialogConfirm*>(m_scene->getChildByName("gameexit"));
    ASSERT_TRUE(dialog);
    dialog->get_callback_by_description("cancel")(nullptr);
    engine::Director::getInstance().tick(0.1f);
    EXPECT_FALSE(engine::Director::getInstance().isEnded());

    IntrusivePtr<TitleLayer> other = runningTitle(false);
    const NodeCallback play = other->get_callback_by_description("userprofile:");
    play(nullptr);
    play(nullptr);
    EXPECT_TRUE(other->isLeaving());
    // Read after both calls, so the count shows that the second one added no further group.
    EXPECT_EQ(m_scene->getGroupCount(), 2u);
    // The fallback is false, so true can only come from a stored value.
    EXPECT_TRUE(data().get<bool>("activated", false));
}

}  // namespace
