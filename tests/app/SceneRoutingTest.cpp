#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/SceneRouting.h"

namespace {

using app_test::AppTest;

using SceneRoutingTest = AppTest;

TEST_F(SceneRoutingTest, MapFirstLevelAndGarageAreBuiltOtherNamesGiveNoScene) {
    struct Case {
        const char* name;
        const char* scene;  // empty: none
        bool pending;
    };
    for (const Case& c : {Case{"", "", false}, Case{"title", "", false}, Case{"MAP", "", false}, Case{"game1", "", false},
                          Case{"map", "MapScene", false}, Case{"game0", "LevelLoadingScene", false},
                          Case{"garage", "SmartScene", false}, Case{"inventory", "", true}}) {
        SCOPED_TRACE(c.name);
        m_log.clear();
        IntrusivePtr<engine::Scene> scene = buildScene(c.name);
        EXPECT_EQ(scene ? std::string(scene->typeName()) : std::string(), c.scene);
        // Only a routed name whose scene is still missing is worth a log line.
        EXPECT_EQ(logged("not built yet"), c.pending);
    }
}

}  // namespace
