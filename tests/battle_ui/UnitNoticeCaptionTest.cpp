// The notices of new units stand in a column at the right edge of the battle; their captions
// ("New enemy!", "New tower!") are wider than the badge, and longer in German and Russian. On the
// widest screen (1366 x 768), over the game's own data, each caption stays inside the screen in
// every language while its badge pulses. With BRAKMOOR_BATTLE_SCREENS=DIR set, each language's
// column is written as DIR/notice_caption_<language>.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle_ui/UnitInfoNotices.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "framework/resources/ImageManager.h"
#include "framework/resources/Language.h"
#include "tests/support/GlobalStateReset.h"
#include "tests/support/ScreenWindow.h"

namespace {

class UnitNoticeCaptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance().setResourceRoots({BRAKMOOR_DATA_DIR, BRAKMOOR_CONTENT_DIR});
        ImageManager::shared().load_plist("atlases/game.plist", "game");
        ImageManager::shared().load_plist("atlases/world.plist", "world");
        ASSERT_TRUE(m_window.open(1366, 768));
    }

    static IntrusivePtr<Unit> unitOfKind(const std::string& name, UnitType type) {
        auto unit = make_intrusive<Unit>();
        unit->setName(name);
        unit->setType(type);
        unit->setPosition({400, 300});
        return unit;
    }
    // The right edge of every caption in the scene, in screen points.
    static float rightmostCaption(engine::Node& node) {
        float right = 0;
        if (node.getName() == "caption" && node.getParent()) {
            const engine::Rect box = node.getBoundingBox();
            right = node.getParent()->convertToWorldSpace({box.getMaxX(), box.getMinY()}).x;
        }
        for (const auto& child : node.getChildren()) right = std::max(right, rightmostCaption(*child));
        return right;
    }

    engine::test::ScreenWindow m_window;
    GlobalStateReset m_globalState;
};

TEST_F(UnitNoticeCaptionTest, CaptionsStayInsideTheScreenInEveryLanguage) {
    engine::Director& director = engine::Director::getInstance();
    const float screenRight = director.getVisibleSize().width;
    for (const char* language : {"en", "ru", "de"}) {
        SCOPED_TRACE(language);
        Language::shared().set(language);
        IntrusivePtr<engine::Scene> scene = engine::Scene::create();
        director.runWithScene(scene.get());
        director.applyPendingScene();
        UnitInfoNotices notices(*scene);
        notices.showIcon(unitOfKind("grunt", kUnitTypeCreep).get());
        notices.showIcon(unitOfKind("cannon", kUnitTypeTower).get());
        // The flight to the column (0.8 s), then two pulses of the badge (a second each).
        for (int frame = 0; frame < 60; ++frame) director.tick(1.f / 60);
        float right = 0;
        for (int frame = 0; frame < 2 * 60; ++frame) {
            director.tick(1.f / 60);
            right = std::max(right, rightmostCaption(*scene));
        }
        EXPECT_GT(right, screenRight / 2) << "the captions stand at the right edge";
        EXPECT_LE(right, screenRight - 2) << "a caption touches or passes the screen's right edge";
        m_window.picture(std::string("notice_caption_") + language, "BRAKMOOR_BATTLE_SCREENS");
    }
}

}  // namespace
