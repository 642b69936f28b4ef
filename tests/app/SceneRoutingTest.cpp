/*
 * Asks buildScene for scenes by name and compares the type name of the result, or its absence,
 * with a table.
 */
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/SceneRouting.h"

namespace {

using app_test::AppTest;

using SceneRoutingTest = AppTest;

TEST_F(SceneRoutingTest, MapFirstLevelGarageAndInventoryAreBuiltOtherNamesGiveNoScene) {
    struct Case {
        const char* name;
        const char* scene;  // empty: none
        // Tells a known route whose layout file is absent from a name that has no route: neither
        // gives a scene, but only the first logs the file.
        bool layoutMissing;
    };
    // The test's data has no inventory layout: its route names the file and gives no scene.
    for (const Case& c : {Case{"", "", false}, Case{"title", "", false}, Case{"MAP", "", false}, Case{"game1", "", false},
                          Case{"map", "MapScene", false}, Case{"game0", "LevelLoadingScene", false},
                          Case{"garage", "SmartScene", false}, Case{"inventory", "", true}}) {
        SCOPED_TRACE(c.name);
        m_log.clear();
        IntrusivePtr<engine::Scene> scene = buildScene(c.name);
        // A null scene becomes an empty string, so one comparison covers both outcomes. Names are
        // case-sensitive: "MAP" gives nothing.
        EXPECT_EQ(scene ? std::string(scene->typeName()) : std::string(), c.scene);
        EXPECT_EQ(logged("ini/inventory/inventory.xml"), c.layoutMissing);
    }
}

}  // namespace
