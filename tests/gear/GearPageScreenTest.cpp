// The window of each gear kind as the inventory's info button opens it: built from the game's
// own files on a 1024 x 768 screen drawn offscreen, with the title loaded atlases.
// With BRAKMOOR_GEAR_SCREENS=DIR set, each window is written as DIR/levelaward_<kind>.png.
#include <string>
#include <utility>

#include "tests/support/ScreenWindow.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/text/Label.h"
#include "framework/nodes/NodePath.h"
#include "framework/nodes/SmartScene.h"
#include "framework/resources/ImageManager.h"
#include "framework/resources/Language.h"
#include "gear/GearItem.h"
#include "tests/gear/GearFixture.h"

namespace {

// Loads each window straight from its XML file, without going through the inventory, and checks
// its picture and texts before drawing it.
class GearPageScreenTest : public GearFixture {
protected:
    void SetUp() override {
        GearFixture::SetUp();
        engine::FileUtils::getInstance().setResourceRoots({BRAKMOOR_DATA_DIR, BRAKMOOR_CONTENT_DIR});
        // Documents cached under the fixture's folder must not be served in place of the game's
        // files.
        xmlLoader::clearDocumentCache();
        // What the title loads for the map and the screens opened from it.
        for (const char* atlas : {"game", "campaign", "images", "inv", "uniticons"})
            ImageManager::shared().load_plist(std::string("atlases/") + atlas + ".plist", atlas);
        ASSERT_TRUE(m_window.open(1024, 768));
    }

    // The asserts leave only this helper, so after a broken window the test goes on with the next
    // one, and the trace names the language and kind that failed.
    void showPage(const char* language, const std::string& name) {
        SCOPED_TRACE(std::string(language) + " " + name);
        // Set before the page is loaded, because the labels are compared with the strings of this
        // language.
        Language::shared().set(language);
        IntrusivePtr<engine::Node> page = xmlLoader::load_node("ini/unitinfo/levelaward_" + name + ".xml");
        auto* layer = dynamic_cast<engine::Layer*>(page.get());
        ASSERT_TRUE(layer);
        auto* picture = dynamic_cast<engine::Sprite*>(getNodeByPath(layer, "window/picture"));
        ASSERT_TRUE(picture);
        EXPECT_NE(picture->getTexture(), nullptr);
        EXPECT_EQ(picture->getTextureRect().size.width, 96);
        const std::pair<const char*, const char*> texts[] = {{"window/title", "_name"}, {"window/info", "_info"}};
        for (const auto& [path, suffix] : texts) {
            auto* label = dynamic_cast<engine::Label*>(getNodeByPath(layer, path));
            ASSERT_TRUE(label) << path;
            // For the kind "power" the title is looked up as "levelaward_power_name" and the text
            // as "levelaward_power_info".
            const std::string key = "levelaward_" + name + suffix;
            EXPECT_EQ(label->getString(), Language::shared().string(key));
            // If the lookup handed back the key itself for a missing string, the check above would
            // still pass; this one catches a label that shows its bare key.
            EXPECT_NE(label->getString(), key);
        }
        IntrusivePtr<SmartScene> scene = SmartScene::create(layer);
        engine::Director::getInstance().runWithScene(scene.get());
        engine::Director::getInstance().applyPendingScene();
        for (int i = 0; i < 30; ++i) engine::Director::getInstance().tick(1.f / 60);
        // The language is part of the picture's name, as in "levelaward_power_en", so the
        // languages do not overwrite each other's pictures.
        m_window.picture("levelaward_" + name + "_" + language, "BRAKMOOR_GEAR_SCREENS");
    }

    engine::test::ScreenWindow m_window;
};

TEST_F(GearPageScreenTest, EveryKindShowsItsCogNameAndTextInEveryLanguage) {
    for (const char* language : {"en", "ru", "de"})
        for (const GearItem::Kind& kind : GearItem::kKinds) showPage(language, kind.name);
}

}  // namespace
