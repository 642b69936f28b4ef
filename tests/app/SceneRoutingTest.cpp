#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/SceneRouting.h"

namespace {

using app_test::AppTest;

using SceneRoutingTest = AppTest;

TEST_F(SceneRoutingTest, NamesGiveNoSceneYet) {
    struct Case {
        const char* name;
        bool routed;
    };
    for (const Case& c : {Case{"", false}, Case{"title", false}, Case{"MAP", false}, Case{"game1", false},
                          Case{"map", true}, Case{"game0", true}, Case{"garage", true}, Case{"inventory", true}}) {
        SCOPED_TRACE(c.name);
        m_log.clear();
        EXPECT_FALSE(buildScene(c.name));
        // Only a routed name whose scene is still missing is worth a log line.
        EXPECT_EQ(logged("not built yet"), c.routed);
    }
}

}  // namespace
